#include "platform/basic/text_trim.h"

#include <gtest/gtest.h>

namespace {

TEST(TrimBlanks, RemovesOnlyOuterBlanks) {
    struct Case {
        std::string_view text, trimmed;
    };
    const Case cases[] = {
        {"  NAPHTHALENE         ", "NAPHTHALENE"},
        {"1,2 DICHLORO", "1,2 DICHLORO"},  // inner blanks stay
        {"     ", ""},
        {"", ""},
        {"\tx \n", "\tx \n"},  // blanks only, as the runtime's Trim
    };
    for (const Case& c : cases) EXPECT_EQ(basic::trim_blanks(c.text), c.trimmed) << '"' << c.text << '"';
}

}  // namespace
