#include "platform/basic/text_records.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(TextRecords, CommaRecords) {
    EXPECT_EQ(basic::record_line({"Reference", int16_t{3}, "Smith, 1990"}), "\"Reference\",3,\"Smith, 1990\"");
    EXPECT_EQ(basic::record_line({0.0, 1.5}), "0,1.5");
    EXPECT_EQ(basic::record_line({0.5, -0.25, 1e-5, int32_t{-7}}), ".5,-.25,1E-05,-7");
    EXPECT_EQ(basic::record_line({"name", int16_t{0}}), "\"name\",0");
    EXPECT_EQ(basic::record_line({""}), "\"\"");
}

TEST(TextRecords, PrintZonesOfFourteenColumns) {
    const std::string b11(11, ' ');
    const struct {
        std::string line;
        std::string expected;
    } cases[] = {
        // Header of a layer block: the count starts in column 15.
        {basic::print_zones({" 1 ", int16_t{5}}), " 1 " + b11 + " 5 "},
        {basic::print_zones({" 2 ", int16_t{-1}}), " 2 " + b11 + "-1 "},
        // Caption: the kind word in column 43 after a 34-character caption.
        {basic::print_zones({"        Z        Concentration is ", "FIXED"}),
         "        Z        Concentration is " + std::string(8, ' ') + "FIXED"},
        {basic::print_zones({"        Z        FOC is ", "VARIABLE"}),
         "        Z        FOC is " + std::string(4, ' ') + "VARIABLE"},
        // An item ending in column 14 is followed directly by the next zone.
        {basic::print_zones({"12345678901234", "x"}), "12345678901234x"},
        {basic::print_zones({"123456789012345", "x"}), "123456789012345" + std::string(13, ' ') + "x"},
        // Five result numbers: each at the next boundary, at least one blank apart.
        {basic::print_zones({0.0, 2e20 / 3.0, -0.25, 1.0 / 3.0, 12.0}),
         " 0 " + b11 + " 6.66666666666667E+19 " + std::string(6, ' ') + "-.25 " + std::string(9, ' ') +
             " .333333333333333 " + std::string(10, ' ') + " 12 "},
        {basic::print_zones({"", "x"}), std::string(14, ' ') + "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.line, c.expected);
}

}  // namespace
