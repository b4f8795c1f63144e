// The compound database sedtrace.dbi in the program folder: up to 300 named
// compounds with ten chemical properties each, the source of the
// constituents a project takes and kept up to date by the compound dialog.
//
// Two header lines, kept byte for byte and never interpreted, then one line
// of fixed columns per compound:
//
//   columns   1-20  name, blank-filled
//            21-32  molecular weight (g/mole)            "  1.282E+002"
//            33-44  octanol-water partition coefficient
//            45-56  Henry's constant (atm-m^3/gmole)
//            57-68  molecular diffusivity (cm^2/sec)
//            69-140 decay coefficients (1/yr): dissolved and particulate in
//                   water, dissolved and particulate in the mixed layer,
//                   dissolved and particulate in the deep sediment
//
// Numbers are written "  0.000E+000" (four significant digits); a negative
// one, which only a hand-made file can bring, as " -1.500E+000", and every
// field is read from its whole 12 columns, so the sign survives. Lines are
// written with CR LF and read with CR LF or LF; blank lines at the end of
// the file are its end.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/core/project_data.h"
#include "platform/basic/input_file.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

inline constexpr std::size_t kCompoundNameWidth = 20;
inline constexpr std::size_t kCompoundFieldWidth = 12;

// The ten values of a compound, in the order of the file's columns.
inline constexpr std::array<PerCompound<double> ProjectData::*, 10> kCompoundValues{
    &ProjectData::DbMw,  &ProjectData::DbKow, &ProjectData::DbHLC, &ProjectData::DbDm,  &ProjectData::DbKwd,
    &ProjectData::DbKwp, &ProjectData::DbKmd, &ProjectData::DbKmp, &ProjectData::DbKsd, &ProjectData::DbKsp};
using CompoundValues = std::array<double, kCompoundValues.size()>;

// A name as a record holds it: exactly 20 bytes, cut (never inside a UTF-8
// character) or blank-filled.
std::string fixed_compound_name(std::string_view name);
// A typed name as the database stores it: upper case (ASCII), then fixed.
std::string compound_name_to_store(std::string_view typed);

// One 12-column number field.
std::string compound_field_text(double value);
// Compound c's record line (without its line end).
std::string compound_record_line(const ProjectData& pd, int c);

// ProgramDir + "/sedtrace.dbi".
std::string compound_database_file(const ProjectData& pd);

// Reads path into the database fields. A failure (missing file or header
// line, a record too short or with text in a number, a 301st record) stops
// the reading and shows "An error occurred while reading the database: "
// and the description. The records read before the failing one stay and
// CompoundCount counts only them; when the file or its headers cannot be
// read, the database in memory stays as it was.
basic::Status read_compound_database(ProjectData& pd, const std::string& path);
// The reading on an open file, without a message box.
basic::Status read_compound_records(basic::InputFile& in, ProjectData& pd);

// Writes the database fields to path, replacing it through a temporary file
// in the same folder, so a failed write keeps the old file. A failure shows
// "An error occurred while writing the database: " and the description.
basic::Status write_compound_database(const ProjectData& pd, const std::string& path);

// The program's calls: DatabaseFile is set to the program folder's file.
basic::Status ReadCompoundDatabase(ProjectData& pd);
basic::Status WriteCompoundDatabase(ProjectData& pd);

}  // namespace sedtrace
