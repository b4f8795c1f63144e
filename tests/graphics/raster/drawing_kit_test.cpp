// The drawing tests' own assertion: it names the wrong pixels and leaves a picture.
#include <filesystem>

#include "tests/graphics/drawing_kit.h"

class DrawingKit : public DrawingTest {};

TEST_F(DrawingKit, FailingAssertionNamesThePixelsAndLeavesAPicture) {
    open(24, 8, 4, 0xFF0000);
    const drawing::Picture before = drawing::snapshot();
    tl::op_point(2, 1);
    tl::op_point(3, 1);
    const testing::AssertionResult result = drawing::exactly_changed(before, {{2, 1}, {5, 0}});
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("not drawn: (5,0)"), std::string::npos) << message;
    EXPECT_NE(message.find("drawn but not expected: (3,1)"), std::string::npos) << message;
    const size_t at = message.find("picture: ");
#if defined(SEDTRACE_HAVE_PNG)
    ASSERT_NE(at, std::string::npos) << message;
    const std::filesystem::path png = message.substr(at + 9);
    ASSERT_TRUE(std::filesystem::exists(png)) << png;
    EXPECT_GT(std::filesystem::file_size(png), 8u);
    std::filesystem::remove(png);
#else
    EXPECT_EQ(at, std::string::npos);
#endif
    EXPECT_TRUE(drawing::exactly_changed(before, {{2, 1}, {3, 1}}));
    EXPECT_TRUE(drawing::all_changed_are(before, 0xFF0000));
}
