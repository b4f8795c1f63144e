// The run log of a host-mode run: CmdArgs(1) + ".err". It opens with the
// line "Sedtrace Error Log" and an empty line; every failure appends one
// line "<code>: <message>". EndProgram deletes it when nothing was appended,
// so a host finds a run log only after a failed run.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/project_data.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

// CmdArgs(1) + ".err"; error 9 when there is no CmdArgs(1).
basic::Result<std::string> run_log_path(const ProjectData& pd);

// Creates the run log with its two header lines, replacing an existing one.
basic::Status CreateErrorLog(const ProjectData& pd);

// Appends "<code>: <message>" (the code in decimal, no blank before it).
basic::Status AppendErrorLog(const ProjectData& pd, int16_t code, const std::string& message);

}  // namespace sedtrace
