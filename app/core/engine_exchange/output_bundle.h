// The result file of an output bundle (.sdo): for each constituent a line
// with its name in double quotes, then its result rows of five numbers in
// 14-column print zones (always at least one blank between two numbers):
//
//   "NAPHTHALENE         "
//    0             0             10000000      115387.9122   0
//    .1            2.5E-03       9999000.5    -12.5          .25
//
// Viewing a bundle splits it back into model<k>.dat files, each starting
// with its name line, which ReadModelOutput skips in OperationMode 3.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/core/engine_exchange/project_folder.h"
#include "app/core/project_data.h"
#include "platform/basic/input_file.h"
#include "platform/basic/output_file.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

// Writes the result file path, replacing it, from ResultCount and the
// result arrays of constituents 1..NumContaminants. A failure shows "Error
// writing model output File: " and the description.
basic::Status write_output_file(const ProjectData& pd, const std::string& path);
inline basic::Status WriteOutputFile(const ProjectData& pd) { return write_output_file(pd, pd.OutputFile); }

// Splits the result file path into folder + "model" + k + ".dat" (folder
// ending in "/"): a line whose first item is ChemName(k) of the next
// expected constituent k starts k's file with the name; every other line is
// a row of five numbers, written in print zones to the file begun last. A
// row before the first name fails with error 52, a row that is not five
// numbers with 62 or 13. A failure shows "Error Reading model output File:
// " and the description. The program's own call splits OutputFile into the
// project's folder, where ReadModelOutput reads the results.
basic::Status split_output_file(const ProjectData& pd, const std::string& path, const std::string& folder);
inline basic::Status SplitOutputFile(const ProjectData& pd) {
    return split_output_file(pd, pd.OutputFile, project_folder(pd));
}

// The one-row form of the .sdo and of split files.
std::string result_row_text(double time, double water, double mixed, double flux, double volat);

// Where SplitOutputFile's lines go: begin(k) ends the file before and
// starts constituent k's; finish() ends the last one.
class SplitTargets {
public:
    virtual ~SplitTargets() = default;
    virtual void begin(int16_t k) = 0;
    virtual void write_line(const std::string& line) = 0;
    virtual void finish() = 0;
};

// The writing and splitting on open files, without a message box.
basic::Status write_output(basic::OutputFile& out, const ProjectData& pd);
basic::Status split_output(basic::InputFile& in, const ProjectData& pd, SplitTargets& targets);

}  // namespace sedtrace
