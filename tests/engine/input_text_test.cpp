#include <gtest/gtest.h>

#include <optional>

#include "engine/input_text.h"

namespace sdv {
namespace {

struct NumberCase {
    const char* text;
    std::optional<double> expected;
};

TEST(InputText, ParsesNumbersInEveryFormTheProgramWrites) {
    const NumberCase cases[] = {
        {" 3000000", 3000000.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {" 6E-04", 6e-4},
        {"1.5E+20", 1.5e20},
        {"+3", 3.0},
        {"7.7E-06 ", 7.7e-6},
        {"\t12\t", 12.0},
        {"1.", 1.0},
        {"1E-400", 0.0},             // underflow reads as zero
        {"1.0000E-", std::nullopt},  // half of a 10-character field
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"1,5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"-inf", std::nullopt},
        {"1E+400", std::nullopt},
        {"0x10", std::nullopt},
        {"+-1", std::nullopt},
        {"1 2", std::nullopt},
        {"-", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_number(c.text), c.expected);
    }
}

TEST(InputText, WholeNumbersAcceptIntegralValuesOnly) {
    EXPECT_EQ(parse_whole_number("      10"), 10);
    EXPECT_EQ(parse_whole_number("10."), 10);
    EXPECT_EQ(parse_whole_number("1.0E+01"), 10);
    EXPECT_EQ(parse_whole_number("-3"), -3);
    EXPECT_EQ(parse_whole_number("10.5"), std::nullopt);
    EXPECT_EQ(parse_whole_number("3E+10"), std::nullopt);
    EXPECT_EQ(parse_whole_number("x"), std::nullopt);
}

TEST(InputText, FormatsLikePercentPoint9E) {
    EXPECT_EQ(format_number(115387.9122), "1.153879122E+05");
    EXPECT_EQ(format_number(0.0), "0.000000000E+00");
    EXPECT_EQ(format_number(-0.0), "0.000000000E+00");
    EXPECT_EQ(format_number(-2.5e-7), "-2.500000000E-07");
    EXPECT_EQ(format_number(1e100), "1.000000000E+100");
}

TEST(InputText, SplitsLinesWithEitherEnding) {
    const auto lines = split_lines("a\r\nb\n\r\nc");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1], "b");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "c");
    EXPECT_EQ(split_lines("a\r\n").size(), 1u);
    EXPECT_TRUE(split_lines("").empty());

    const auto items = split_items(" 1.5,  2\t,3 ");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2], "3");
}

}  // namespace
}  // namespace sdv
