#include "platform/basic/decimal_digits.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

std::string show(const basic::Decimal& d) {
    return (d.negative ? "-" : "") + (d.is_zero() ? std::string("0") : d.digits) + "e" + std::to_string(d.exponent);
}

TEST(DecimalRounding, RoundsOnTheDecimalDigitsHalfAwayFromZero) {
    const struct {
        double value;
        int fraction_digits;
        const char* expected;
    } cases[] = {
        {2.675, 2, "268e0"},                                              // binary 2.67499999... is 2.675 at 15 digits
        {-2.675, 2, "-268e0"}, {0.125, 2, "13e-1"},   {9.995, 2, "1e1"},  // carry through the nines
        {0.004, 2, "0e0"},                                                // below half of the last place
        {0.005, 2, "1e-2"},    {1234.5, 0, "1235e3"}, {1234.5, -2, "12e3"},  // to hundreds
        {0.6, 0, "1e0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(show(basic::round_fraction(basic::to_decimal(c.value, 15), c.fraction_digits)), c.expected)
            << c.value << " to " << c.fraction_digits;
    }
}

// The definition: the exact decimal expansion of x, rounded half away from zero.
basic::Decimal exact_rounding(double x, int significant) {
    std::vector<char> buf(900);
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(x), std::chars_format::scientific, 800);
    basic::Decimal d;
    d.negative = std::signbit(x) && x != 0;
    const char* p = buf.data();
    for (; p != r.ptr && *p != 'e'; ++p) {
        if (*p != '.') d.digits.push_back(*p);
    }
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, d.exponent);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    return basic::round_significant(d, significant);
}

TEST(DecimalRounding, AgreesWithTheExactExpansionIncludingTies) {
    std::mt19937_64 rng(7);
    std::vector<double> values;
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-320, 308);
    for (int i = 0; i < 20000; ++i) {
        const double v = mantissa(rng) * std::pow(10.0, exponent(rng));
        if (std::isfinite(v)) values.push_back(v);
    }
    for (int j = 0; j < 2000; ++j) values.push_back(0.05 * j + 0.1 / 7);
    // Exact ties at the 16th digit: 16-digit integers ending in 5, and m / 8
    // with m x 125 of 16 digits; at the 8th digit: 8-digit integers ending in 5.
    std::uniform_int_distribution<int64_t> big(100000000000000, 900719925474099);
    std::uniform_int_distribution<int64_t> eighths(8000000000000, 79999999999999);
    std::uniform_int_distribution<int64_t> small(1000000, 9999999);
    for (int i = 0; i < 2000; ++i) {
        values.push_back(static_cast<double>(big(rng) * 10 + 5));
        values.push_back(static_cast<double>(eighths(rng) | 1) * 0.125);
        values.push_back(static_cast<double>(small(rng) * 10 + 5));
    }
    // Numbers as read from text (few digits), and the neighbours of powers of ten.
    std::uniform_int_distribution<int> places(0, 12);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 20000; ++i) {
        const double scale = std::pow(10.0, places(rng));
        values.push_back(std::round(unit(rng) * std::pow(10.0, exponent(rng) % 16) * scale) / scale);
    }
    for (int k = -10; k <= 16; ++k) {
        const double p = std::pow(10.0, k);
        values.push_back(p);
        values.push_back(std::nextafter(p, 0.0));
        values.push_back(std::nextafter(p, 1e300));
    }
    values.push_back(123456789012344.5);
    values.push_back(1234567890123445.0);
    values.push_back(std::numeric_limits<double>::denorm_min());
    values.push_back(std::numeric_limits<double>::min());
    values.push_back(std::numeric_limits<double>::max());
    for (double v : values) {
        for (double x : {v, -v}) {
            for (int significant : {15, 7}) {
                const basic::Decimal expected = exact_rounding(x, significant);
                const basic::Decimal got = basic::to_decimal(x, significant);
                ASSERT_EQ(show(got), show(expected)) << x << " to " << significant;
            }
        }
    }
    EXPECT_EQ(show(basic::to_decimal(1234567890123445.0, 15)), "123456789012345e15");  // a tie: away from zero
    EXPECT_EQ(show(basic::to_decimal(-123456789012344.5, 15)), "-123456789012345e14");
}

TEST(DecimalRounding, IntegerAndFractionParts) {
    const basic::Decimal d = basic::to_decimal(1200.05, 15);
    EXPECT_EQ(basic::integer_part(d, true), "1200");
    EXPECT_EQ(basic::fraction_part(d, 4), "0500");
    const basic::Decimal small = basic::to_decimal(0.05, 15);
    EXPECT_EQ(basic::integer_part(small, true), "0");
    EXPECT_EQ(basic::integer_part(small, false), "");
    EXPECT_EQ(basic::fraction_part(small, 3), "050");
}

}  // namespace
