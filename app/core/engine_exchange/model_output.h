// The engine's results of one constituent, model<i>.dat in the project's
// folder: one row per output time of five numbers separated by blanks or
// commas -- time (years), total concentration in the water, mixed-layer
// concentration (per volume of sediment), flux from the sediments into the
// water, volatilization rate. A copy split from an output bundle has the
// constituent's name on a line in front.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/core/project_data.h"
#include "platform/basic/input_file.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

using ResultRow = std::array<double, 5>;

// The five numbers of one row line, read as list input (blanks or commas
// between them). A line with fewer raises error 62, one with more, or with
// text in a number, error 13, so a row never borrows from the next line.
ResultRow parse_result_row(std::string_view line);

// True for a line holding nothing but blanks (passed over between rows).
bool is_blank_line(std::string_view line);

// project_folder + "model" + i + ".dat".
std::string model_output_path(const ProjectData& pd, int16_t i);

// Reads constituent i's results from path into ResultTime, ResultConcWater,
// ResultConcMixed, ResultFlux and ResultVolat (rows 1..n), derives
// ResultBioacc and raises the five maxima (which start at 0) for each value
// that is strictly greater. Once the file is open ResultCount(i) starts at
// 0 and counts each complete row; a missing file leaves the earlier
// results as they were. In OperationMode 3 the first line (the name) is
// dropped. The 15,001st row fails with error 9, ResultCount(i) staying
// 15,000. Returns the rows read; a failure shows "Error Reading model
// output File: " and the description and returns 0, the rows read before it
// staying.
int16_t read_model_output_file(ProjectData& pd, int16_t i, const std::string& path);
inline int16_t ReadModelOutput(ProjectData& pd, int16_t i) {
    return read_model_output_file(pd, i, model_output_path(pd, i));
}

// Bioaccumulation of a mixed-layer value: the value in mg/kg, divided by
// OrganicCarbon, times PreferenceFactor and LipidContent; 0 when a divisor
// is 0 (porosity 1, specific gravity 0 or no organic carbon).
double bioaccumulation(const ProjectData& pd, double mixed_conc);

// The reading on an open file, without a message box.
basic::Status read_model_output(basic::InputFile& in, ProjectData& pd, int16_t i);

// ReadModelOutput without a message box, for the roads without a user:
// the failure that stopped it (a missing file leaves the results as they were).
basic::Status read_model_output_unattended(ProjectData& pd, int16_t i);

}  // namespace sedtrace
