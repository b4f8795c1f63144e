#include "platform/basic/format_value.h"

#include <cmath>

#include "platform/basic/decimal_digits.h"
#include "platform/basic/format_pattern.h"

namespace basic {
namespace {

std::string right_aligned(std::string text, int width) {
    if (width > 0 && static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

// "###################0." followed by `decimals` zeros.
std::string fixed_form(double value, int significant, int decimals) {
    const int places = decimals > 0 ? decimals : 0;
    const Decimal d = round_fraction(to_decimal(value, significant), places);
    std::string out = d.negative && !d.is_zero() ? "-" : "";
    out += integer_part(d, true) + ".";
    out += fraction_part(d, places);
    return out;
}

}  // namespace

std::string FormatValue(double value, int width, int decimals) {
    if (std::isfinite(value) && (value == 0 || value >= 0.0001))
        return right_aligned(fixed_form(value, 15, decimals), width);
    return format_pattern(value, "0.0000E+00");
}

std::string FormatValue(float value, int width, int decimals) {
    if (!std::isfinite(value)) return format_pattern(static_cast<double>(value), "0.0000E+00");
    return right_aligned(fixed_form(static_cast<double>(value), 7, decimals), width);
}

std::string FormatValue(int16_t value, int width, int) { return right_aligned(std::to_string(value), width); }
std::string FormatValue(int32_t value, int width, int) { return right_aligned(std::to_string(value), width); }
std::string FormatValue(uint8_t value, int width, int) { return right_aligned(std::to_string(value), width); }

}  // namespace basic
