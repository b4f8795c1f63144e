// The host's water-flux files (.wff): the one an upstream module hands the
// program, and the one the program hands back after a run.
#pragma once

#include <string>

#include "app/core/project_data.h"

namespace sedtrace {

// Reads base + ".wff" from the module sourceId into the WaterFlux series of
// the constituents it names.
void ReadWffFile(ProjectData& pd, const std::string& base, const std::string& sourceId);

// Writes CmdArgs(1) + ".wff" from the run's results.
void WriteWffFile(ProjectData& pd);

}  // namespace sedtrace
