// Where a project's engine results live: the folder of its project file.
#pragma once

#include <string>

#include "app/core/project_data.h"

namespace sedtrace {

// ProjectFile up to and including its last "/"; ProgramDir + "/" when the
// project file has no folder (a project never saved, "input.dat"), since
// the engine's outputs then stay in the program folder. The program never
// changes its working folder, so a bare name would not find them.
std::string project_folder(const ProjectData& pd);

// ProgramDir + "/" + name: a file of the engine's exchange.
std::string program_file(const ProjectData& pd, const std::string& name);

}  // namespace sedtrace
