// The default printed form of a number: the runtime's plain number-to-text
// conversion without a format.
//
//   * doubles: up to 15 significant digits, singles up to 7; trailing zeros
//     dropped; no "0" before the point (".5", "-.25");
//   * exponent form when the decimal exponent is below -4 or at least 15
//     (7 for singles): "1E-05", "1.5E+15", "6.66666666666667E+19";
//   * whole-number kinds print as digits;
//   * a halfway case rounds away from zero on the decimal digits;
//   * non-finite values (which the runtime never produces) print as
//     "inf", "-inf" and "nan".
//
// number_text() is the form shown in a box and written into comma records;
// file_number_text() is the form written alone on a file line, with a
// leading blank before a non-negative number (" 0", " .5", "-.25").
//
// The overloads are per numeric kind so that a field's declared type picks
// the form; the deleted template stops a silent conversion (bool, long, text).
#pragma once

#include <cstdint>
#include <string>

namespace basic {

std::string number_text(double value);
std::string number_text(float value);
std::string number_text(int16_t value);
std::string number_text(int32_t value);
std::string number_text(uint8_t value);
template <class T>
std::string number_text(T) = delete;

std::string file_number_text(double value);
std::string file_number_text(float value);
std::string file_number_text(int16_t value);
std::string file_number_text(int32_t value);
std::string file_number_text(uint8_t value);
template <class T>
std::string file_number_text(T) = delete;

}  // namespace basic
