// FormatValue: the one number-to-text rule of all input fields and of the
// fixed-width run-parameter file.
//
//   * single values, and doubles that are exactly 0 or at least 0.0001:
//     fixed form with exactly `decimals` digits after the point (the text
//     ends in the point when decimals <= 0), at least one digit before it, no
//     grouping, a minus sign for a negative single; right-aligned to `width`
//     with leading blanks, a longer text returned whole;
//   * every other double (negative, below 0.0001, non-finite): "0.0000E+00"
//     form (5.0000E-05, -2.5000E+00), never padded;
//   * whole numbers (8, 16, 32 bits): digits, right-aligned like the fixed form.
//
// Rounding works on the runtime's decimal form (15 significant digits for a
// double, 7 for a single), halfway cases away from zero: 2.675 with 2
// decimals gives "2.68".
//
// The overloads are per numeric kind, so a field's declared type picks the
// form; the deleted template refuses any other kind (bool, long, text).
#pragma once

#include <cstdint>
#include <string>

namespace basic {

std::string FormatValue(double value, int width, int decimals);
std::string FormatValue(float value, int width, int decimals);
std::string FormatValue(int16_t value, int width, int decimals);
std::string FormatValue(int32_t value, int width, int decimals);
std::string FormatValue(uint8_t value, int width, int decimals);
template <class T>
std::string FormatValue(T, int, int) = delete;

}  // namespace basic
