#include "platform/basic/number_parse.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/basic/format_value.h"
#include "platform/basic/input_file.h"
#include "platform/basic/number_text.h"

namespace {

TEST(NumberParse, NumbersAndTheirErrors) {
    const struct {
        const char* text;
        int error;  // 0: parses to value
        double value;
    } cases[] = {
        {"5", 0, 5},
        {"  -2.5  ", 0, -2.5},
        {"+.5", 0, 0.5},
        {"5.", 0, 5},
        {"1E-05", 0, 1e-5},
        {"1.5e+15", 0, 1.5e15},
        {"2D3", 0, 2000},
        {"\t7\t", 0, 7},
        {"-0", 0, 0},
        {"1E-400", 0, 0},
        {"0.000000000000000000000000000000000000000000000000001", 0, 1e-51},
        {"1E400", 6, 0},
        {"-1E309", 6, 0},
        {"", 13, 0},
        {"   ", 13, 0},
        {"abc", 13, 0},
        {"1,5", 13, 0},
        {"1.2.3", 13, 0},
        {"1e", 13, 0},
        {"1e+", 13, 0},
        {".", 13, 0},
        {"-", 13, 0},
        {"inf", 13, 0},
        {"nan", 13, 0},
        {"0x10", 13, 0},
        {"1 2", 13, 0},
        {"12abc", 13, 0},
    };
    for (const auto& c : cases) {
        const basic::Result<double> r = basic::parse_number(c.text);
        EXPECT_EQ(r.number(), c.error) << '"' << c.text << '"';
        if (c.error == 0 && r.ok()) {
            EXPECT_DOUBLE_EQ(r.value(), c.value) << '"' << c.text << '"';
        }
    }
}

TEST(NumberParse, SixteenBitConversionRoundsHalfToEven) {
    const struct {
        double value;
        int error;
        int result;
    } cases[] = {
        {2.5, 0, 2},           {3.5, 0, 4},           {-2.5, 0, -2},       {-3.5, 0, -4},   {2.4999, 0, 2},
        {2.5001, 0, 3},        {32767.0, 0, 32767},   {32767.4, 0, 32767}, {32767.5, 6, 0},  // rounds to 32768
        {-32768.0, 0, -32768}, {-32768.5, 0, -32768}, {-32768.6, 6, 0},    {1e10, 6, 0},    {std::nan(""), 6, 0},
    };
    for (const auto& c : cases) {
        const basic::Result<int16_t> r = basic::to_int16(c.value);
        EXPECT_EQ(r.number(), c.error) << c.value;
        if (c.error == 0 && r.ok()) {
            EXPECT_EQ(r.value(), c.result) << c.value;
        }
    }
    EXPECT_EQ(basic::parse_int16("40000").number(), basic::kOverflow);
    EXPECT_EQ(basic::parse_int16("x").number(), basic::kTypeMismatch);
    EXPECT_EQ(basic::parse_int16(" 6.5 ").value(), 6);
    EXPECT_EQ(basic::to_int32(2147483647.4).value(), 2147483647);
    EXPECT_EQ(basic::to_int32(2147483647.5).number(), basic::kOverflow);
}

// Qt sets the C library's locale from the environment; a locale with a
// decimal comma must change nothing.
TEST(NumberParse, ConversionsIgnoreTheProcessLocale) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sedtrace_locale_test";
    std::filesystem::create_directories(dir);
    const std::string command = "localedef -i de_DE -f UTF-8 " + (dir / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "cannot build a de_DE locale here";
    setenv("LOCPATH", dir.c_str(), 1);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE locale not available";
    ASSERT_EQ(std::strtod("1,5", nullptr), 1.5) << "the locale should use a decimal comma";

    EXPECT_EQ(basic::parse_number("1.5").value(), 1.5);
    EXPECT_EQ(basic::parse_number("1,5").number(), basic::kTypeMismatch);
    EXPECT_EQ(basic::number_text(1234.5), "1234.5");
    EXPECT_EQ(basic::FormatValue(0.25, 6, 2), "  0.25");
    basic::InputFile in = basic::InputFile::from_text("2.5,3.75\r\n");
    EXPECT_EQ(in.input_number(), 2.5);
    EXPECT_EQ(in.input_number(), 3.75);

    std::setlocale(LC_ALL, "C");
    std::filesystem::remove_all(dir);
}

}  // namespace
