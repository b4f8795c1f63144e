// The old project layout (.sdx): one constituent's inputs as 40 values, one
// a line, in the order the engine reads them. The engine's input.sdx and the
// input copy of an old-layout project's output bundle use it too. A file may
// hold several 40-line groups; group k is constituent k.
//
// Lines 11 and 32 hold the mixed-layer and deep-sediment concentrations per
// volume of sediment ((1 - porosity) x specific gravity x 1e6 x mg/kg); the
// reader stores them as they stand. Line 36 is the name as plain text; the
// reader takes it as a whole line, so a name with commas survives, without
// the blanks around it (as the other readers take a name).
//
// Both operations report their own failure in a message box ("Error
// Reading Sdx File: " / "Error Writing Sdx File: " and the description) and
// return it.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/project_data.h"
#include "platform/basic/input_file.h"
#include "platform/basic/output_file.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

// Reads path. The values of the water body and lines 5-7 of each group
// (Cw0, Cin, Cload) are always stored. With skipConstituents false the
// constituent's other values are stored too, its slot is reset first (so
// no profile or loading series of an earlier project stays with it), and
// NumContaminants becomes the number of groups read; with it true the
// constituents keep their own data and count. More than 20 groups fail at
// the 21st with error 9, keeping the first 20; an empty file fails with
// error 62.
basic::Status read_old_project_file(ProjectData& pd, const std::string& path, bool skipConstituents);
inline basic::Status ReadOldProjectFile(ProjectData& pd, bool skipConstituents) {
    return read_old_project_file(pd, pd.ProjectFile, skipConstituents);
}

// Writes constituent i's 40 lines to path, replacing it (the engine's
// input.sdx). Line 6 is 0 unless SteadyInflow; lines 14, 18 and 19 carry
// CalcSettlingVel for the velocity named by CalcVelocityName ("Vs", "Vbu",
// "Vr"). Changes nothing in the project.
basic::Status write_old_format_input(const ProjectData& pd, const std::string& path, int16_t i);
inline basic::Status WriteOldFormatInput(const ProjectData& pd, int16_t i) {
    return write_old_format_input(pd, pd.ProjectFile, i);
}

// The reading and writing on an open file, without a message box.
basic::Status read_old_project(basic::InputFile& in, ProjectData& pd, bool skipConstituents);
basic::Status write_old_format(basic::OutputFile& out, const ProjectData& pd, int16_t i);

}  // namespace sedtrace
