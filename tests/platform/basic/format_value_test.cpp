#include "platform/basic/format_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// A field's declared kind picks the form; other kinds must not convert silently.
template <class T>
concept Formattable = requires(T v) {
    basic::FormatValue(v, 1, 1);
};
static_assert(Formattable<double> && Formattable<float> && Formattable<int16_t> && Formattable<int32_t> &&
              Formattable<uint8_t>);
static_assert(!Formattable<bool> && !Formattable<long> && !Formattable<unsigned> && !Formattable<std::string> &&
              !Formattable<const char*>);

struct DoubleCase {
    double value;
    int width;
    int decimals;
    const char* text;
};

TEST(FormatValue, DoublesTakeTheFixedOrTheScientificForm) {
    const DoubleCase cases[] = {
        {1234.5, 10, 2, "   1234.50"},
        {0.0, 8, 3, "   0.000"},
        {0.00005, 15, 4, "5.0000E-05"},  // below 0.0001: scientific, whatever the width
        {0.00005, 0, 4, "5.0000E-05"},
        {-2.5, 15, 4, "-2.5000E+00"},     // every negative double is scientific
        {0.0001, 8, 4, "  0.0001"},       // the threshold itself is fixed
        {123456.789, 3, 2, "123456.79"},  // longer than the width: whole
        {12.0, 5, 0, "  12."},            // no decimals: ends in the point
        {12.0, 0, -3, "12."},
        {0.5, 0, 10, "0.5000000000"},
        {1e20, 0, 1, "100000000000000000000.0"},
        {std::numeric_limits<double>::infinity(), 10, 2, "inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(basic::FormatValue(c.value, c.width, c.decimals), c.text)
            << c.value << " width " << c.width << " decimals " << c.decimals;
    }
}

TEST(FormatValue, HalfwayCasesRoundAwayFromZeroOnTheDecimalForm) {
    EXPECT_EQ(basic::FormatValue(2.675, 0, 2), "2.68");
    EXPECT_EQ(basic::FormatValue(0.125, 0, 2), "0.13");
    EXPECT_EQ(basic::FormatValue(1.005, 0, 2), "1.01");
    EXPECT_EQ(basic::FormatValue(2.5, 0, 0), "3.");
    EXPECT_EQ(basic::FormatValue(-0.000123456, 0, 2), "-1.2346E-04");
    EXPECT_EQ(basic::FormatValue(0.0000999995, 0, 2), "1.0000E-04");
}

TEST(FormatValue, SinglesAreAlwaysFixed) {
    EXPECT_EQ(basic::FormatValue(0.00005f, 8, 3), "   0.000");
    EXPECT_EQ(basic::FormatValue(-2.5f, 8, 2), "   -2.50");
    EXPECT_EQ(basic::FormatValue(12.0f, 0, 0), "12.");
    // A single is taken at its 7 digits, not at the digits of its binary value.
    EXPECT_EQ(basic::FormatValue(0.1f, 0, 10), "0.1000000000");
    EXPECT_EQ(basic::FormatValue(-0.0001f, 0, 2), "0.00");
}

TEST(FormatValue, WholeNumbersAreDigitsRightAligned) {
    EXPECT_EQ(basic::FormatValue(int16_t{42}, 8, 3), "      42");
    EXPECT_EQ(basic::FormatValue(int16_t{42}, 1, 3), "42");
    EXPECT_EQ(basic::FormatValue(int16_t{-7}, 4, 0), "  -7");
    EXPECT_EQ(basic::FormatValue(int32_t{100000}, 8, 2), "  100000");
    EXPECT_EQ(basic::FormatValue(uint8_t{5}, 3, 2), "  5");
}

}  // namespace
