#include <cmath>

#include "app/core/morphometry.h"
#include "app/host/result_text.h"
#include "app/host/wff_file.h"
#include "platform/basic/run_error.h"

namespace sedtrace {
namespace {

constexpr double kFluxDivisor = 1e6;  // the engine's concentration times m^3/yr to g/yr

std::string wff_text(ProjectData& pd) {
    const EffectiveMorphometry water = effective_morphometry(pd);
    if (water.area < 0) basic::raise_error(basic::kInvalidProcedureCall);
    std::string text = result_banner(pd, " ");
    text += CommaRecord().whole(1).line();
    text += CommaRecord()
                .text("All")
                .text("Surface Water")
                .real(std::sqrt(water.area))
                .text("m")
                .real(water.depth)
                .text("m")
                .whole(0)
                .text("m")
                .whole(0)
                .text("m/yr")
                .whole(pd.NumContaminants)
                .line();
    // The flow that carries the fluxes below, also where it is derived.
    text += CommaRecord().text("yr").text("m^3/yr").whole(2).line();
    text += CommaRecord().whole(0).real(water.flow).line();
    text += CommaRecord().real(pd.HKEndTime).real(water.flow).line();
    for (int16_t c = 1; c <= pd.NumContaminants; ++c) {
        derive_fractions(pd, c);
        const int16_t n = read_results(pd, c);
        text += CommaRecord()
                    .text(pd.ChemName(c))
                    .text(pd.ChemCASID(c))
                    .text("yr")
                    .text("g/y")
                    .whole(n)
                    .whole(2)
                    .whole(0)
                    .line();
        for (int t = 1; t <= n; ++t) {
            const double carried = pd.ResultConcWater(c, t) * water.flow / kFluxDivisor;
            text += data_line({pd.ResultTime(c, t), carried * pd.Fpw(c), carried * pd.Fdw(c)}, kResultPattern);
        }
    }
    return text;
}

}  // namespace

void WriteWffFile(ProjectData& pd) {
    write_result_file(pd, ".wff", [&] { return wff_text(pd); });
}

}  // namespace sedtrace
