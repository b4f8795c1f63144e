// Text on a system without any font face: the fonts still exist, with the fixed
// metrics of an 8 x 12 cell, and draw nothing. Run with a font configuration
// that knows no font folder.
#include <gtest/gtest.h>

#include "platform/win/winplat.h"

using namespace win;

TEST(FontsWithoutFaces, HaveAnEightByTwelveCellAndDrawNothing) {
    for (HFONT font : {GetStockObject(OEM_FIXED_FONT), GetStockObject(SYSTEM_FONT), create_font({"serif", 30})}) {
        ASSERT_NE(font, 0u);
        EXPECT_TRUE(font_source(font).file.empty());
        TEXTMETRICA m{};
        ASSERT_EQ(font_metrics(font, &m), TRUE);
        EXPECT_EQ(m.tmHeight, 12);
        EXPECT_EQ(m.tmAveCharWidth, 8);
        EXPECT_EQ(m.tmExternalLeading, 0);
        const Glyph* g = font_glyph(font, 'A');
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->bits, nullptr);
        EXPECT_EQ(g->advance, 8);
        EXPECT_EQ(text_width(font, "Abc", 3), 24);
    }
}
