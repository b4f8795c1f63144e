#include "platform/basic/number_text.h"

#include <cmath>

#include "platform/basic/decimal_digits.h"

namespace basic {
namespace {

std::string non_finite_text(double value) {
    if (std::isnan(value)) return "nan";
    return value < 0 ? "-inf" : "inf";
}

// sign_blank: a blank in front of a number that is not negative (the
// form written alone on a file line).
std::string general_text(double value, int significant, bool sign_blank = false) {
    if (!std::isfinite(value)) {
        const std::string text = non_finite_text(value);
        return sign_blank && text[0] != '-' ? " " + text : text;
    }
    char digits[kMaxRoundedDigits];
    int exponent = 0;
    const int n = round_digits(value, significant, digits, &exponent);
    if (n == 0) return sign_blank ? " 0" : "0";
    // Built in place: this runs for every number the program writes.
    char out[64];
    int len = 0;
    if (std::signbit(value)) {
        out[len++] = '-';
    } else if (sign_blank) {
        out[len++] = ' ';
    }
    if (exponent < -4 || exponent >= significant) {
        out[len++] = digits[0];
        if (n > 1) {
            out[len++] = '.';
            for (int i = 1; i < n; ++i) out[len++] = digits[i];
        }
        out[len++] = 'E';
        out[len++] = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude >= 100) out[len++] = static_cast<char>('0' + magnitude / 100);
        out[len++] = static_cast<char>('0' + magnitude / 10 % 10);
        out[len++] = static_cast<char>('0' + magnitude % 10);
    } else if (exponent < 0) {
        out[len++] = '.';
        for (int i = -1; i > exponent; --i) out[len++] = '0';
        for (int i = 0; i < n; ++i) out[len++] = digits[i];
    } else {
        for (int i = 0; i <= exponent; ++i) out[len++] = i < n ? digits[i] : '0';
        if (n > exponent + 1) {
            out[len++] = '.';
            for (int i = exponent + 1; i < n; ++i) out[len++] = digits[i];
        }
    }
    return std::string(out, static_cast<std::size_t>(len));
}

std::string with_sign_blank(std::string text) {
    if (!text.empty() && text[0] == '-') return text;
    return " " + text;
}

}  // namespace

std::string number_text(double value) { return general_text(value, 15); }
std::string number_text(float value) { return general_text(static_cast<double>(value), 7); }
std::string number_text(int16_t value) { return std::to_string(value); }
std::string number_text(int32_t value) { return std::to_string(value); }
std::string number_text(uint8_t value) { return std::to_string(value); }

std::string file_number_text(double value) { return general_text(value, 15, true); }
std::string file_number_text(float value) { return general_text(static_cast<double>(value), 7, true); }
std::string file_number_text(int16_t value) { return with_sign_blank(number_text(value)); }
std::string file_number_text(int32_t value) { return with_sign_blank(number_text(value)); }
std::string file_number_text(uint8_t value) { return with_sign_blank(number_text(value)); }

}  // namespace basic
