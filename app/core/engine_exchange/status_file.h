// The engine's status text, ProgramDir/status.out, for the status page.
#pragma once

#include "app/core/project_data.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

// StatusText becomes "" and then the file's bytes as they stand. A failure
// shows "Error Reading model status File: " and the description.
basic::Status ReadStatusFile(ProjectData& pd);

}  // namespace sedtrace
