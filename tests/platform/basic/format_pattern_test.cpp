#include "platform/basic/format_pattern.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(FormatPattern, ThePatternsOfTheProgram) {
    const struct {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {0.125, "0.0000E+00", "1.2500E-01"},
        {0.0, "0.0000E+00", "0.0000E+00"},
        {-2.5, "0.0000E+00", "-2.5000E+00"},
        {99999.5, "0.0000E+00", "1.0000E+05"},  // rounding carries into the exponent
        {1.23456789e123, "0.0000E+00", "1.2346E+123"},
        {0.125, "0.00000000E+00", "1.25000000E-01"},
        {1.0 / 3.0, "0.00000000E+00", "3.33333333E-01"},
        {12345.0, "0.00E+00", "1.23E+04"},
        {0.0125, "0.00E+00", "1.25E-02"},
        {0.01235, "0.00E+00", "1.24E-02"},  // halfway at 15 digits: away from zero
        {123.4, "  0.000E+000", "  1.234E+002"},
        {0.0, "  0.000E+000", "  0.000E+000"},
        {0.05, "  0.000E+000", "  5.000E-002"},
        {-123.4, "  0.000E+000", "-  1.234E+002"},
        {1234.5, "#.##0E+000", "1.235E+003"},
        {0.0, "#.##0E+000", "0.000E+000"},
        {0.01234568, "#.#####0E+000", "1.234568E-002"},
        {1e-123, "#.#####0E+000", "1.000000E-123"},
        {7.0, "00", "07"},
        {12.0, "00", "12"},
        {123.0, "00", "123"},
        {2.5, "0", "3"},
        {0.5, "", ".5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(basic::format_pattern(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

TEST(FormatPattern, AnUnknownPatternIsAProgrammingError) {
    EXPECT_THROW(basic::format_pattern(1.0, "0.0E"), std::invalid_argument);
    EXPECT_THROW(basic::format_pattern(1.0, "dd/mm/yyyy"), std::invalid_argument);
    EXPECT_THROW(basic::format_pattern(1.0, "00.00E+00"), std::invalid_argument);
}

}  // namespace
