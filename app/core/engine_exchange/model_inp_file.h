// model.inp: the engine's list of input files, one path a line:
//
//   <ProjectFile>                  the constituent's input.sdx during a run
//   <ProgramDir>/model.dat         where the engine writes its results
//   <LayerFile>                    layer.lyr during a run
//   [loading files]                only with time-varying inflow
//   Version 4.3
//
// The loading files, in this order, each when its own condition holds:
// input.afx when in host mode with an air-deposition source, input.wfx when
// in host mode with a water-flux source, input.afx when the constituent's
// air series holds points, input.wfx when its water series does. A path
// can thus be listed twice; the engine reads it once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/project_data.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

// The lines of model.inp for constituent i (error 9 outside 1..20).
std::vector<std::string> model_inp_lines(const ProjectData& pd, int16_t i);

// Writes ProgramDir/model.inp for constituent i, replacing it. A failure
// shows "Error Writing model.inp File: " and the description.
basic::Status WriteModelInp(const ProjectData& pd, int16_t i);

}  // namespace sedtrace
