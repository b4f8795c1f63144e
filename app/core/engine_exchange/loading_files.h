// The engine's loading files of one constituent: input.afx (air
// deposition, AirFlux) and input.wfx (water flux, WaterFlux). A head record
// of the name, the CAS id and the point count, then one record per point:
//
//   "NAPHTHALENE         ","91-20-3",2
//   0,1.5
//   10,2.5E-03
#pragma once

#include <cstdint>
#include <string>

#include "app/core/engine_exchange/project_folder.h"
#include "app/core/flux_series.h"
#include "app/core/project_data.h"
#include "platform/basic/output_file.h"

namespace sedtrace {

// One of a constituent's loading series: &ProjectData::AirFlux or WaterFlux.
using LoadingSeries = PerConstituent<FluxSeries> ProjectData::*;

// Writes constituent i's series to path, replacing it. True when the file
// is complete; a failure shows no message (the old file then stays).
bool write_loading_file(const ProjectData& pd, int16_t i, LoadingSeries series, const std::string& path);

// ProgramDir/input.afx (AirFlux) and ProgramDir/input.wfx (WaterFlux).
inline bool WriteEngineAirFlux(const ProjectData& pd, int16_t i) {
    return write_loading_file(pd, i, &ProjectData::AirFlux, program_file(pd, "input.afx"));
}
inline bool WriteEngineWaterFlux(const ProjectData& pd, int16_t i) {
    return write_loading_file(pd, i, &ProjectData::WaterFlux, program_file(pd, "input.wfx"));
}

// The records on an open file.
void write_loading_records(basic::OutputFile& out, const ProjectData& pd, int16_t i, const FluxSeries& series);

}  // namespace sedtrace
