// The project file (.sdv): the whole project as "#" section headers and one
// value a line, in a fixed order -- version, run parameters, the
// constituents (name, 18 values, concentration profile, water and air flux
// sections), the water column, mixed and deep sediment, system and
// bioaccumulation values, the three deep-sediment profiles, the inflow
// type -- and the Reference and Field records to the end of the file:
//
//   # Sedtrace Version
//   4.3.4
//   # Model Parameters
//    10
//   ...
//   # Water Flux Values
//    2
//   0,1.5
//   2.5,-3
//
// The reader relies on the order alone (headers are not compared) and reads
// by list input; numbers are written in the default printed form, flux rows
// as "time,flux". Both operations report their own failure in a message
// box ("Error Reading Sdx File: " / "Error Writing Sdx File: " and the
// failure's description) and return it.
#pragma once

#include <string>

#include "app/core/project_data.h"
#include "platform/basic/input_file.h"
#include "platform/basic/output_file.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

// Writes the project to path, replacing it only once the whole file is
// written (a failed write leaves the old file as it was). A constituent
// without concentration-profile points gets its one-point default profile
// in the project before it is written.
basic::Status write_project_file(ProjectData& pd, const std::string& path);
inline basic::Status WriteProjectFile(ProjectData& pd) { return write_project_file(pd, pd.ProjectFile); }

// Reads path into the project; the references replace ProjectRefs and
// ProjectFields. In importMode (the water-column page's import) only the
// values that are not per constituent are taken: the constituent blocks
// are read as text and dropped unconverted, the project keeps its
// constituents and their count, SteadyInflow becomes false, and the file's
// references are merged (see ReadReferences). Loading series are cleared
// before they are filled. Files before version 4.3 are converted
// (ShowFormatChangeWarning; an import converts none of the project's own
// constituents).
//
// After a failure what was read stays, except that the constituent count
// never stays outside 0..20: a count above 20 keeps the 20 constituents
// read, and an import keeps the project's own count.
//
// A damaged reference section (a bad or repeated number, a file cut inside
// a record) does not fail the reading: the references and bindings before
// the damage stay (an import takes none), the user is told once from which
// record on they could not be read, and ProjectChanged is set, so that
// their loss at the next Save is never silent.
basic::Status read_project_file(ProjectData& pd, const std::string& path, bool importMode);
inline basic::Status ReadProjectFile(ProjectData& pd, bool importMode) {
    return read_project_file(pd, pd.ProjectFile, importMode);
}

// True when the first field of path is "# sedtrace version" in any letter
// case; false also when it cannot be read.
bool is_current_format(const std::string& path);
inline bool IsCurrentFormat(const ProjectData& pd) { return is_current_format(pd.ProjectFile); }

// The two loading-series sections of constituent i: the header, the point
// count, and one "time,flux" row per point.
void WriteWaterFluxSection(basic::OutputFile& out, const ProjectData& pd, int i);
void WriteAirFluxSection(basic::OutputFile& out, const ProjectData& pd, int i);
// Raise the failure that ends the reading. Outside importMode the series
// is cleared and then filled with the section's points.
void ReadWaterFluxSection(basic::InputFile& in, ProjectData& pd, int i, bool importMode);
void ReadAirFluxSection(basic::InputFile& in, ProjectData& pd, int i, bool importMode);

// The reading and writing on an open file, without a message box.
basic::Status read_project(basic::InputFile& in, ProjectData& pd, bool importMode);
basic::Status write_project(basic::OutputFile& out, ProjectData& pd);

}  // namespace sedtrace
