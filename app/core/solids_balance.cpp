#include "app/core/solids_balance.h"

#include <cmath>
#include <cstdio>

#include "app/core/run_log.h"
#include "app/core/morphometry.h"
#include "platform/basic/format_pattern.h"
#include "platform/basic/msgbox.h"
#include "platform/basic/number_text.h"
#include "platform/basic/run_error.h"
#include "platform/basic/text_trim.h"

namespace sedtrace {
namespace {

constexpr double kMillion = 1000000;

struct Rule {
    const char* name;     // "Vs", "Vbu", "Vr"
    const char* caption;  // of the calculated value
    bool settling;        // derives the settling velocity (else X minus the other one)
};

constexpr Rule kBurial{"Vbu", "Calculated Burial Velocity (m/yr)", false};
constexpr Rule kSettling{"Vs", "Calculated Settling Velocity (m/yr)", true};
constexpr Rule kResuspension{"Vr", "Calculated Resuspension Velocity (m/yr)", false};

// The first rule that fits the entered velocities; nullptr: none does.
const Rule* rule_for(double vs, double vbu, double vr) {
    if (vr == 0 && vbu == 0 && vs > 0) return &kBurial;
    if (vr == 0 && vs == 0) return &kSettling;
    if (vr == 0 && vbu > 0 && vs > 0) return &kResuspension;
    if (vr > 0 && vs > 0) return &kBurial;
    if (vr > 0 && vbu > 0) return &kSettling;
    return nullptr;
}

// The runtime's double arithmetic: a result beyond a double's range raises
// 6, a zero divisor 11 (and 0 / 0 raises 6).
double checked(double value) {
    if (!std::isfinite(value)) basic::raise_error(basic::kOverflow);
    return value;
}
double checked_quotient(double numerator, double divisor) {
    if (divisor == 0) basic::raise_error(numerator == 0 ? basic::kOverflow : basic::kDivisionByZero);
    return checked(numerator / divisor);
}

double derive(const ProjectData& pd, const Rule& rule) {
    const double aw = effective_water_area(pd);
    const double sw = pd.SuspSolidsConcInH2O;
    const double d = checked(
        checked(checked((1 - pd.MixedSedPorosity) * pd.MixedLyrSurfaceArea) * pd.MixedSedParticleDen) * kMillion);
    if (rule.settling)
        return checked_quotient(checked(d * checked(pd.BurialVelocity + pd.ResusVelocity)), checked(sw * aw));
    const double x = checked_quotient(checked(checked(aw * pd.SettlingVelocity) * sw), d);
    const double other = &rule == &kBurial ? pd.ResusVelocity : pd.BurialVelocity;
    return checked(x - other);
}

// Nothing may wait for a user on the host's unattended run.
bool unattended(const ProjectData& pd) { return pd.FrameworkMode && pd.HostRun; }

void report_invalid_data(const ProjectData& pd) {
    if (unattended(pd))
        std::fprintf(stderr, "sedtrace: solids balance: Invalid data\n");
    else
        basic::MsgBox("Invalid data");
}

void report_calculation_error(const ProjectData& pd, const basic::RunError& error) {
    if (unattended(pd)) {
        const std::string line = error.description + " while calculating variable: " + pd.CalcVelocityName;
        if (!AppendErrorLog(pd, static_cast<int16_t>(error.number), line).ok())
            std::fprintf(stderr, "sedtrace: %d: %s\n", error.number, line.c_str());
        return;
    }
    basic::MsgBox("Error while calculating variable: " + pd.CalcVelocityName + "\r\n\r\n" +
                      std::to_string(error.number) + ": " + error.description,
                  basic::OKOnly | basic::Exclamation, "SEDTRACE Calculation Error");
}

}  // namespace

SolidsBalanceResult solids_balance(ProjectData& pd) {
    const Rule* rule = rule_for(pd.SettlingVelocity, pd.BurialVelocity, pd.ResusVelocity);
    if (rule == nullptr) {
        report_invalid_data(pd);
        return SolidsBalanceResult{};
    }
    const std::string kept = basic::number_text(pd.CalcSettlingVel);
    // Named first, so that a failure says which velocity it was deriving.
    pd.CalcVelocityName = rule->name;
    double value = 0;
    const basic::Status status = basic::run_guarded([&] { value = derive(pd, *rule); });
    if (!status.ok()) {
        report_calculation_error(pd, status.error());
        pd.CalcVelocityName = "";
        pd.CalcSettlingVel = 0;
        SolidsBalanceResult failed;
        failed.kind = SolidsBalanceResult::kCalculationError;
        return failed;
    }
    pd.CalcSettlingVel = value;

    SolidsBalanceResult result;
    result.kind = SolidsBalanceResult::kDerived;
    result.caption = rule->caption;
    // A derived settling velocity is shown in its plain form, the others in exponent form.
    result.text = rule->settling ? basic::number_text(value)
                                 : std::string(basic::trim_blanks(basic::format_pattern(value, "0.00000000E+00")));
    result.changed = basic::number_text(value) != kept;
    if (result.changed) pd.ProjectChanged = true;
    return result;
}

}  // namespace sedtrace
