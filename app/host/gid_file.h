// The host's global input data file (.gid): read at the start of every host
// run, written when the user saves in host mode.
//
// The file is a list of sections, each a header of two items (the section's
// name and the number of its records) followed by that many records of
// eleven fields (see gid_records.h). The reader wants four of them: the
// module list "csm", the program's own section (named by its module
// identity), the chemical table of the constituent-source module (named in
// the module list or the location records) and the location records "fui".
// It reads the file up to ten times, each time handling the first section
// in file order that is still wanted and can be taken, so the sections may
// stand in any order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/core/project_data.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

// Reads base + ".gid" for the module CmdArgs(4). Returns 1 when the module
// list, the chemical table and the location records were all found, else
// 0 (the own records are not required). Any failure -- no module identity,
// a missing or unreadable file, a damaged record -- goes to the run log and
// ends the program.
int16_t ReadGidFile(ProjectData& pd, const std::string& base);

// Writes the project's own records to CmdArgs(1) + ".gid" (replacing it),
// clears ProjectChanged and ModelParametersChanged and returns true. A
// failure goes to the run log and ends the program.
bool WriteGidFile(ProjectData& pd);

// The reading of base + ".gid" for module_id, without the run log.
//
// What the four sections give: the own records (ParseGidRecord); from the
// module list, this module's location texts, its constituent, water flux
// (WaterFluxSource, WaterFluxFile = base + ".wff") and air deposition
// (AirFluxSource, AirFluxFile = base + ".ato") sources and its sinks
// (appended to SinkModuleIDs); the host's chemical table; RivX, RivY, RivZ.
// After the reading: the constituents are matched with the host's
// chemicals when the table was read (reconcile_constituents); without own
// records both particle specific gravities become 2.65; SteadyInflow
// becomes false; a project Version before 4.3 is converted
// (ShowFormatChangeWarning). What was read before a failure stays.
basic::Result<int16_t> read_gid_file(ProjectData& pd, const std::string& base, const std::string& module_id);
basic::Result<int16_t> read_gid_text(ProjectData& pd, std::string_view text, const std::string& base,
                                     const std::string& module_id);

// Writes the own records to path, through a temporary file in the same
// folder; on success clears ProjectChanged and ModelParametersChanged.
basic::Status write_gid_file(ProjectData& pd, const std::string& path);

}  // namespace sedtrace
