// model.inp: the engine's list of input files, one path a line:
//
//   <input file>                   the constituent's input.sdx
//   <ProgramDir>/model.dat         where the engine writes its results
//   <layer file>                   its layer.lyr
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

#include "app/core/engine_exchange/project_folder.h"
#include "app/core/project_data.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

// The engine's two input files of one constituent that model.inp names.
struct EngineInputFiles {
    std::string input;  // the constituent's values in the old layout
    std::string layer;  // its layer file
};
// The files the engine reads in the program folder: input.sdx, layer.lyr.
EngineInputFiles engine_input_files(const ProjectData& pd);

// The lines of model.inp for constituent i (error 9 outside 1..20).
std::vector<std::string> model_inp_lines(const ProjectData& pd, int16_t i, const EngineInputFiles& files);

// Writes model.inp for constituent i to path, replacing it. A failure
// shows "Error Writing model.inp File: " and the description.
basic::Status write_model_inp(const ProjectData& pd, int16_t i, const EngineInputFiles& files, const std::string& path);
// ProgramDir/model.inp naming the files the record names (ProjectFile and
// LayerFile, which the run points at the program folder's files).
inline basic::Status WriteModelInp(const ProjectData& pd, int16_t i) {
    return write_model_inp(pd, i, {pd.ProjectFile, pd.LayerFile}, program_file(pd, "model.inp"));
}

}  // namespace sedtrace
