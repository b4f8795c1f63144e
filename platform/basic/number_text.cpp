#include "platform/basic/number_text.h"

#include <cmath>

#include "platform/basic/decimal_digits.h"

namespace basic {
namespace {

std::string non_finite_text(double value) {
    if (std::isnan(value)) return "nan";
    return value < 0 ? "-inf" : "inf";
}

std::string exponent_text(int exponent) {
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (digits.size() < 2) digits.insert(0, "0");
    return (exponent < 0 ? "-" : "+") + digits;
}

std::string general_text(double value, int significant) {
    if (!std::isfinite(value)) return non_finite_text(value);
    const Decimal d = to_decimal(value, significant);
    if (d.is_zero()) return "0";
    std::string out = d.negative ? "-" : "";
    if (d.exponent < -4 || d.exponent >= significant) {
        out += d.digits.substr(0, 1);
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        return out + "E" + exponent_text(d.exponent);
    }
    const int fraction = static_cast<int>(d.digits.size()) - 1 - d.exponent;
    out += integer_part(d, false);
    if (fraction > 0) out += "." + fraction_part(d, fraction);
    return out;
}

std::string with_sign_blank(std::string text) {
    if (text.empty() || text[0] != '-') text.insert(0, " ");
    return text;
}

}  // namespace

std::string number_text(double value) { return general_text(value, 15); }
std::string number_text(float value) { return general_text(static_cast<double>(value), 7); }
std::string number_text(int16_t value) { return std::to_string(value); }
std::string number_text(int32_t value) { return std::to_string(value); }
std::string number_text(uint8_t value) { return std::to_string(value); }

std::string file_number_text(double value) { return with_sign_blank(number_text(value)); }
std::string file_number_text(float value) { return with_sign_blank(number_text(value)); }
std::string file_number_text(int16_t value) { return with_sign_blank(number_text(value)); }
std::string file_number_text(int32_t value) { return with_sign_blank(number_text(value)); }
std::string file_number_text(uint8_t value) { return with_sign_blank(number_text(value)); }

}  // namespace basic
