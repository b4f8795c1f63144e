// The engine's loading files of one constituent: input.afx (air
// deposition, AirFlux) and input.wfx (water flux, WaterFlux). A head record
// of the name, the CAS id and the point count, then one record per point:
//
//   "NAPHTHALENE         ","91-20-3",2
//   0,1.5
//   10,2.5E-03
#pragma once

#include <cstdint>

#include "app/core/flux_series.h"
#include "app/core/project_data.h"
#include "platform/basic/output_file.h"

namespace sedtrace {

// Write ProgramDir/input.afx or ProgramDir/input.wfx for constituent i,
// replacing it. True when the file is complete; a failure shows no message
// (the old file then stays).
bool WriteEngineAirFlux(const ProjectData& pd, int16_t i);
bool WriteEngineWaterFlux(const ProjectData& pd, int16_t i);

// The records on an open file.
void write_loading_records(basic::OutputFile& out, const ProjectData& pd, int16_t i, const FluxSeries& series);

}  // namespace sedtrace
