#include "platform/basic/format_pattern.h"

#include <cmath>
#include <stdexcept>

#include "platform/basic/decimal_digits.h"
#include "platform/basic/number_text.h"

namespace basic {
namespace {

struct Pattern {
    std::string prefix;  // literal blanks in front
    bool scientific = false;
    int min_integer_digits = 0;  // fixed: count of '0' before the point
    int fraction_digits = 0;
    bool exponent_sign_always = true;
    int min_exponent_digits = 0;
};

bool is_placeholder(char c) { return c == '0' || c == '#'; }

Pattern parse_pattern(std::string_view text) {
    Pattern p;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') p.prefix.push_back(text[i++]);
    const std::size_t integer_start = i;
    while (i < text.size() && is_placeholder(text[i])) {
        if (text[i] == '0') ++p.min_integer_digits;
        ++i;
    }
    const std::size_t integer_count = i - integer_start;
    if (integer_count == 0) throw std::invalid_argument("unsupported format pattern");
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_placeholder(text[i])) {
            ++p.fraction_digits;
            ++i;
        }
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        p.scientific = true;
        ++i;
        if (i >= text.size() || (text[i] != '+' && text[i] != '-'))
            throw std::invalid_argument("unsupported format pattern");
        p.exponent_sign_always = text[i] == '+';
        ++i;
        while (i < text.size() && text[i] == '0') {
            ++p.min_exponent_digits;
            ++i;
        }
        if (integer_count != 1 || p.min_exponent_digits == 0) throw std::invalid_argument("unsupported format pattern");
    } else if (text.find('#', integer_start + integer_count) != std::string_view::npos) {
        throw std::invalid_argument("unsupported format pattern");
    }
    if (i != text.size()) throw std::invalid_argument("unsupported format pattern");
    return p;
}

std::string scientific_text(const Decimal& value, const Pattern& p) {
    const Decimal d = round_significant(value, p.fraction_digits + 1);
    const int exponent = d.is_zero() ? 0 : d.exponent;
    std::string mantissa = d.is_zero() ? "0" : d.digits.substr(0, 1);
    std::string out = mantissa;
    if (p.fraction_digits > 0) {
        std::string rest = d.digits.size() > 1 ? d.digits.substr(1) : "";
        rest.resize(static_cast<std::size_t>(p.fraction_digits), '0');
        out += "." + rest;
    }
    std::string exp_digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(exp_digits.size()) < p.min_exponent_digits)
        exp_digits.insert(0, static_cast<std::size_t>(p.min_exponent_digits) - exp_digits.size(), '0');
    const char* sign = exponent < 0 ? "-" : (p.exponent_sign_always ? "+" : "");
    out += std::string("E") + sign + exp_digits;
    return (d.negative && !d.is_zero() ? "-" : "") + p.prefix + out;
}

std::string fixed_text(const Decimal& value, const Pattern& p) {
    const Decimal d = round_fraction(value, p.fraction_digits);
    std::string integer = integer_part(d, false);
    if (static_cast<int>(integer.size()) < p.min_integer_digits)
        integer.insert(0, static_cast<std::size_t>(p.min_integer_digits) - integer.size(), '0');
    std::string out = integer;
    if (p.fraction_digits > 0) out += "." + fraction_part(d, p.fraction_digits);
    return (d.negative && !d.is_zero() ? "-" : "") + p.prefix + out;
}

}  // namespace

std::string format_pattern(double value, std::string_view pattern) {
    if (pattern.empty()) return number_text(value);
    const Pattern p = parse_pattern(pattern);
    if (!std::isfinite(value)) return number_text(value);
    const Decimal d = to_decimal(value, 15);
    return p.scientific ? scientific_text(d, p) : fixed_text(d, p);
}

}  // namespace basic
