// Reading the host's loading files (.wff, .ato): comma records read item
// by item (basic::InputFile's list input) mixed with whole lines split at
// every comma. Every walk over such a file is bounded by it: a count is a
// 16-bit whole number (13 for text, 6 beyond 32767, 9 when negative), a
// line or item past the end raises 62, an item a line does not have 9.
//
// Errors are raised (basic::RunErrorException); use inside run_guarded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/basic/input_file.h"

namespace sedtrace {

// The line split at every comma; the views point into line.
std::vector<std::string_view> split_items(std::string_view line);

// Item i of a split line; 9 when the line has fewer items.
std::string_view item_at(const std::vector<std::string_view>& items, std::size_t i);

// An item without surrounding blanks and without its quotes.
std::string unquoted(std::string_view item);

// An item as a number (blanks around it ignored), or as a count.
double number_of(std::string_view item);
int16_t count_of(std::string_view item);

// The next list item as a count.
int16_t read_count(basic::InputFile& in);

// Passes over the module blocks (a header record of the module's identity
// and its line count, then those lines) of other modules: true with the
// header of the next block of module read, false at the end of the file.
bool find_module_block(basic::InputFile& in, const std::string& module);

// Passes over n whole lines.
void skip_lines(basic::InputFile& in, int16_t n);

// The next line; one that is blank is passed over first (a record read
// item by item may leave the empty rest of its line).
std::string line_after_blank(basic::InputFile& in);

}  // namespace sedtrace
