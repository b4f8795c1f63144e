// Numbers written with an explicit format pattern of the runtime's Format
// function. The patterns the program uses:
//
//   "0.0000E+00"      5.0000E-05         "0.00000000E+00"  1.25000000E-01
//   "0.00E+00"        1.23E+04           "  0.000E+000"    "  1.234E+002"
//   "#.##0E+000"      1.235E+003         "#.#####0E+000"   1.234568E-002
//   "00"              07                 "" (none)          the default form
//
// Supported grammar: optional leading blanks (kept literally), then either
//   scientific: one digit placeholder ('0' or '#'), '.', n placeholders,
//               'E', '+' (sign always) or '-' (sign only when negative),
//               m '0's (at least m exponent digits);
//   fixed:      placeholders ('#' optional, '0' required digits) with an
//               optional '.' followed by n '0's.
// The value is rounded on its 15-digit decimal form, halfway cases away from
// zero; a negative value gets "-" in front of the whole text. Zero in the
// scientific form has the exponent 0. An empty pattern gives number_text().
// Any other pattern is a programming error: std::invalid_argument.
#pragma once

#include <string>
#include <string_view>

namespace basic {

std::string format_pattern(double value, std::string_view pattern);

}  // namespace basic
