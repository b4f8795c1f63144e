// How every reader and writer of the host's files fails: the failure's
// number and description go to the run log as "<number>: <description>"
// and the program ends through EndProgram. Nothing waits for a user. Where
// the log cannot be written the line goes to stderr.
#pragma once

#include "app/core/project_data.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

[[noreturn]] void end_host_run(const ProjectData& pd, const basic::Status& failure);

}  // namespace sedtrace
