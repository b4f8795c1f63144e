#include "platform/basic/pattern_match.h"

#include <gtest/gtest.h>

namespace {

TEST(PatternMatch, Table) {
    const struct {
        const char* text;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"lake.sdv", "*.sdv", true},
        {"LAKE.SDV", "*.sdv", true},  // letter case is ignored
        {"lake.sdvx", "*.sdv", false},
        {"", "*", true},
        {"", "", true},
        {"a", "", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"a1c", "a#c", true},
        {"abc", "a#c", false},
        {"b", "[a-c]", true},
        {"B", "[a-c]", true},
        {"d", "[a-c]", false},
        {"d", "[!a-c]", true},
        {"b", "[!a-c]", false},
        {"x", "[xyz]", true},
        {"*", "[*]", true},    // special characters stand for themselves in a list
        {"ab", "a[]b", true},  // an empty list takes no character
        {"mod7", "mod#", true},
        {"sen123", "sen*", true},
        {"aXbXc", "*X*X*", true},
        {"aXb", "*X*X*", false},
        // Malformed patterns match nothing and never throw.
        {"a", "[a", false},
        {"[a", "[a", false},
        {"b", "[c-a]", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(basic::matches_pattern(c.text, c.pattern), c.matches) << c.text << " like " << c.pattern;
}

TEST(PatternMatch, ManyStarsStayFast) {
    const std::string text(2000, 'a');
    EXPECT_FALSE(basic::matches_pattern(text, std::string(50, '*') + "b"));
    EXPECT_TRUE(basic::matches_pattern(text + "b", std::string(50, '*') + "b"));
}

}  // namespace
