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

// CmdArgs(1) + ".err"; error 9 when CmdArgs(1) is missing or empty.
basic::Result<std::string> run_log_path(const ProjectData& pd);

// Creates the run log path with its two header lines, replacing an existing one.
basic::Status create_error_log(const std::string& path);
// Appends "<code>: <message>" (the code in decimal, no blank before it).
basic::Status append_error_log(const std::string& path, int16_t code, const std::string& message);

// The same on the run's log, run_log_path (its error 9 when there is none).
basic::Status CreateErrorLog(const ProjectData& pd);
basic::Status AppendErrorLog(const ProjectData& pd, int16_t code, const std::string& message);

}  // namespace sedtrace
