// Bringing a project of a format before 4.3 up to date: densities (g/m^3)
// become specific gravities and the volume-based concentrations (micrograms
// per cubic metre of sediment) become mass-based ones (mg/kg).
#pragma once

#include "app/core/project_data.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

// Shows the format-change notice, then converts: MixedSedParticleDen and
// DeepSedParticleDen / 1e6; every specific-gravity profile value above 100
// / 1e6; and, when convertConstituents is set, for each constituent
// 1..NumContaminants its profile points, InitconcMixedLyr and
// DeepSedInitConc / ((1 - porosity) x specific gravity x 1e6), with the
// porosity and specific gravity of each point's depth from the profiles.
// (An import passes false: it keeps the project's own constituents, whose
// values are already in the current units.)
//
// A zero divisor leaves that value as it was and the conversion goes on
// with the others; the result is then error 11 (or 6 when a quotient
// overflows), for the caller to report.
basic::Status ShowFormatChangeWarning(ProjectData& pd, bool convertConstituents = true);

// The notice's text.
extern const char* const kFormatChangeNotice;

}  // namespace sedtrace
