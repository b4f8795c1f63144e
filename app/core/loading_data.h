// The time-varying loading of one constituent as the loading-data dialog
// edits it: tables of (time, flux) rows whose cells may be empty while the
// user fills them, the series they come from and go back to, and the
// loading-data files the dialog imports.
//
// A loading-data file holds blocks for several constituents, read with list
// input (fields separated by commas or line ends, texts optionally quoted):
//
//   "NAPHTHALENE","91-20-3",3      name, a text that is not used, row count
//   0,1.5                          time (yr), flux; one row per line
//   0.5,2.5E-03
//   10,0
//   "PHENANTHRENE","85-01-8",1
//   0,12
//
// Only the first block whose name matches the constituent's (blanks trimmed,
// letter case ignored) is taken; later blocks of the same name are not read.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/flux_series.h"
#include "platform/basic/input_file.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

// One row of a loading table: time (years) and flux; an empty cell is nullopt.
using LoadingRow = std::array<std::optional<double>, 2>;
using LoadingRows = std::vector<LoadingRow>;

// The rows of a series, points 0..Count-1. A point whose time or flux the
// series does not hold (its arrays differ in length) shows an empty cell.
LoadingRows series_rows(const FluxSeries& series);

// The first row (0-based) with an empty cell; nullopt when every row is whole.
std::optional<std::size_t> first_incomplete_row(const LoadingRows& rows);

// Clears the series and stores the rows as its points 0, 1, ... Rows with
// an empty cell must have been refused before (first_incomplete_row).
void store_series_rows(FluxSeries& series, const LoadingRows& rows);

// What reading a loading-data file gave: the rows of the constituent's
// block read so far, and the error that stopped the reading, if one did
// (53 file not found, 62 a file ending inside a block, 13 text where a
// number belongs, 6 a row count beyond 16 bits). A file without a block of
// the constituent reads to its end and gives no rows.
struct LoadingBlock {
    LoadingRows rows;
    basic::Status status;
};
LoadingBlock read_loading_block(const std::string& path, std::string_view constituent);
LoadingBlock read_loading_block(basic::InputFile& in, std::string_view constituent);

}  // namespace sedtrace
