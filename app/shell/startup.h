// Start-up: Main resets the project, loads the hidden dialog form and takes
// the road the program's arguments choose (see command_line.h):
//
//   none            the start screen frmMain
//   a project file  read it, then the constituent list (the start screen
//                   when it cannot be read)
//   host mode       the run log, the host's global input data and the
//                   reference file, then
//                   /run, /runsrc  run every constituent without a user,
//                                  write the host's result files after
//                                  a complete run, end
//                   /src, other    the first property page, whose Save
//                                  writes the host's input records
//                   /vwr           read a saved output bundle's input
//                                  copy, recompute, the run page
//
// The roads call the core's functions by name: the host's readers and
// writers, the solids balance, the engine driver, Recalculate; no page is
// loaded to compute anything. A road that leads to a page not in this build
// says so on stderr and ends the program, as there is nothing else to show.
#pragma once

#include <string>
#include <vector>

namespace sedtrace {

void Main(const std::vector<std::string>& args);

}  // namespace sedtrace
