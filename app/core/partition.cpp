#include "app/core/partition.h"

#include <cmath>

#include "app/core/morphometry.h"
#include "platform/basic/msgbox.h"

namespace sedtrace {
namespace {

// A number of the calculation: every operation checks its result, so a zero
// divisor or an overflow is caught at the step that makes it and never left
// to floating-point traps or to an infinity carried into the project.
struct Checked {
    Checked(double v) : value(v) {}  // NOLINT: implicit, so constants read as in the formulas
    double value;
};

double finite(double x) {
    if (!std::isfinite(x)) basic::raise_error(basic::kOverflow);
    return x;
}

Checked operator+(Checked a, Checked b) { return finite(a.value + b.value); }
Checked operator-(Checked a, Checked b) { return finite(a.value - b.value); }
Checked operator*(Checked a, Checked b) { return finite(a.value * b.value); }
Checked operator/(Checked a, Checked b) {
    if (b.value == 0) basic::raise_error(a.value == 0 ? basic::kOverflow : basic::kDivisionByZero);
    return finite(a.value / b.value);
}
Checked power(Checked base, double exponent) {
    // A negative number has no real fractional power.
    if (base.value < 0 && exponent != std::floor(exponent)) basic::raise_error(basic::kInvalidProcedureCall);
    if (base.value == 0 && exponent < 0) basic::raise_error(basic::kDivisionByZero);
    return finite(std::pow(base.value, exponent));
}

}  // namespace

basic::Status derive_constituent_values(ProjectData& pd, int c) {
    if (c < 1 || c > kMaxConstituents) return basic::Status::failure(basic::kSubscriptOutOfRange);
    return basic::run_guarded([&] {
        const Checked kow = pd.Kow(c);
        if (kow.value != 0) {
            pd.KdwPartitionCoeff(c) = (pd.WghtFracCarbonSolidsInH2O * Checked(0.617) * kow / 1000000).value;
            pd.KdmPartitionCoeff(c) = (pd.WghtFracCarbonSolidsInMixed * Checked(0.617) * kow / 1000000).value;
            pd.KdsPartitionCoeff(c) = (pd.WghtFracCarbonSolidsInSed * Checked(0.617) * kow / 1000000).value;
        }
        pd.Fdw(c) = (1 / (pd.SuspSolidsConcInH2O * Checked(pd.KdwPartitionCoeff(c)) + 1)).value;
        pd.Fpw(c) = (1 - Checked(pd.Fdw(c))).value;
        const Checked porm = pd.MixedSedPorosity, pors = pd.DeepSedPorosity;
        pd.Fdpm(c) = (1 / ((1 - porm) * pd.MixedSedParticleDen * 1000000 * pd.KdmPartitionCoeff(c) + porm)).value;
        pd.Fdps(c) = (1 / ((1 - pors) * pd.DeepSedParticleDen * 1000000 * pd.KdsPartitionCoeff(c) + pors)).value;

        const Checked mw = pd.MW(c), u = pd.WindSpeed;
        const Checked kg = power(18 / mw, 0.25) * 61320 * u;  // 61320 = 168 x 365
        const Checked kl = power(32 / mw, 0.25) * 365 * ((power(u, 0.5) * 0.728 - u * 0.317) + power(u, 2) * 0.0372);
        const Checked henry = Checked(pd.HLC(c)) / 0.0233871;  // dimensionless
        const Checked kv = kl * kg * henry / (kg * henry + kl);
        pd.VolatilizationRate(c) = (kv / effective_water_depth(pd) * pd.Fdw(c)).value;
    });
}

void Recalculate(ProjectData& pd) {
    if (derive_constituent_values(pd, pd.CurContaminant).ok()) return;
    basic::MsgBox(
        "An error occurred while calculating model variables. Check that all required values have been input.",
        basic::OKOnly | basic::Critical, "Calculation Error");
}

void RecalculateAll(ProjectData& pd) {
    const int16_t current = pd.CurContaminant;
    for (int16_t c = 1; c <= pd.NumContaminants; ++c) {
        pd.CurContaminant = c;
        Recalculate(pd);
    }
    pd.CurContaminant = current;
}

double mass_transfer_velocity(const ProjectData& pd, int c) {
    return pd.MixedSedPorosity * pd.MixedSedPorosity * pd.MixedSedPorosity * pd.MolecularDiffusivity(c);
}

}  // namespace sedtrace
