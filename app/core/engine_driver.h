// The engine driver: for each constituent the engine's inputs written, the
// engine started in the program folder and waited for, its outputs moved to
// the project's folder and read.
#pragma once

#include "app/core/project_data.h"

namespace sedtrace {

// The run page's unattended run of every constituent (the host's "/run"
// road). Failures go to the run log in host mode, else to a message box.
void RunPELIX(ProjectData& pd);

}  // namespace sedtrace
