#include "platform/basic/decimal_digits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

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
    std::array<char, 820> buf;
    auto r =
        std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::scientific, significant - 1);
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

// Compares magnitude with the decimal digits[0..n) x 10^(exponent - n + 1)
// exactly, in 128-bit integers: -1 below, 0 equal, 1 above; 2 when the
// numbers are too far from 1 to fit (the caller then decides otherwise).
int compare_exact(double magnitude, const char* digits, int n, int exponent) {
    using U = unsigned __int128;
    int binary_exponent = 0;
    const double fraction = std::frexp(magnitude, &binary_exponent);
    const U m = static_cast<U>(static_cast<uint64_t>(std::ldexp(fraction, 53)));
    const int e = binary_exponent - 53;  // magnitude = m x 2^e
    U d = 0;
    for (int i = 0; i < n; ++i) d = d * 10 + static_cast<unsigned>(digits[i] - '0');
    const int f = exponent - n + 1;  // decimal = d x 10^f = d x 2^f x 5^f
    // Compare m x 2^(e - f) with d x 5^f: the power of 5 goes to the side
    // where it is positive, then the power of 2.
    U left = m, right = d;
    const auto times_five = [](U& v, int k) {
        for (int i = 0; i < k; ++i) {
            if (v > (~U{0} >> 4)) return false;
            v *= 5;
        }
        return true;
    };
    const auto shifted = [](U& v, int k) {
        for (int bits = 0; bits < 128; ++bits) {
            if ((v >> bits) == 0) {
                if (bits + k > 126) return false;
                break;
            }
        }
        v <<= k;
        return true;
    };
    if (f >= 0 ? !times_five(right, f) : !times_five(left, -f)) return 2;
    const int two = e - f;
    if (two >= 0 ? !shifted(left, two) : !shifted(right, -two)) return 2;
    return left < right ? -1 : (left == right ? 0 : 1);
}

// Exact powers of ten as doubles, 10^0 .. 10^22.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Most numbers come from text and have at most `limit` (15) digits. Then x
// times 10^d, for the d that gives `limit` digits, lies within a small part
// of a unit of an integer N, and the correctly rounded quotient N / 10^d
// (both exact as doubles) gives back x exactly when those digits read back
// as x -- which makes them x rounded to `limit` places (see round_digits).
// False when they do not, or x is outside 1e-8 .. 1e15.
bool digits_of_short_decimal(double magnitude, int limit, char* digits, int* count, int* exponent) {
    if (!(magnitude >= 1e-8 && magnitude < 1e15)) return false;
    // x lies in [2^k, 2^(k+1)). Decimal exponent of the first digit: the
    // estimate floor(k log10 2) is it or one below. (A wrong one next to a
    // power of ten merely sends x to the longer road.)
    const int k = static_cast<int>((std::bit_cast<uint64_t>(magnitude) >> 52) & 0x7ff) - 1023;
    int e10 = (k * 78913) >> 18;  // floor(k log10 2) for |k| < 1600
    if (e10 + 1 >= 0 ? magnitude >= kPowersOfTen[e10 + 1] : magnitude * kPowersOfTen[-(e10 + 1)] >= 1) ++e10;
    const int places = limit - 1 - e10;
    if (places < 0 || places > 22) return false;
    const double scaled = magnitude * kPowersOfTen[places];
    if (!(scaled < kPowersOfTen[limit])) return false;
    const auto n = static_cast<int64_t>(scaled + 0.5);
    if (n == 0 || static_cast<double>(n) / kPowersOfTen[places] != magnitude) return false;
    char text[24];
    const auto r = std::to_chars(text, text + sizeof text, n);
    int len = static_cast<int>(r.ptr - text);
    *exponent = len - 1 - places;
    while (len > 1 && text[len - 1] == '0') --len;
    std::copy(text, text + len, digits);
    *count = len;
    return true;
}

}  // namespace

int round_digits(double magnitude, int significant, char* digits, int* exponent) {
    if (magnitude == 0 || !std::isfinite(magnitude)) return 0;
    magnitude = std::fabs(magnitude);
    // Reads the "d.ddde+XX" text of to_chars' scientific form into digits
    // (without trailing zeros) and exponent; returns the digit count.
    const auto read_scientific = [&](const char* first, const char* last) {
        int n = 0;
        const char* p = first;
        for (; p != last && *p != 'e'; ++p) {
            if (*p != '.') digits[n++] = *p;
        }
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, *exponent);
        while (n > 1 && digits[n - 1] == '0') --n;
        return n;
    };
    // Keeps the first `keep` of n digits, one unit up when `up`.
    const auto cut = [&](int keep, bool up) {
        int n = keep;
        if (up) {
            int i = n - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i < 0) {
                digits[0] = '1';
                n = 1;
                ++*exponent;
            } else {
                ++digits[i];
            }
        }
        while (n > 1 && digits[n - 1] == '0') --n;
        return n;
    };
    std::array<char, 40> buf;

    // The shortest digits that read back as x are x correctly rounded to
    // their own length n. When n is no more than a double holds (15), they
    // are x rounded to `significant` as well: the spacing of such decimals is
    // wider than a double's, so x lies within half of it. When n is longer,
    // the digit after the kept ones says the direction; only a 5 that is the
    // last digit leaves x on either side of it, or exactly on it (a tie,
    // away from zero), which the exact comparison decides. (Subnormal
    // numbers carry fewer bits and take the longer road below.)
    if (significant <= 15 && magnitude >= std::numeric_limits<double>::min()) {
        int count = 0;
        if (digits_of_short_decimal(magnitude, significant, digits, &count, exponent)) return count;
        const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::scientific);
        const int n = read_scientific(buf.data(), r.ptr);
        if (n <= significant) return n;
        const char next = digits[significant];
        if (next != '5') return cut(significant, next > '5');
        if (n > significant + 1) return cut(significant, true);
        const int side = compare_exact(magnitude, digits, n, *exponent);
        if (side != 2) return cut(significant, side >= 0);
    }

    // Round the correctly rounded form with one digit more, as above; far
    // from 1, x above or below the nearest double of a decimal ending in 5
    // lies on that side of the decimal too, and only when that double is x
    // itself does the exact expansion decide.
    const auto r =
        std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::scientific, significant);
    const int n = read_scientific(buf.data(), r.ptr);
    if (n <= significant) return n;
    if (digits[significant] != '5') return cut(significant, digits[significant] > '5');
    int side = compare_exact(magnitude, digits, n, *exponent);
    if (side == 2) {
        double nearest = 0;
        std::from_chars(buf.data(), r.ptr, nearest);
        side = magnitude > nearest ? 1 : -1;
        if (magnitude == nearest) {
            // Equal digits are a tie; a longer exact expansion lies above.
            const Decimal exact = print_scientific(magnitude, 800, false);
            side = exact.digits >= std::string(digits, static_cast<std::size_t>(n)) ? 1 : -1;
        }
    }
    return cut(significant, side >= 0);
}

Decimal to_decimal(double x, int significant) {
    if (x == 0 || !std::isfinite(x)) return Decimal{};
    std::array<char, kMaxRoundedDigits> digits;
    Decimal d;
    const int n = round_digits(x, significant, digits.data(), &d.exponent);
    d.negative = std::signbit(x);
    d.digits.assign(digits.data(), static_cast<std::size_t>(n));
    return d;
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
