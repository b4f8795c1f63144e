#include "app/core/format_change.h"

#include <cmath>

#include "app/core/deep_profiles.h"
#include "platform/basic/msgbox.h"

namespace sedtrace {

const char* const kFormatChangeNotice =
    "As of version 4.3, the SEDTRACE file format "
    "has been modified concerning the concentration profile and the particle density. "
    "\r\n\r\n"
    "The user should check the concentration profile on the "
    "constituent properties dialog to insure that the appropriate values "
    "are specified."
    "\r\n\r\n"
    "The particle density inputs have been converted to specific gravity. The user should "
    "verify that the specific gravity values for the mixed and deep sediment layers are correct.";

namespace {

constexpr double kMillion = 1000000;

// value / divisor in place; a failed division keeps value and records the
// first failure.
void divide(double& value, double divisor, basic::Status& outcome) {
    int error = 0;
    if (divisor == 0) {
        error = basic::kDivisionByZero;
    } else if (const double quotient = value / divisor; !std::isfinite(quotient)) {
        error = basic::kOverflow;
    } else {
        value = quotient;
    }
    if (error != 0 && outcome.ok()) outcome = basic::Status::failure(error);
}

}  // namespace

basic::Status ShowFormatChangeWarning(ProjectData& pd, bool convertConstituents) {
    basic::MsgBox(kFormatChangeNotice, basic::Information | basic::OKOnly, "SEDTRACE File Format Warning");
    basic::Status outcome;
    const basic::Status guarded = basic::run_guarded([&] {
        divide(pd.MixedSedParticleDen, kMillion, outcome);
        divide(pd.DeepSedParticleDen, kMillion, outcome);
        for (int k = 1; k <= pd.NumVarSG; ++k) {
            if (pd.DeepSedSpecGrav(k) > 100) divide(pd.DeepSedSpecGrav(k), kMillion, outcome);
        }
        if (!convertConstituents) return;
        for (int i = 1; i <= pd.NumContaminants; ++i) {
            for (int j = 1; j <= pd.NumVarIC(i); ++j) {
                // The specific gravity is taken after its own conversion above.
                const double z = pd.InitConcDeepSedZ(i, j);
                const double p = porosity_at(pd, z);
                const double g = specific_gravity_at(pd, z);
                divide(pd.InitConcDeepSed(i, j), (1 - p) * g * kMillion, outcome);
            }
            divide(pd.InitconcMixedLyr(i), (1 - pd.MixedSedPorosity) * pd.MixedSedParticleDen * kMillion, outcome);
            divide(pd.DeepSedInitConc(i), (1 - pd.DeepSedPorosity) * pd.DeepSedParticleDen * kMillion, outcome);
        }
    });
    return guarded.ok() ? outcome : guarded;
}

}  // namespace sedtrace
