#include "platform/basic/decimal_digits.h"

#include <gtest/gtest.h>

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
        {2.675, 2, "268e0"},      // binary 2.67499999... is 2.675 at 15 digits
        {-2.675, 2, "-268e0"},
        {0.125, 2, "13e-1"},
        {9.995, 2, "1e1"},        // carry through the nines
        {0.004, 2, "0e0"},        // below half of the last place
        {0.005, 2, "1e-2"},
        {1234.5, 0, "1235e3"},
        {1234.5, -2, "12e3"},     // to hundreds
        {0.6, 0, "1e0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(show(basic::round_fraction(basic::to_decimal(c.value, 15), c.fraction_digits)), c.expected)
            << c.value << " to " << c.fraction_digits;
    }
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
