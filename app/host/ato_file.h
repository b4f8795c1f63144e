// The host's air-deposition file (.ato): for each constituent a field of
// deposition rates around the air source module, per time step, reduced
// to its mean over the water body (deposition.h) as the constituent's
// AirFlux series.
//
// The file is a list of module blocks, each a header record (the module's
// identity, the number of lines that follow). The block of the air source
// holds, line by line:
//
//   h, then h header lines
//   S, the number of sets; per set:
//     C (first item of its line), then C chemical records of five fields
//     the set header: title, kind ("polar", "cartesian"), layout ("grid" or
//       scattered points), the number of entries E (one blank line before
//       it is passed over)
//     E entries: name, CAS identifier, time steps T, further data sets U;
//       T steps: time, label, the number of quantity records Q; each record
//         a header of four texts (the quantity's name first: "deposition
//         rate" is the one used) and a descriptor (number, text, rows R,
//         text), then the field:
//           grid: the first axis (radii; x for a cartesian grid), then R
//             rows of the angle (y) and one value per axis point
//           scattered: the x line, the y line, a number, the values line
//       U further data sets: a line, then T steps as header records of
//         time, label and Q, with their quantity records, all discarded
//
// Times and deposition rates are stored as the file gives them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/core/project_data.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

// The location (x, y, z; 0 where not found) of module identity in the host's
// global input data CmdArgs(0) + ".gid": in the "fui" sections, the records
// after the module's name record (the identity's first three letters and
// "name", holding the identity) named by those letters and "x", "y", "z",
// all names in any letter case; the z record ends the reading, and the
// section's record count ends the section. A failure goes to the run log and ends the program.
std::array<double, 3> ReadModuleLocation(ProjectData& pd, const std::string& identity);
basic::Result<std::array<double, 3>> read_module_location(std::string_view gid_text, const std::string& identity);

// Moves the water body into the air source's frame (metres from its
// location; its square from the effective water surface area), deletes
// base + ".afx", and reads base + ".ato": every constituent (by exact CAS
// identifier) of the first block of module sourceId gets a new AirFlux
// series of one point per time step. A failure goes to the run log and
// ends the program; series replaced before it keep their new points.
void ReadAtoFile(ProjectData& pd, const std::string& base, const std::string& sourceId);

// The same without the run log.
basic::Status read_ato_file(ProjectData& pd, const std::string& base, const std::string& sourceId);

// The reading of an .ato text alone, in the frame the project holds.
basic::Status read_ato_text(ProjectData& pd, std::string text, const std::string& sourceId);

}  // namespace sedtrace
