// The engine's status text, ProgramDir/status.out, for the status page.
#pragma once

#include <string>

#include "app/core/engine_exchange/project_folder.h"
#include "app/core/project_data.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

// StatusText becomes "" and then the bytes of path as they stand. A
// failure shows "Error Reading model status File: " and the description.
basic::Status read_status_file(ProjectData& pd, const std::string& path);
inline basic::Status ReadStatusFile(ProjectData& pd) { return read_status_file(pd, program_file(pd, "status.out")); }

}  // namespace sedtrace
