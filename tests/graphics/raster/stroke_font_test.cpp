// Vector characters: string widths with their escapes, the size, ratio and angle
// setters, drawing against a stored picture and against the line drawer, and the
// stroke table against the Hershey fonts it was converted from.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "graphics/raster/stroke_font.h"
#include "tests/graphics/drawing_kit.h"
#include "tests/support/external_program.h"

using drawing::changed;
using drawing::exactly_changed;
using drawing::Picture;
using drawing::PixelSet;
using drawing::shifted;
using drawing::snapshot;
using tl::tl_state;

class StrokeText : public DrawingTest {
protected:
    // A buffer whose world units are its pixels (x 0..w-1, y 0..h-1 upward).
    void open_square(int width, int height, int32_t colour = 15) {
        win::DeleteObject(tl::op_defpal());  // the default colours, for pictures
        open(8, width, height, colour);
        tl::op_setworld(0, width - 1, 0, height - 1);
    }
    // The pixels a string draws from (x, y) in a fresh buffer of the same size.
    PixelSet pixels_of(const std::string& text, int32_t x, int32_t y, int32_t justification = -1) {
        const int w = tl_state.width, h = tl_state.height;
        const double size = tl_state.char_size, ratio = tl_state.char_ratio, angle = tl_state.char_angle;
        start(32);
        open_square(w, h);
        tl_state.char_size = size, tl_state.char_ratio = ratio, tl_state.char_angle = angle;
        tl::op_move(x, y);
        const Picture before = snapshot();
        tl::op_swchar(text.data(), static_cast<int32_t>(text.size()), justification);
        const PixelSet drawn = changed(before, snapshot());
        tl::op_erase();  // a clean buffer for what the caller draws next
        return drawn;
    }
};

TEST_F(StrokeText, WidthsWithEscapes) {
    open_square(640, 480);
    tl::op_setsizew(21.0);  // one font unit a pixel
    const struct {
        const char* text;
        double width;
    } cases[] = {
        {"", 0},          {"A", 18},         {"AA", 36}, {" ", 16},      {"_A_", 18},      {"\\vA", 9},
        {"\\^A\\vA", 18}, {"A\x01\x1F", 18}, {"\\", 0},  {"\\A\\A", 36}, {"\xE0\xFF", 32},  // past the table: the blank's width
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(tl::op_swlength(c.text, static_cast<int32_t>(std::strlen(c.text))), c.width);
    }
    EXPECT_EQ(tl::op_swlength("A", 0), 0.0);
    EXPECT_EQ(tl::op_swlength(nullptr, 5), 0.0);
    // The ratio and a world twice as wide as it is high stretch horizontally.
    tl::op_setratio(2.0);
    EXPECT_DOUBLE_EQ(tl::op_swlength("A", 1), 36);
    tl::op_setratio(1.0);
    tl::op_setworld(0, 2 * 639, 0, 479);
    EXPECT_DOUBLE_EQ(tl::op_swlength("A", 1), 36);
    // The alternate set has widths of its own (pi is narrower than p's neighbourhood of 'A').
    EXPECT_NE(tl::op_swlength("\\p", 2), tl::op_swlength("p", 1));
}

TEST_F(StrokeText, SettersKeepTheirLimits) {
    open_square(640, 480);
    EXPECT_EQ(tl_state.char_size, 1.0);  // the load values
    EXPECT_EQ(tl_state.char_ratio, 1.0);
    EXPECT_EQ(tl::op_setsize(0), 0);
    EXPECT_EQ(tl::op_setratio(-1), 0);
    EXPECT_EQ(tl::op_setsizew(-2), 0);
    EXPECT_EQ(tl_state.char_size, 1.0);
    EXPECT_EQ(tl_state.char_ratio, 1.0);
    EXPECT_EQ(tl::op_setsize(24), 24);
    EXPECT_DOUBLE_EQ(tl_state.char_size, 24.0);
    tl::op_setworld(0, 1, 0, 4.79);
    tl::op_setsize(10);
    EXPECT_DOUBLE_EQ(tl_state.char_size, 0.1);
    EXPECT_EQ(tl::op_setangle(90), 0);
    EXPECT_DOUBLE_EQ(tl_state.char_angle, 90 * 3.14159 / 180);
    // A buffer of one row has no scale to take a pixel size from.
    start(32);
    open(8, 8, 1, 1);
    tl::op_setsize(5);
    EXPECT_EQ(tl_state.char_size, 1.0);
}

TEST_F(StrokeText, AStringLooksAsStored) {
    if (!drawing::png_supported()) GTEST_SKIP() << "built without PNG reading";
    open_square(320, 120, 25);
    tl::op_setsizew(17);
    tl::op_move(6, 34);
    const char line[] = "Hershey \\abgp\\ x\\^2 y\\v0 _Tx_";
    tl::op_swchar(line, sizeof line - 1, -1);
    tl::op_setcolor(22);
    tl::op_setsizew(16);
    tl::op_setratio(1.5);
    tl::op_setangle(12);
    tl::op_move(160, 96);
    tl::op_swchar("#&@{|}~ 0.5", 11, 0);
    EXPECT_TRUE(drawing::matches_png(SEDTRACE_TEST_DATA_DIR "/graphics/stroke_text.png"));
}

TEST_F(StrokeText, EscapesJustificationAndAngle) {
    open_square(200, 200);
    tl::op_setsizew(42);  // two font units a pixel
    const PixelSet a = pixels_of("A", 20, 80);
    ASSERT_FALSE(a.empty());
    // A lowered character: half size, half the size lower, from the same place.
    tl::op_setsizew(21);
    const PixelSet half = pixels_of("A", 20, 80 + 21);
    tl::op_setsizew(42);
    EXPECT_EQ(pixels_of("\\vA", 20, 80), half);
    EXPECT_EQ(pixels_of("\\^A", 20, 80), shifted(half, 0, -42));
    // A centred string is half its width left of the cursor, a right-justified one all of it.
    EXPECT_EQ(pixels_of("A", 20 + 18, 80, 0), a);
    EXPECT_EQ(pixels_of("A", 20 + 36, 80, 1), a);
    tl::op_move(56, 80);
    tl::op_swchar("A", 1, 1);
    EXPECT_EQ(tl_state.xpos, 56);
    EXPECT_EQ(tl_state.ypos, 80);
    tl::op_swchar("AA", 2, -1);
    EXPECT_EQ(tl_state.xpos, 56 + 72);
    EXPECT_EQ(tl_state.ypos, 80);

    // At 90 degrees the string runs upward from the cursor.
    tl::op_setangle(90);
    const PixelSet up = pixels_of("AA", 100, 90);
    EXPECT_EQ(tl_state.ypos, 90 - 72);
    EXPECT_EQ(tl_state.xpos, 100);
    for (const auto& [x, y] : up) {
        EXPECT_LE(x, 100);
        EXPECT_GE(x, 100 - 42);
        EXPECT_LE(y, 90);
    }
}

TEST_F(StrokeText, UnderlinesRunFromTheFirstToTheSecondMark) {
    open_square(200, 100);
    tl::op_setsizew(20);
    EXPECT_TRUE(pixels_of("_", 10, 50).empty());
    const PixelSet letters = pixels_of("AB", 10, 50);
    const double width = tl::op_swlength("AB", 2);
    // The underline: a world line 0.3 of the size under the baseline.
    start(32);
    open_square(200, 100);
    tl::op_movew(10 + width, 49 - 6);
    const Picture before = snapshot();
    tl::op_draww(10, 49 - 6);
    const PixelSet line = changed(before, snapshot());
    tl::op_setsizew(20);
    EXPECT_EQ(pixels_of("_AB_", 10, 50), drawing::unite(letters, line));
    // The cursor ends on the baseline, not under it.
    EXPECT_EQ(tl_state.ypos, 50);
}

TEST_F(StrokeText, TextWithoutEscapesLeavesTheCallersString) {
    open_square(200, 100);
    tl::op_setsizew(20);
    const PixelSet blanked = pixels_of("a b_c_", 10, 50);
    // A string in read-only memory: nothing may be written into it.
    static const char kReadOnly[] = "a\\b_c_";
    tl::op_move(10, 50);
    const Picture before = snapshot();
    tl::op_swtext(const_cast<char*>(kReadOnly), 6, -1);
    EXPECT_EQ(changed(before, snapshot()), blanked);
    EXPECT_STREQ(kReadOnly, "a\\b_c_");
}

TEST_F(StrokeText, TableRowsAndTheHersheySource) {
    const int8_t* blank = tl::kStrokeGlyphs + tl::kStrokeIndex[' '];
    EXPECT_EQ(tl::kStrokeIndex[' '], 0);
    EXPECT_EQ(blank[0], -8);
    EXPECT_EQ(blank[1], 8);
    EXPECT_EQ(blank[2], 0);
    const int8_t* a = tl::kStrokeGlyphs + tl::kStrokeIndex['A'];
    const int8_t expected_a[] = {-9, 9, 8, 0, -12, -8, 9, -64, 0, 0, -12, 8, 9, -64, 0, -5, 2, 5, 2};
    EXPECT_TRUE(std::equal(std::begin(expected_a), std::end(expected_a), a));
    for (int code : {0, 31, int{'\\'}, int{'_'}, 127, '\\' + 96, '_' + 96, 127 + 96, 'J' + 96, 'v' + 96})
        EXPECT_EQ(tl::kStrokeIndex[code], 0) << code;
    for (int code = 0; code < tl::kStrokeCodes; ++code) {
        const int8_t* g = tl::kStrokeGlyphs + tl::kStrokeIndex[code];
        EXPECT_EQ(tl::kStrokeExtents[code][0], g[0]) << code;
        EXPECT_EQ(tl::kStrokeExtents[code][1], g[1]) << code;
    }

    // The committed table is what the conversion script makes of the fonts.
    const std::filesystem::path fonts = "/usr/share/hershey-fonts";
    if (!std::filesystem::exists(fonts / "rowmans.jhf") || test_support::find_program("python3").empty())
        GTEST_SKIP() << "the Hershey fonts (hershey-fonts-data) or python3 are not installed";
    const std::string root = SEDTRACE_TEST_DATA_DIR "/../..";
    const auto made =
        test_support::run_capture("python3 " + test_support::quoted(root + "/scripts/make_stroke_font.py") + " " +
                                  test_support::quoted(fonts.string()));
    ASSERT_TRUE(made);
    std::ifstream committed(root + "/graphics/raster/stroke_font_glyphs.cpp", std::ios::binary);
    std::stringstream text;
    text << committed.rdbuf();
    EXPECT_EQ(std::string(made->begin(), made->end()), text.str());
}
