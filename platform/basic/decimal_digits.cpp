#include "platform/basic/decimal_digits.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace basic {
namespace {

// Parses the "d.ddde+XX" text of std::to_chars' scientific form.
Decimal parse_scientific(const char* first, const char* last, bool negative) {
    Decimal d;
    d.negative = negative;
    const char* p = first;
    for (; p != last && *p != 'e'; ++p) {
        if (*p != '.') d.digits.push_back(*p);
    }
    int exponent = 0;
    if (p != last) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, exponent);
    d.exponent = exponent;
    std::size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) return Decimal{};
    d.digits.erase(0, lead);
    d.exponent -= static_cast<int>(lead);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    return d;
}

Decimal print_scientific(double magnitude, int significant, bool negative) {
    std::array<char, 820> buf{};
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::scientific,
                           significant - 1);
    return parse_scientific(buf.data(), r.ptr, negative);
}

// Keeps the digits whose place value is at least 10^place, rounding half away.
Decimal round_at_place(const Decimal& d, int place) {
    if (d.is_zero()) return d;
    // Digit i of d has the place value 10^(exponent - i).
    const int keep = d.exponent - place + 1;
    if (keep >= static_cast<int>(d.digits.size())) return d;
    if (keep < 0) return Decimal{};
    // A leading 0 takes the carry out of a run of nines.
    std::string digits = "0" + d.digits.substr(0, static_cast<std::size_t>(keep));
    if (d.digits[static_cast<std::size_t>(keep)] >= '5') {
        std::size_t i = digits.size() - 1;
        while (digits[i] == '9') digits[i--] = '0';
        ++digits[i];
    }
    Decimal out;
    out.negative = d.negative;
    out.exponent = d.exponent + 1;
    std::size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos) return Decimal{};
    out.digits = digits.substr(lead);
    out.exponent -= static_cast<int>(lead);
    out.digits.erase(out.digits.find_last_not_of('0') + 1);
    return out;
}

}  // namespace

Decimal to_decimal(double x, int significant) {
    if (x == 0 || !std::isfinite(x)) return Decimal{};
    const bool negative = std::signbit(x);
    const double magnitude = std::fabs(x);
    // to_chars rounds an exact tie to even. A tie is only possible when the
    // digit after the kept ones is 5 and nothing follows it in the exact
    // expansion; then round that exact form away from zero ourselves.
    Decimal longer = print_scientific(magnitude, significant + 1, negative);
    const auto next = static_cast<std::size_t>(significant);
    const bool maybe_tie = longer.digits.size() == next + 1 && longer.digits[next] == '5';
    if (maybe_tie) {
        Decimal exact = print_scientific(magnitude, 800, negative);
        if (exact.digits == longer.digits && exact.exponent == longer.exponent)
            return round_significant(exact, significant);
    }
    return print_scientific(magnitude, significant, negative);
}

Decimal round_fraction(const Decimal& d, int fraction_digits) { return round_at_place(d, -fraction_digits); }

Decimal round_significant(const Decimal& d, int significant) {
    if (d.is_zero()) return d;
    return round_at_place(d, d.exponent - significant + 1);
}

std::string integer_part(const Decimal& d, bool leading_zero) {
    if (d.is_zero() || d.exponent < 0) return leading_zero ? "0" : "";
    std::string out;
    for (int place = d.exponent, i = 0; place >= 0; --place, ++i)
        out.push_back(i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0');
    return out;
}

std::string fraction_part(const Decimal& d, int fraction_digits) {
    std::string out;
    for (int k = 1; k <= fraction_digits; ++k) {
        // Place value 10^-k is digit index exponent + k.
        const long i = static_cast<long>(d.exponent) + k;
        out.push_back(i >= 0 && i < static_cast<long>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0');
    }
    return out;
}

}  // namespace basic
