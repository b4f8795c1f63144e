#include "app/core/result_plot.h"

#include <cmath>

namespace sedtrace {
namespace {

constexpr PlotKind kKinds[] = {
    {" Concentration in Water", "     Total Concentration (micrograms/L)     "},
    {" Concentration in Mixed Layer", "     Concentration (mg/kg)     "},
    {" Dissolved Conc. in Mixed Layer Pore Water", "     Concentration (mg/L)     "},
    {" Flux Into Water From Sediments", "     Flux Into Water (micrograms/m^2-yr)    "},
    {" Volatilization Rate From the Water", "     Volatilization Rate (micrograms/yr)    "},
    {" Bioaccumulation", "     Bioaccumulation (mg/kg wet weight)    "},
};

}  // namespace

const PlotKind* plot_kind(int kind) { return kind >= 1 && kind <= 6 ? &kKinds[kind - 1] : nullptr; }

PlotSeries plot_series(const ProjectData& pd, int kind, int16_t i) {
    PlotSeries series;
    if (plot_kind(kind) == nullptr || i < 1 || i > kMaxConstituents) return series;

    const double sediment_mass = (1 - pd.MixedSedPorosity) * pd.MixedSedParticleDen * 1e6;
    if (kind == 2 && (sediment_mass == 0 || !std::isfinite(sediment_mass))) {
        series.problem =
            "The concentration in the mixed layer cannot be shown in mg/kg: its porosity and particle specific "
            "gravity give no mass of sediment to divide by.";
        return series;
    }
    if (kind == 3 && !std::isfinite(pd.Fdpm(i))) {
        series.problem =
            "The dissolved concentration in the mixed layer's pore water cannot be shown: the layer's dissolved "
            "fraction is not a number.";
        return series;
    }

    const int n = pd.ResultCount(i);
    series.time.reserve(n);
    series.value.reserve(n);
    for (int j = 1; j <= n; ++j) {
        double value = 0;
        switch (kind) {
            case 1: value = pd.ResultConcWater(i, j) / 1000; break;
            case 2: value = pd.ResultConcMixed(i, j) / sediment_mass; break;
            case 3: value = pd.ResultConcMixed(i, j) * pd.Fdpm(i) / 1000000; break;
            case 4: value = pd.ResultFlux(i, j); break;
            case 5: value = pd.ResultVolat(i, j); break;
            default: value = pd.ResultBioacc(i, j); break;
        }
        series.time.push_back(pd.ResultTime(i, j));
        series.value.push_back(value);
    }
    return series;
}

}  // namespace sedtrace
