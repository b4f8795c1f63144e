// The reference companion file of a host-mode run: CmdArgs(0) + ".ref".
//
//   "Reference","Short Description","Long Description"
//   0,"No Value","No Value"
//   3,"Short text","Full text, with commas"
//
// Both operations report a failure to the run log ("<number>: <description>")
// and end the program through EndProgram, so a failure never returns.
#pragma once

#include <string>
#include <string_view>

#include "app/core/project_data.h"
#include "app/core/references/reference_store.h"
#include "platform/basic/input_file.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

// Adds the references of the file path to ProjectRefs (not cleared first).
// Returns true; a missing file is no failure and changes nothing. pd gives
// the run log.
bool read_ref_file(const ProjectData& pd, const std::string& path);

// Writes ProjectRefs to the file path, replacing it.
void write_ref_file(const ProjectData& pd, const std::string& path);

// CmdArgs(0) + ".ref"; error 9 without CmdArgs(0).
basic::Result<std::string> ref_file_path(const ProjectData& pd);

// The run's reference file, ref_file_path (without it, its error 9 is
// logged and ends the program as a failure of the file would).
bool ReadRefFile(const ProjectData& pd);
void WriteRefFile(const ProjectData& pd);

// The reading itself: the header line is passed over, a row whose first
// character is 0 is skipped, every other row is scanned into a reference
// under "_<num>_". Fails on an empty file, a first character or number that
// is not a number, and a number that is already in into.
basic::Status read_ref_rows(basic::InputFile& in, refs& into);

// Scans one row: fields end at commas outside double quotes; a quoted field
// is taken without its quotes; the third field runs to the end of the line
// when no comma follows it. Adds the reference when the row has three
// fields (a fourth and later are ignored), nothing for fewer. Raises 13/6
// for a first field that is not a 16-bit number and 457 for a taken number.
void scan_ref_row(std::string_view line, refs& into);

}  // namespace sedtrace
