// Text handling shared by the input readers and the output writers.  Numbers
// are always read and written with "." as the decimal point, whatever the
// process locale says.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdv {

// Spaces and tabs removed from both ends.
std::string_view trim_blanks(std::string_view text);

// The whole text (blanks around it allowed) as a finite number in any strtod
// form without hexadecimal: ".5", "-.5", "6E-04", "+3", "1.5E+20".  A partial
// conversion ("1.0000E-"), an empty text, infinity and NaN give nothing.
std::optional<double> parse_number(std::string_view text);

// A number as above whose value is a whole number within the 32-bit range
// ("10", "10.", "1.0E+01"); "10.5" gives nothing.
std::optional<long long> parse_whole_number(std::string_view text);

// Lines of a file read with LF or CR LF endings; a final line ending does not
// start another (empty) line.
std::vector<std::string_view> split_lines(std::string_view content);

// Items of a line separated by blanks, tabs or commas.
std::vector<std::string_view> split_items(std::string_view line);

// The engine's one number format for output files, like "%.9E":
// 1.153879122E+05.  Negative zero is written as zero.
std::string format_number(double value);

// Shows a text for a message: control characters are replaced and long
// texts cut, so an input file cannot garble status.out.
std::string quote_for_message(std::string_view text);

}  // namespace sdv
