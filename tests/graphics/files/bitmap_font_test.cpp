// Bitmap fonts from hand-made font images: loading and defining, the drop, print
// with justification, kerning and escapes, the 257th font, unloading, and glyphs
// that claim more than their cells hold.
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/files/bitmap_font.h"
#include "graphics/raster/conversions.h"
#include "tests/graphics/drawing_kit.h"
#include "tests/support/temp_dir.h"

using drawing::art;
using drawing::exactly_changed;
using drawing::Picture;
using drawing::PixelSet;
using drawing::snapshot;
using tl::tl_state;

namespace {

// A font image as a file holds it: the header word (row bytes of a cell | 0x80
// for 256 characters, rows of a cell), then the widths, heights and cells of
// the 96 characters 32..127, or four such blocks of 64 for 256 characters.
class FontImage {
public:
    FontImage(int cell_rowbytes, int cell_rows, bool wide = false)
        : m_count(wide ? 256 : 96), m_cell(cell_rowbytes * cell_rows), m_wide(wide) {
        m_widths.assign(m_count, 0);
        m_heights.assign(m_count, 0);
        m_cells.assign(static_cast<size_t>(m_count) * m_cell, 0);
        m_header = static_cast<uint16_t>((cell_rowbytes | (wide ? 0x80 : 0)) | cell_rows << 8);
    }
    // A glyph from rows of '#' and '.', top row first (width = the longest row).
    FontImage& glyph(int code, std::initializer_list<const char*> rows, int width = -1) {
        const int i = m_wide ? code : code - 32;
        int w = 0, r = 0;
        for (const char* row : rows) w = std::max<int>(w, static_cast<int>(std::string(row).size()));
        m_widths[i] = static_cast<uint8_t>(width >= 0 ? width : w);
        m_heights[i] = static_cast<uint8_t>(rows.size());
        const int rowbytes = (m_widths[i] + 7) / 8;
        for (const char* row : rows) {
            for (int c = 0; row[c]; ++c)
                if (row[c] == '#' && static_cast<size_t>(r * rowbytes + c / 8) < static_cast<size_t>(m_cell))
                    m_cells[static_cast<size_t>(i) * m_cell + r * rowbytes + c / 8] |= 0x80 >> (c % 8);
            ++r;
        }
        return *this;
    }
    FontImage& size(int code, int width, int height) {
        const int i = m_wide ? code : code - 32;
        m_widths[i] = static_cast<uint8_t>(width);
        m_heights[i] = static_cast<uint8_t>(height);
        return *this;
    }
    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out = {static_cast<uint8_t>(m_header), static_cast<uint8_t>(m_header >> 8)};
        const int blocks = m_wide ? 4 : 1, per = m_count / blocks;
        for (int k = 0; k < blocks; ++k) {
            out.insert(out.end(), m_widths.begin() + k * per, m_widths.begin() + (k + 1) * per);
            out.insert(out.end(), m_heights.begin() + k * per, m_heights.begin() + (k + 1) * per);
            out.insert(out.end(), m_cells.begin() + static_cast<ptrdiff_t>(k) * per * m_cell,
                       m_cells.begin() + static_cast<ptrdiff_t>(k + 1) * per * m_cell);
        }
        return out;
    }
    std::string write(const test_support::TempDir& dir, const std::string& name) const {
        const std::string path = dir.file(name);
        const std::vector<uint8_t> b = bytes();
        test_support::write_bytes(path, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
        return path;
    }

private:
    int m_count, m_cell;
    bool m_wide;
    uint16_t m_header = 0;
    std::vector<uint8_t> m_widths, m_heights, m_cells;
};

// Glyphs 5 wide and 7 high in cells of 1 x 8 bytes; 'A' and 'B' stand on two
// blank rows, so the font's drop is 2.
FontImage small_font() {
    FontImage f(1, 8);
    f.glyph('A', {".##..", "#..#.", "####.", "#..#.", "#..#.", ".....", "....."});
    f.glyph('B', {"###..", "#..#.", "###..", "#..#.", "###..", ".....", "....."});
    f.glyph('g', {".....", ".###.", "#..#.", ".###.", "...#.", "..#..", "....."});
    f.glyph(' ', {"...", "...", "...", "...", "...", "...", "..."});
    return f;
}

const PixelSet kA = art({".##..", "#..#.", "####.", "#..#.", "#..#."});
const PixelSet kB = art({"###..", "#..#.", "###..", "#..#.", "###.."});

// A glyph's pixels with its top-left corner at (x, top).
PixelSet at(const PixelSet& glyph, int x, int top) { return drawing::shifted(glyph, x, top); }

}  // namespace

class BitmapFont : public DrawingTest {
protected:
    void TearDown() override {
        tl::op_Funload(-1);
        tl::op_Fkerning(0);
        tl::op_Fjustify(-1, -1);
        tl::op_Funder(2);
        DrawingTest::TearDown();
    }
    // A fresh library (which also forgets every font) with the small font current.
    void restart_with_small_font() {
        start(32);
        const std::vector<uint8_t> image = small_font().bytes();
        ASSERT_EQ(tl::load_bitmap_font(image.data(), image.size()), 1);
    }
    test_support::TempDir m_dir;
};

TEST_F(BitmapFont, LoadsAFileAndMeasuresWithKerning) {
    const std::string path = small_font().write(m_dir, "small.fnt");
    EXPECT_EQ(tl::op_Fload(path.c_str()), 1);
    EXPECT_EQ(tl::op_Fhandle(), 1);
    EXPECT_EQ(tl::op_Fdrop(), 2);
    EXPECT_EQ(tl::op_Fwidth("AB", 2), 10);
    EXPECT_EQ(tl::op_Fheight("AB", 2), 7);
    EXPECT_EQ(tl::op_Fwidth("A\x7F_B\x7F", 5), 10);  // escapes measure nothing
    EXPECT_EQ(tl::op_Fwidth("A\x01", 2), 5);         // a code the font lacks is 0 wide
    tl::op_Fkerning(2);
    EXPECT_EQ(tl::op_Fwidth("AB\x01", 3), 16);
    EXPECT_EQ(tl::op_Fwidth("AB", 0), 0);
    tl::op_Fspace(9);
    EXPECT_EQ(tl::op_Fwidth(" ", 1), 11);
    int32_t major = 0, minor = 0;
    tl::op_Fversion(&major, &minor);
    EXPECT_EQ(major, 6);
    EXPECT_EQ(minor, 2);
    EXPECT_EQ(tl::op_Fload(m_dir.file("missing.fnt").c_str()), 0);
    std::vector<uint8_t> cut = small_font().bytes();
    cut.resize(cut.size() - 1);
    EXPECT_EQ(tl::load_bitmap_font(cut.data(), cut.size()), 0);
    EXPECT_EQ(tl::op_Fhandle(), 1);
}

TEST_F(BitmapFont, PrintsOnTheBaselineWithJustification) {
    const std::vector<uint8_t> image = small_font().bytes();
    ASSERT_EQ(tl::load_bitmap_font(image.data(), image.size()), 1);
    const struct {
        int jx, jy, kerning;
        int left, top;  // of 'A' when printing "AB" at (40, 20)
    } cases[] = {
        {-1, -1, 0, 40, 16},                // the lowest inked row on the cursor row
        {0, -1, 0, 40 - 9 / 2, 16},         // (total - 1) / 2 to the left
        {1, -1, 0, 40 - 9, 16},             // all of it
        {0, -1, 3, 40 - (16 - 1) / 2, 16},  // kerning counts
        {-1, 0, 0, 40, 16 + (7 - 1 - 2) / 2},
        {-1, 1, 0, 40, 16 + (7 - 1 - 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.jx << "," << c.jy << "," << c.kerning);
        restart_with_small_font();
        open(8, 80, 40, 7);
        tl::op_Fjustify(c.jx, c.jy);
        tl::op_Fkerning(c.kerning);
        EXPECT_EQ(tl::op_Fgetxjust(), c.jx);
        EXPECT_EQ(tl::op_Fgetyjust(), c.jy);
        tl::op_move(40, 20);
        const Picture before = snapshot();
        EXPECT_EQ(tl::op_Fprint("AB", 2), 0);
        EXPECT_TRUE(
            exactly_changed(before, drawing::unite(at(kA, c.left, c.top), at(kB, c.left + 5 + c.kerning, c.top))));
        EXPECT_TRUE(drawing::all_changed_are(before, 7));
        EXPECT_EQ(tl_state.xpos, c.left + 10 + 2 * c.kerning);
        EXPECT_EQ(tl_state.ypos, 20);
    }
    // A glyph below the baseline keeps its place in the cell.
    restart_with_small_font();
    open(8, 80, 40, 7);
    tl::op_move(10, 20);
    const Picture before = snapshot();
    tl::op_Fprint("g", 1);
    EXPECT_TRUE(exactly_changed(before, art({".###.", "#..#.", ".###.", "...#.", "..#.."}, 10, 15 + 2)));
    // Centred text 41 pixels wide starts 20 pixels left of the cursor.
    tl::op_Fjustify(0, -1);
    tl::op_Fkerning(36);
    tl::op_move(50, 20);
    const Picture centred = snapshot();
    tl::op_Fprint("A", 1);  // 5 + 36 = 41
    EXPECT_TRUE(exactly_changed(centred, at(kA, 30, 16)));
}

TEST_F(BitmapFont, EscapesUnderlineAndChangeTheColour) {
    const std::vector<uint8_t> image = small_font().bytes();
    ASSERT_EQ(tl::load_bitmap_font(image.data(), image.size()), 1);
    open(8, 80, 40, 7);
    tl::op_move(10, 20);
    const Picture before = snapshot();
    tl::op_Fprint("\x7F_AB\x7F_", 6);
    // From A's first column to B's last, two rows under the baseline.
    EXPECT_TRUE(exactly_changed(
        before, drawing::unite(drawing::unite(at(kA, 10, 16), at(kB, 15, 16)), drawing::rect(10, 19, 22, 22))));
    EXPECT_EQ(tl_state.xpos, 20);

    // An escape pair at the very end, or a lone escape byte, draws nothing.
    const Picture after = snapshot();
    tl::op_Fprint("\x7F_", 2);
    tl::op_Fprint("\x7F", 1);
    EXPECT_TRUE(exactly_changed(after, {}));
    EXPECT_EQ(tl_state.xpos, 20);

    // 0x7F n takes palette entry n, in the buffer's own form.
    for (int depth : drawing::kDepths) {
        SCOPED_TRACE(depth);
        restart_with_small_font();
        win::DeleteObject(tl::op_defpal());
        open(depth, 40, 20, 0);
        tl::op_move(2, 10);
        const Picture blank = snapshot();
        tl::op_Fprint(
            "\x7F\x0C"
            "A",
            3);
        const win::PALETTEENTRY& e = tl_state.logpalette.palPalEntry[12];
        const uint32_t expected = depth == 8    ? 12u
                                  : depth == 16 ? tl::rgb565(e.peRed, e.peGreen, e.peBlue)
                                                : uint32_t{e.peRed} << 16 | e.peGreen << 8 | e.peBlue;
        EXPECT_TRUE(exactly_changed(blank, at(kA, 2, 6)));
        EXPECT_TRUE(drawing::all_changed_are(blank, expected));
    }
}

TEST_F(BitmapFont, PrintIsClippedToTheBufferOrTheClipRectangle) {
    const std::vector<uint8_t> image = small_font().bytes();
    ASSERT_EQ(tl::load_bitmap_font(image.data(), image.size()), 1);
    drawing::GuardedMemory memory(8, 16, 8);
    ASSERT_EQ(tl::op_vbopen(memory.slot()), 0);
    tl::op_setcolor(9);
    tl::op_setclip(0, 6, 0, 7);
    tl::op_move(13, 5);
    Picture before = snapshot();
    tl::op_Fprint("AB", 2);
    PixelSet in_buffer;
    for (const auto& p : at(kA, 13, 1))
        if (p.first < 16) in_buffer.insert(p);
    EXPECT_TRUE(exactly_changed(before, in_buffer));  // cut at the right edge, not at the clip
    EXPECT_EQ(tl::op_Fhandle(), 1);
    int32_t clip[4];
    tl::op_getclip(&clip[0], &clip[1], &clip[2], &clip[3]);
    EXPECT_EQ(clip[1], 6);  // the clip rectangle comes back
    before = snapshot();
    tl::op_move(3, 5);
    tl::op_Fprintc("AB", 2);
    PixelSet inside;
    for (const auto& p : drawing::unite(at(kA, 3, 1), at(kB, 8, 1)))
        if (p.first <= 6) inside.insert(p);
    EXPECT_TRUE(exactly_changed(before, inside));
    tl::op_move(-1000, 1 << 30);
    tl::op_Fprint("ABABAB", 6);
    EXPECT_TRUE(memory.guards_intact());
}

TEST_F(BitmapFont, SlotsDefineSelectAndFree) {
    const std::vector<uint8_t> image = small_font().bytes();
    for (int i = 1; i <= 256; ++i) ASSERT_EQ(tl::load_bitmap_font(image.data(), image.size()), i);
    // The 257th changes nothing.
    EXPECT_EQ(tl::load_bitmap_font(image.data(), image.size()), 0);
    std::vector<uint8_t> defined = image;
    EXPECT_EQ(tl::op_Fdefine(defined.data()), 0);
    EXPECT_EQ(tl::op_Fhandle(), 256);
    tl::op_Fselect(17);
    EXPECT_EQ(tl::op_Fhandle(), 17);
    tl::op_Fselect(0);
    tl::op_Fselect(257);
    EXPECT_EQ(tl::op_Fhandle(), 17);
    tl::op_Fundefine(17);
    EXPECT_EQ(tl::op_Fhandle(), 0);
    EXPECT_EQ(tl::op_Fwidth("A", 1), 0);
    tl::op_Fselect(17);
    EXPECT_EQ(tl::op_Fhandle(), 0);
    // A font defined in caller memory takes the free slot; unloading never frees that memory.
    EXPECT_EQ(tl::op_Fdefine(defined.data()), 17);
    EXPECT_EQ(tl::op_Fdrop(), 2);
    tl::op_Funload(-1);
    EXPECT_EQ(tl::op_Fhandle(), 0);
    EXPECT_EQ(tl::load_bitmap_font(image.data(), image.size()), 1);
    defined.assign(defined.size(), 0);  // the caller's memory is still its own
}

TEST_F(BitmapFont, DefinesA256CharacterImageInPlace) {
    FontImage wide(1, 8, true);
    wide.glyph('A', {".##..", "#..#.", "####.", "#..#.", "#..#.", ".....", "....."});
    wide.glyph(200, {"#####", "#...#", "#####"});
    wide.glyph(255, {"#", "#"});
    std::vector<uint8_t> image = wide.bytes();
    ASSERT_EQ(tl::op_Fdefine(image.data()), 1);
    EXPECT_EQ(tl::op_Fdrop(), 2);
    EXPECT_EQ(tl::op_Fwidth("\xC8\xFF", 2), 6);
    // Rearranged in place: all widths, all heights, then the cells.
    EXPECT_EQ(image[2 + 200], 5);
    EXPECT_EQ(image[2 + 256 + 200], 3);
    open(8, 40, 20, 4);
    tl::op_move(1, 10);
    const Picture before = snapshot();
    tl::op_Fprint("\xC8\xFF", 2);
    EXPECT_TRUE(
        exactly_changed(before, drawing::unite(art({"#####", "#...#", "#####"}, 1, 10), art({"#", "#"}, 6, 11))));
    // The same image read as a file.
    const std::vector<uint8_t> file = wide.bytes();
    EXPECT_EQ(tl::load_bitmap_font(file.data(), file.size()), 2);
    EXPECT_EQ(tl::op_Fwidth("\xC8\xFF", 2), 6);
}

TEST_F(BitmapFont, GlyphsStayInsideTheirCells) {
    // Cells of 1 x 4 bytes; glyphs that claim more rows or wider rows.
    FontImage f(1, 4);
    f.glyph('A', {"#", "#", "#", "#"});
    f.size('A', 1, 200);  // 200 rows: only the cell's 4 are drawn
    f.size('B', 60, 9);   // 8 bytes a row: one row of the cell's 4 bytes
    f.size('C', 0, 7);    // no width: nothing, and no drop to count
    std::vector<uint8_t> image = f.bytes();
    image[2 + 96 + 96 + ('B' - 32) * 4] = 0xFF;  // B's one row in the cell
    ASSERT_EQ(tl::load_bitmap_font(image.data(), image.size()), 1);
    EXPECT_EQ(tl::op_Fheight("A", 1), 200);
    open(8, 100, 20, 3);
    tl::op_move(1, 10);
    const Picture before = snapshot();
    tl::op_Fprint("ABC", 3);
    EXPECT_TRUE(exactly_changed(before, drawing::unite(drawing::rect(1, 1, 7, 10), drawing::rect(2, 9, 10, 10))));

    FontImage no_a(1, 4);
    no_a.size('A', 0, 0);
    image = no_a.bytes();
    ASSERT_EQ(tl::load_bitmap_font(image.data(), image.size()), 2);
    EXPECT_EQ(tl::op_Fdrop(), 0);
    FontImage empty_cells(0, 0);
    empty_cells.size('A', 8, 8);
    image = empty_cells.bytes();
    ASSERT_EQ(tl::load_bitmap_font(image.data(), image.size()), 3);
    EXPECT_EQ(tl::op_Fdrop(), 0);
    const Picture unchanged = snapshot();
    tl::op_Fprint("AAA", 3);
    EXPECT_TRUE(exactly_changed(unchanged, {}));
}
