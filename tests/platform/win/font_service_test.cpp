// The font service: stock fonts on monospace and sans-serif faces, a caller's
// own fonts, Windows-1252 text bytes, glyphs kept with their font.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>

#include "platform/win/winplat.h"

using namespace win;

namespace {

bool have_faces() { return !font_source(GetStockObject(OEM_FIXED_FONT)).file.empty(); }

}  // namespace

TEST(FontService, StockFontsAreFixedOrProportionalAtTheirSizes) {
    if (!have_faces()) GTEST_SKIP() << "no fonts are installed";
    const struct {
        int stock;
        int height;
        bool fixed;
    } cases[] = {{OEM_FIXED_FONT, 12, true},   {ANSI_FIXED_FONT, 13, true}, {SYSTEM_FIXED_FONT, 15, true},
                 {ANSI_VAR_FONT, 13, false},   {SYSTEM_FONT, 16, false},    {DEVICE_DEFAULT_FONT, 16, false},
                 {DEFAULT_GUI_FONT, 13, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stock);
        const HFONT font = GetStockObject(c.stock);
        ASSERT_NE(font, 0u);
        EXPECT_EQ(font_source(font).height, c.height);
        TEXTMETRICA m{};
        ASSERT_EQ(font_metrics(font, &m), TRUE);
        EXPECT_EQ(m.tmHeight, m.tmAscent + m.tmDescent);
        EXPECT_NEAR(m.tmHeight, c.height, 1);
        EXPECT_GT(m.tmAveCharWidth, 0);
        const int narrow = font_glyph(font, 'i')->advance, wide = font_glyph(font, 'W')->advance;
        EXPECT_EQ(narrow == wide, c.fixed) << narrow << " " << wide;
        if (c.fixed) {
            EXPECT_EQ(m.tmAveCharWidth, narrow);
        }
        EXPECT_EQ(text_width(font, "iW", 2), narrow + wide);
        // Stock fonts survive deletion.
        EXPECT_EQ(DeleteObject(font), TRUE);
        EXPECT_EQ(font_glyph(font, 'i')->advance, narrow);
    }
    EXPECT_EQ(GetStockObject(SYSTEM_FONT), GetStockObject(SYSTEM_FONT));
}

TEST(FontService, CallersFontsHaveTheirSizeWeightAndGlyphs) {
    if (!have_faces()) GTEST_SKIP() << "no fonts are installed";
    const HFONT regular = create_font({"sans-serif", 30, 400, false});
    const HFONT bold = create_font({"sans-serif", 30, 700, false});
    const HFONT em = create_font({"sans-serif", -30, 400, false});
    ASSERT_NE(regular, 0u);
    TEXTMETRICA r{}, b{}, e{};
    ASSERT_EQ(font_metrics(regular, &r), TRUE);
    ASSERT_EQ(font_metrics(bold, &b), TRUE);
    ASSERT_EQ(font_metrics(em, &e), TRUE);
    EXPECT_NEAR(r.tmHeight, 30, 1);
    EXPECT_EQ(r.tmWeight, 400);
    EXPECT_EQ(b.tmWeight, 700);
    // A negative height is the character height, so the cell is taller.
    EXPECT_GT(e.tmHeight, r.tmHeight);
    EXPECT_EQ(e.tmHeight - e.tmInternalLeading, 30);
    // Bold strokes cover more pixels.
    auto ink = [](const Glyph* g) {
        int n = 0;
        for (int i = 0; i < g->rows * g->pitch; ++i) n += __builtin_popcount(g->bits[i]);
        return n;
    };
    EXPECT_GT(ink(font_glyph(bold, 'H')), ink(font_glyph(regular, 'H')));
    // A glyph stays where it is while its font lives; a deleted font has none.
    const Glyph* h = font_glyph(regular, 'H');
    EXPECT_EQ(font_glyph(regular, 'H'), h);
    EXPECT_GT(h->rows, 0);
    EXPECT_GE(h->pitch * 8, h->width);
    EXPECT_EQ(h->top + h->rows, r.tmAscent);  // 'H' stands on the baseline
    for (HFONT f : {regular, bold, em}) EXPECT_EQ(DeleteObject(f), TRUE);
    EXPECT_EQ(font_glyph(regular, 'H'), nullptr);
    EXPECT_EQ(font_metrics(regular, &r), FALSE);
    EXPECT_EQ(text_width(regular, "H", 1), 0);
    EXPECT_EQ(font_glyph(GetStockObject(DEFAULT_PALETTE), 'H'), nullptr);
}

TEST(FontService, TextBytesAreWindows1252) {
    // Against the C library's own code-page table; bytes it leaves undefined stand for themselves.
    iconv_t cd = iconv_open("UTF-32LE", "CP1252");
    if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "the C library has no CP1252 converter";
    for (int byte = 0; byte < 256; ++byte) {
        char in = static_cast<char>(byte);
        uint32_t out = 0;
        char* in_at = &in;
        char* out_at = reinterpret_cast<char*>(&out);
        size_t in_left = 1, out_left = 4;
        const bool defined = iconv(cd, &in_at, &in_left, &out_at, &out_left) != static_cast<size_t>(-1);
        EXPECT_EQ(cp1252_to_unicode(static_cast<uint8_t>(byte)), defined ? out : static_cast<uint32_t>(byte))
            << "byte " << byte;
    }
    iconv_close(cd);
}
