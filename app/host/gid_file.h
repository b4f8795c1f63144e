// The host framework's global input data (.gid): the program's own records
// of the project, and what the host tells the program about its place among
// the host's modules.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/project_data.h"

namespace sedtrace {

// Reads base + ".gid" into the project; 1 when it held the module list, the
// chemical records and the location records, else 0.
int16_t ReadGidFile(ProjectData& pd, const std::string& base);

// Writes the project as the host's records to CmdArgs(1) + ".gid"; true
// when written (ProjectChanged and ModelParametersChanged are then cleared).
bool WriteGidFile(ProjectData& pd);

}  // namespace sedtrace
