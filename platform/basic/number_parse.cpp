#include "platform/basic/number_parse.h"

#include <charconv>
#include <cmath>
#include <string>

namespace basic {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Rounds half to even without depending on the floating-point rounding mode.
double round_half_even(double x) {
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff > 0.5) return lower + 1;
    if (diff < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

}  // namespace

Result<double> parse_number(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && is_blank(text[begin])) ++begin;
    while (end > begin && is_blank(text[end - 1])) --end;
    const std::string_view s = text.substr(begin, end - begin);

    // Validate the whole text ourselves: from_chars would also take "inf"
    // and "nan", and does not take a leading "+" or a "D" exponent -- only
    // for those is a normalised copy made.
    std::string normal;
    bool copy = false;
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        copy = s[i] == '+';
        ++i;
    }
    const std::size_t mantissa_start = i;
    int digits = 0;
    long point_exponent = 0;  // decimal exponent of the first significant digit, before 'E'
    bool seen_significant = false, seen_point = false;
    for (; i < s.size() && (is_digit(s[i]) || (s[i] == '.' && !seen_point)); ++i) {
        if (s[i] == '.') {
            seen_point = true;
        } else {
            ++digits;
            if (s[i] != '0' && !seen_significant) seen_significant = true;
            if (seen_significant && !seen_point) ++point_exponent;
            if (!seen_significant && seen_point) --point_exponent;
        }
    }
    const std::size_t mantissa_end = i;
    if (digits == 0) return RunError::of(kTypeMismatch);
    long exponent = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        if (s[i] == 'D' || s[i] == 'd') copy = true;
        ++i;
        bool exp_negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) exp_negative = s[i++] == '-';
        std::size_t exp_start = i;
        for (; i < s.size() && is_digit(s[i]); ++i) {
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (i == exp_start) return RunError::of(kTypeMismatch);
        if (exp_negative) exponent = -exponent;
    }
    if (i != s.size()) return RunError::of(kTypeMismatch);
    if (!seen_significant) return 0.0;

    if (copy) {
        if (negative) normal.push_back('-');
        normal.append(s.substr(mantissa_start, mantissa_end - mantissa_start));
        normal += "e" + std::to_string(exponent);
    }
    const std::string_view digits_text = copy ? std::string_view(normal) : s;
    double value = 0;
    auto [ptr, ec] = std::from_chars(digits_text.data(), digits_text.data() + digits_text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Out of range either way: too large is an overflow, too small is 0.
        if (point_exponent + exponent > 0) return RunError::of(kOverflow);
        return 0.0;
    }
    if (ec != std::errc() || ptr != digits_text.data() + digits_text.size()) return RunError::of(kTypeMismatch);
    if (value == 0) value = 0;  // no -0
    return value;
}

Result<int16_t> to_int16(double value) {
    if (!std::isfinite(value)) return RunError::of(kOverflow);
    const double r = round_half_even(value);
    if (r < -32768.0 || r > 32767.0) return RunError::of(kOverflow);
    return static_cast<int16_t>(r);
}

Result<int32_t> to_int32(double value) {
    if (!std::isfinite(value)) return RunError::of(kOverflow);
    const double r = round_half_even(value);
    if (r < -2147483648.0 || r > 2147483647.0) return RunError::of(kOverflow);
    return static_cast<int32_t>(r);
}

Result<int16_t> parse_int16(std::string_view text) {
    Result<double> number = parse_number(text);
    if (!number) return number.status().error();
    return to_int16(number.value());
}

}  // namespace basic
