// The six result plots of a constituent: the title text after its name,
// the axis titles, and its results in the plotted units.
//
//   kind  title after the name                          value plotted at row j
//   1     " Concentration in Water"                     ResultConcWater / 1000 (micrograms/L)
//   2     " Concentration in Mixed Layer"               ResultConcMixed / ((1 - Porm) x Pm x 1e6) (mg/kg)
//   3     " Dissolved Conc. in Mixed Layer Pore Water"  ResultConcMixed x Fdpm / 1e6 (mg/L)
//   4     " Flux Into Water From Sediments"             ResultFlux
//   5     " Volatilization Rate From the Water"         ResultVolat
//   6     " Bioaccumulation"                            ResultBioacc
//
// against ResultTime. The value axis titles keep their surrounding blanks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/project_data.h"

namespace sedtrace {

struct PlotKind {
    const char* title;       // after ChemName(i)
    const char* value_axis;  // the title of the y axis
};
inline constexpr const char* kTimeAxisTitle = "Time (Years)";

// Kinds 1..6; nullptr for any other.
const PlotKind* plot_kind(int kind);

struct PlotSeries {
    std::vector<double> time, value;
    // Why the kind's values cannot be shown (there are then no points): the
    // conversion divides by 0 or by a value that is not finite.
    std::string problem;
};

// Rows 1..ResultCount(i) of constituent i (no points for a constituent
// outside 1..20 or a kind outside 1..6).
PlotSeries plot_series(const ProjectData& pd, int kind, int16_t i);

}  // namespace sedtrace
