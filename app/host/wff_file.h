// The host's water-flux files (.wff): the one an upstream module hands the
// program, and the one the program hands back after a run.
//
// A file is a list of module blocks, each a header record (the module's
// identity, the number of lines that follow) and the module's content:
//
//   k1, then k1 header lines (the banner of the program's result files)
//   k2, the number of locations; each:
//     the location record: its name in quotes first, the number of
//       constituent blocks 11th
//     the flow header ("yr", "m^3/yr", kf) and kf flow points
//     per constituent: its record (name, CAS identifier, time unit, flux
//       unit, n, value columns, additional series nx), n data lines of a
//       time and one or two values, and nx additional series (a record of
//       eight fields, m fifth, and m lines)
//
// The file the program writes is that content alone, for one location
// "All", with the particulate and the dissolved flux as the two columns.
#pragma once

#include <string>

#include "app/core/project_data.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

// Reads base + ".wff": in the first block of module sourceId, the first
// location named "all" or after this module (CmdArgs(4)), in any letter
// case, replaces the WaterFlux series of every constituent it names (by
// exact CAS identifier) with its points, the time and the sum of the two
// columns (a point whose second column is empty gets the flux 0). Later
// blocks and locations are not read. A failure goes to the run log and
// ends the program; series replaced before it keep their new points.
void ReadWffFile(ProjectData& pd, const std::string& base, const std::string& sourceId);

// The reading of a .wff text for the module module_id, without the run log.
basic::Status read_wff_text(ProjectData& pd, std::string text, const std::string& sourceId,
                            const std::string& module_id);

// Writes CmdArgs(1) + ".wff" from the run's results: the banner, the one
// location with the water body's effective side and depth, the effective
// flow at 0 and at HKEndTime, and per constituent the particulate and the
// dissolved flux carried out by that flow. A failure goes to the run log
// and ends the program.
void WriteWffFile(ProjectData& pd);

}  // namespace sedtrace
