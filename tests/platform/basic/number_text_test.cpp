#include "platform/basic/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct DoubleCase {
    double value;
    const char* file_form;
};

TEST(NumberText, DoublesInTheDefaultPrintedForm) {
    const DoubleCase cases[] = {
        {0.0, " 0"},
        {-0.0, " 0"},
        {0.5, " .5"},
        {-0.25, "-.25"},
        {1.0 / 3.0, " .333333333333333"},
        {-2.0 / 3.0, "-.666666666666667"},
        {1234.5, " 1234.5"},
        {0.0001, " .0001"},
        {0.00001, " 1E-05"},
        {-0.000015, "-1.5E-05"},
        {1e15, " 1E+15"},
        {1.5e15, " 1.5E+15"},
        {2e20 / 3.0, " 6.66666666666667E+19"},
        {123456789012345.0, " 123456789012345"},
        {1e100, " 1E+100"},
        {1e-300, " 1E-300"},
        {10.0, " 10"},
        {-7.0, "-7"},
        {0.1 + 0.2, " .3"},
        // Rounding to 15 digits can carry into the next power of ten.
        {999999999999999.9, " 1E+15"},
        {0.99999999999999999, " 1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(basic::file_number_text(c.value), c.file_form) << c.value;
        const std::string trimmed = c.file_form[0] == ' ' ? c.file_form + 1 : c.file_form;
        EXPECT_EQ(basic::number_text(c.value), trimmed) << c.value;
    }
}

TEST(NumberText, ExactHalfwayCasesRoundAwayFromZero) {
    // 16 significant digits ending in 5, exactly representable: a plain
    // round-to-even conversion would give ...344 and ...34.2.
    EXPECT_EQ(basic::number_text(123456789012344.5), "123456789012345");
    EXPECT_EQ(basic::number_text(-123456789012344.5), "-123456789012345");
    EXPECT_EQ(basic::number_text(12345678901234.25), "12345678901234.3");
    // Close to a halfway case but below it: rounds down.
    EXPECT_EQ(basic::number_text(12345678901234.249), "12345678901234.2");
}

TEST(NumberText, SinglesUseSevenDigits) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, ".1"},        {1.0f / 3.0f, ".3333333"}, {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"},
        {0.00001f, "1E-05"}, {-2.5f, "-2.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(basic::number_text(c.value), c.text) << c.value;
    EXPECT_EQ(basic::file_number_text(0.5f), " .5");
}

TEST(NumberText, WholeNumbersPrintAsDigits) {
    EXPECT_EQ(basic::file_number_text(int16_t{0}), " 0");
    EXPECT_EQ(basic::file_number_text(int16_t{-32768}), "-32768");
    EXPECT_EQ(basic::file_number_text(int32_t{2147483647}), " 2147483647");
    EXPECT_EQ(basic::number_text(int32_t{-5}), "-5");
    EXPECT_EQ(basic::number_text(uint8_t{255}), "255");
}

}  // namespace
