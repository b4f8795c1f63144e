// The engine's run-parameter file hk.dat: four lines of values in fixed
// 8-character columns, each line followed by its comment text:
//
//      10.00               !REAL Variable. end time of run in years..0..uses analytic
//         10               !INTEGER VARIABLE. number of time steps between writes
//        100      10       !(2I8): sediment print freq and number of layers to print
//   1.00E-05       0      (E8.3,I8):Enhanced diffusion and depth in centimeters
//
// Values are FormatValue(value, 8, decimals) (2 decimals for the end time,
// 6 for the enhanced diffusion, whole numbers for the counts). A double
// whose form is wider than its 8 columns ("1.0000E-05") is written in the
// form that fits with the least loss ("1.00E-05"), so that the fixed-column
// readers -- ReadHkFile and the engine -- never take half a number.
#pragma once

#include <array>
#include <string>

#include "app/core/engine_exchange/project_folder.h"
#include "app/core/project_data.h"
#include "platform/basic/input_file.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

inline constexpr int kHkFieldWidth = 8;

// Writes the run parameters to path, replacing it. A failure shows "Error
// Writing model parameter File (hk.dat): " and the description. The
// program's own call writes ProgramDir/hk.dat, where the engine reads it.
basic::Status write_hk_file(const ProjectData& pd, const std::string& path);
inline basic::Status WriteHkFile(const ProjectData& pd) { return write_hk_file(pd, program_file(pd, "hk.dat")); }

// Reads the six run parameters from path. Every field is converted whole
// (a field that is not entirely a number fails with error 13). A failure
// shows "Error Reading model parameter File (hk.dat): " and the
// description; the parameters read before it stay.
basic::Status read_hk_file(ProjectData& pd, const std::string& path);

// hk.dat in the project's folder when there is one, else ProgramDir/hk.dat.
std::string hk_file_to_read(const ProjectData& pd);
inline basic::Status ReadHkFile(ProjectData& pd) { return read_hk_file(pd, hk_file_to_read(pd)); }

// A double in at most 8 characters, right-aligned: FormatValue's text when
// it fits, otherwise the fixed or exponent form that fits and loses least.
std::string hk_field_text(double value, int decimals);

// The file's four lines (without line ends).
std::array<std::string, 4> hk_lines(const ProjectData& pd);

// The reading on an open file, without a message box.
basic::Status read_hk(basic::InputFile& in, ProjectData& pd);

}  // namespace sedtrace
