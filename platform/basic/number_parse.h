// Text to number as the runtime converts it, whatever the C library's locale
// says: the decimal point is always ".".
//
// parse_number accepts optional blanks around the number, an optional sign,
// digits with an optional point (at least one digit: "5", "5.", ".5"), and an
// optional exponent "E"/"e"/"D"/"d" with an optional sign and digits.
//   "abc", "", "1,5", "inf", "1e"  -> error 13 (Type mismatch)
//   "1E400"                        -> error 6 (Overflow)
//   "1E-400"                       -> 0
// The whole-number conversions round half to even (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2) and fail with error 6 outside their range (16 bits:
// -32768..32767, after rounding).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/basic/run_error.h"

namespace basic {

Result<double> parse_number(std::string_view text);

Result<int16_t> to_int16(double value);
Result<int32_t> to_int32(double value);

// parse_number followed by to_int16 ("2.5" -> 2, "40000" -> error 6).
Result<int16_t> parse_int16(std::string_view text);

}  // namespace basic
