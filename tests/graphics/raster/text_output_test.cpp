// Text in platform fonts: glyph pixels against FreeType's own rendering of the
// same face at the same size, the print position with justification and its
// clamp, the text cell, the line count and the font choice.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "graphics/raster/text_font.h"
#include "platform/win/font_service.h"
#include "tests/graphics/drawing_kit.h"

using drawing::exactly_changed;
using drawing::Picture;
using drawing::PixelSet;
using drawing::shifted;
using drawing::snapshot;
using tl::tl_state;

namespace {

// FreeType's own layout of a string at (x, top): its monochrome glyphs one after
// another on the baseline, each pen step the glyph's rounded advance.
struct Rendered {
    PixelSet pixels;
    int width = 0;
};

Rendered freetype_layout(win::HFONT font, const std::u32string& text, int x, int top) {
    Rendered out;
    const win::FontSource source = win::font_source(font);
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Face(library, source.file.c_str(), source.index, &face), 0) << source.file;
    FT_Size_RequestRec size{FT_SIZE_REQUEST_TYPE_REAL_DIM, 0, source.height * 64, 0, 0};
    EXPECT_EQ(FT_Request_Size(face, &size), 0);
    const int baseline = top + static_cast<int>(face->size->metrics.ascender >> 6);
    int pen = x;
    for (char32_t c : text) {
        EXPECT_EQ(FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
        const FT_Bitmap& b = face->glyph->bitmap;
        for (unsigned r = 0; r < b.rows; ++r)
            for (unsigned col = 0; col < b.width; ++col)
                if (b.buffer[r * b.pitch + col / 8] & (0x80 >> (col % 8)))
                    out.pixels.insert({pen + face->glyph->bitmap_left + static_cast<int>(col),
                                       baseline - face->glyph->bitmap_top + static_cast<int>(r)});
        pen += static_cast<int>((face->glyph->advance.x + 32) >> 6);
    }
    out.width = pen - x;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return out;
}

}  // namespace

class Text : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        if (win::font_source(tl_state.font).file.empty()) GTEST_SKIP() << "no monospace font is installed";
    }
};

TEST_F(Text, GlyphsAreFreeTypesRenderingOfWindows1252AtEveryDepth) {
    // "A", "g" (below the baseline), e-acute and the euro sign of the code page.
    const char text[] = "Ag\xE9\x80";
    const std::u32string unicode = U"Ag\u00E9\u20AC";
    const struct {
        int depth;
        int32_t colour;
        uint32_t stored;
    } cases[] = {{8, 0x2A, 0x2A}, {16, 0xF81F, 0xF81F}, {24, 0x123456, 0x123456}, {32, 0x7F123456, 0x123456}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        start(32);
        open(c.depth, 64, 32, c.colour);
        tl::op_move(5, 25);
        const Picture before = snapshot();
        tl::op_print(text, 4);
        const Rendered expected = freetype_layout(tl_state.font, unicode, 5, 25 - tl_state.char_height);
        EXPECT_TRUE(exactly_changed(before, expected.pixels));
        // At 32 bits the fourth byte stays 0, as text from the platform leaves it.
        EXPECT_TRUE(drawing::all_changed_are(before, c.stored));
        EXPECT_EQ(tl_state.xpos, 5 + expected.width);
        EXPECT_EQ(tl_state.ypos, 25 - tl_state.char_height);
    }
}

TEST_F(Text, JustificationMovesTheTextAndTheCursor) {
    open(8, 200, 60, 3);
    const std::string text = "Wage";
    tl::op_move(0, 40);
    const Picture blank = snapshot();
    tl::op_print(text.data(), 4);
    const PixelSet plain = drawing::changed(blank, snapshot());
    const int cx = tl_state.xpos;
    const int ch = tl_state.char_height, lead = tl_state.char_leading;
    ASSERT_GT(cx, 0);
    const struct {
        int jx, jy;
        int dx, dy;  // of the text against left / no vertical shift
    } cases[] = {
        {-1, -1, 0, 0},
        {0, -1, -(cx / 2), 0},
        {1, -1, -cx, 0},
        {2, -1, -(cx * 3 / 2), 0},
        {-1, 0, 0, (ch - lead) / 2},
        {-1, 1, 0, ch - lead},
        {0, 1, -(cx / 2), ch - lead},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.jx << "," << c.jy);
        start(32);
        open(8, 200, 60, 3);
        tl::op_justify(c.jx, c.jy);
        tl::op_move(100, 30);
        const Picture before = snapshot();
        tl::op_print(text.data(), 4);
        EXPECT_TRUE(exactly_changed(before, shifted(plain, 100 + c.dx, c.dy - 10)));
        EXPECT_EQ(tl_state.xpos, 100 + c.dx + cx);
        EXPECT_EQ(tl_state.ypos, 30 + c.dy - ch);
    }
}

TEST_F(Text, PrintStopsTheCursorAtTheBufferWidthAndWritesOnlyInside) {
    drawing::GuardedMemory memory(24, 40, 20);
    ASSERT_EQ(tl::op_vbopen(memory.slot()), 0);
    tl::op_setcolor(0xFFFFFF);
    tl::op_setclip(10, 12, 5, 6);  // text is cut to the buffer, not to the clip
    tl::op_move(-3, 22);
    const Picture before = snapshot();
    const char text[] = "MMMMMMMMMMMMMMMMMMMM";
    tl::op_print(text, 20);
    EXPECT_EQ(tl_state.xpos, 40);
    const PixelSet drawn = drawing::changed(before, snapshot());
    EXPECT_FALSE(drawn.empty());
    bool outside_clip = false;
    for (const auto& [x, y] : drawn) outside_clip |= x < 10 || x > 12 || y < 5 || y > 6;
    EXPECT_TRUE(outside_clip);
    EXPECT_TRUE(memory.guards_intact());
    // Far outside the buffer nothing is drawn and nothing breaks.
    tl::op_move(1 << 30, -(1 << 30));
    tl::op_print(text, 20);
    tl::op_text(text, 20);
    EXPECT_TRUE(memory.guards_intact());
}

TEST_F(Text, TextGoesToTheTextCursorsCellAndLeavesTheCursors) {
    open(16, 120, 80, 0x07E0);
    const Picture blank = snapshot();
    tl::op_locate(2, 3);
    tl::op_move(7, 9);
    tl::op_text("x1", 2);
    const PixelSet at_cell = drawing::changed(blank, snapshot());
    EXPECT_EQ(tl_state.xpos, 7);
    EXPECT_EQ(tl_state.ypos, 9);
    int32_t row = 0, column = 0;
    tl::op_where(&row, &column);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 3);

    // The same text printed with the cell's bottom-left corner at the cursor.
    start(32);
    open(16, 120, 80, 0x07E0);
    tl::op_move(3 * tl_state.char_width, 3 * tl_state.char_height);
    const Picture before = snapshot();
    tl::op_print("x1", 2);
    EXPECT_TRUE(exactly_changed(before, at_cell));
    EXPECT_EQ(tl::op_xconvert(3), 3 * tl_state.char_width);
    EXPECT_EQ(tl::op_yalpha(3 * tl_state.char_height + 1), 3);
}

TEST_F(Text, FontsMetricsLinesAndJustificationBytes) {
    // Start-up takes the fixed OEM font; its metrics come from the face.
    win::TEXTMETRICA m{};
    ASSERT_TRUE(win::font_metrics(win::GetStockObject(win::OEM_FIXED_FONT), &m));
    EXPECT_EQ(tl_state.char_height, m.tmHeight + m.tmExternalLeading);
    EXPECT_EQ(tl_state.char_width, m.tmAveCharWidth);
    open(8, 64, 480, 1);
    EXPECT_EQ(tl::op_getlines(), 480 / tl_state.char_height);

    // A caller's font: larger, and its glyphs are its own.
    const win::HFONT big = win::create_font({"DejaVu Serif", 40, 700, false});
    ASSERT_NE(big, 0u);
    EXPECT_EQ(tl::op_logfont(big), 0);
    EXPECT_EQ(tl_state.font, big);
    ASSERT_TRUE(win::font_metrics(big, &m));
    EXPECT_GE(m.tmHeight, 40);
    EXPECT_EQ(tl_state.char_height, m.tmHeight + m.tmExternalLeading);
    EXPECT_EQ(tl::op_getlines(), 480 / tl_state.char_height);
    tl::op_move(0, 100);
    const Picture before = snapshot();
    tl::op_print("W", 1);
    const Rendered expected = freetype_layout(big, U"W", 0, 100 - tl_state.char_height);
    EXPECT_TRUE(exactly_changed(before, expected.pixels));

    // A stock number that is no font: nothing drawn, the 8 x 12 cell.
    EXPECT_EQ(tl::op_fontload(win::DEFAULT_PALETTE), 0);
    EXPECT_EQ(tl_state.char_width, 8);
    EXPECT_EQ(tl_state.char_height, 12);
    const Picture unchanged = snapshot();
    tl::op_move(0, 50);
    tl::op_print("W", 1);
    EXPECT_TRUE(exactly_changed(unchanged, {}));
    EXPECT_EQ(tl_state.xpos, 0);
    EXPECT_EQ(tl::op_fontload(win::SYSTEM_FONT), 0);
    EXPECT_EQ(tl_state.font, win::GetStockObject(win::SYSTEM_FONT));
    tl::op_vbclose();
    EXPECT_EQ(win::DeleteObject(big), win::TRUE);

    // Justification keeps the low bytes and gives them back sign-extended.
    tl::op_justify(0x1FF, 0x80);
    EXPECT_EQ(tl::op_getxjust(), -1);
    EXPECT_EQ(tl::op_getyjust(), -128);
    tl_state.char_height = 0;
    EXPECT_EQ(tl::op_getlines(), 0);
}

TEST_F(Text, WithoutABufferPrintOnlyMovesTheCursor) {
    tl::op_move(10, 50);
    tl::op_print("ab", 2);
    EXPECT_EQ(tl_state.ypos, 50 - tl_state.char_height);
    EXPECT_EQ(tl_state.xpos, 0);  // clamped to the width of no buffer
    tl::op_move(10, 50);
    tl::op_print("ab", -1);
    tl::op_print(nullptr, 2);
    EXPECT_EQ(tl_state.ypos, 50 - 2 * tl_state.char_height);
}
