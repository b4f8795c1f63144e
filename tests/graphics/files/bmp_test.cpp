// Bitmap files: inspected, drawn at every depth and placement, damaged, and
// written back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"
#include "tests/graphics/drawing_kit.h"
#include "tests/graphics/files/image_file_test.h"

using drawing::exactly_changed;
using drawing::rect;
using drawing::snapshot;
using image_kit::BmpFields;
using image_kit::Bytes;
using tl::tl_state;

namespace {

// Table entries (blue, green, red, 0) of colour i: red 10 i, green 20 i, blue 3 i + 1.
Bytes table(int entries) {
    Bytes t;
    for (int i = 0; i < entries; ++i) image_kit::append(t, {uint8_t(3 * i + 1), uint8_t(20 * i), uint8_t(10 * i), 0});
    return t;
}

// An 8-bit picture whose pixel (x, y) is index x + 10 y, rows padded to 4 bytes.
Bytes index_rows(int width, int height, bool top_down = false) {
    const int stride = (width + 3) / 4 * 4;
    Bytes rows(size_t(stride) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) rows[size_t(top_down ? y : height - 1 - y) * stride + x] = uint8_t(x + 10 * y);
    return rows;
}

class BmpTest : public ImageFileTest {};

TEST_F(BmpTest, InspectionReadsTheHeadersAndTheColourTable) {
    const std::string four = file(image_kit::bmp_file({3, 2, 4, table(16), Bytes(8, 0x12)}), "four.bmp");
    uint8_t header[54]{};
    EXPECT_EQ(tl::op_bmphead(four.c_str(), header), 0);
    EXPECT_EQ(header[0], 'B');
    EXPECT_EQ(header[28], 4);
    int32_t width = 0, height = 0;
    EXPECT_EQ(tl::op_bmpsize(header, &width, &height), 0);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    uint8_t rgb[768]{};
    EXPECT_EQ(tl::op_bmppal(four.c_str(), rgb), 16);
    EXPECT_EQ((Bytes{rgb[3 * 5], rgb[3 * 5 + 1], rgb[3 * 5 + 2]}), (Bytes{50, 100, 16}));
    EXPECT_EQ(tl::op_bmppal(four.c_str(), nullptr), 16);

    // The core header: 16-bit sizes and 3-byte entries.
    Bytes core_table;
    for (int i = 0; i < 4; ++i) image_kit::append(core_table, {uint8_t(i), uint8_t(2 * i), uint8_t(3 * i)});
    BmpFields core{300, 200, 8, core_table, {}, 12};
    const std::string core_file = file(image_kit::concat(image_kit::bmp_file(core), Bytes(40, 0)), "core.bmp");
    EXPECT_EQ(tl::op_bmphead(core_file.c_str(), header), 0);
    EXPECT_EQ(tl::op_bmpsize(header, &width, &height), 0);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 200);
    EXPECT_EQ(tl::op_bmppal(core_file.c_str(), rgb), 4);
    EXPECT_EQ((Bytes{rgb[9], rgb[10], rgb[11]}), (Bytes{9, 6, 3}));

    // A top-down picture has as many rows as its negative height says.
    const std::string top_down = file(image_kit::bmp_file({5, -7, 24}), "down.bmp");
    EXPECT_EQ(tl::op_bmphead(top_down.c_str(), header), 0);
    tl::op_bmpsize(header, &width, &height);
    EXPECT_EQ(height, 7);
    // No colour table; the table's count cut to what the bits can name and to 256.
    EXPECT_EQ(tl::op_bmppal(top_down.c_str(), rgb), 0);
    EXPECT_EQ(tl::op_bmppal(file(image_kit::bmp_file({3, 2, 4, table(40), Bytes(8)}), "long.bmp").c_str(), nullptr),
              16);
    EXPECT_EQ(tl::op_bmppal(file(image_kit::bmp_file({3, 2, 8, table(300), Bytes(8)}), "long.bmp").c_str(), nullptr),
              256);
}

TEST_F(BmpTest, InspectionFailures) {
    uint8_t header[54]{};
    int32_t width = 0, height = 0;
    EXPECT_EQ(tl::op_bmphead(m_dir.file("missing.bmp").c_str(), header), -1);
    EXPECT_EQ(tl::op_bmppal(m_dir.file("missing.bmp").c_str(), nullptr), -1);
    Bytes not_bmp = image_kit::bmp_file({3, 2, 8, table(4), Bytes(8)});
    not_bmp[1] = 'A';
    EXPECT_EQ(tl::op_bmphead(file(not_bmp).c_str(), header), -2);
    EXPECT_EQ(tl::op_bmppal(file(not_bmp).c_str(), nullptr), -2);
    EXPECT_EQ(tl::op_bmpsize(header, &width, &height), 0);
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -1);
    // Fewer than 54 bytes; a colour table cut short.
    EXPECT_EQ(tl::op_bmphead(file(Bytes{'B', 'M', 0, 0}).c_str(), header), -2);
    Bytes short_table = image_kit::bmp_file({3, 2, 8, table(4)});
    short_table.resize(54 + 10);
    EXPECT_EQ(tl::op_bmppal(file(short_table).c_str(), nullptr), -2);
}

TEST_F(BmpTest, WhatEachBufferDepthDraws) {
    struct Case {
        int bits, depth;
        uint32_t compression;
        int32_t code;
    };
    const Case cases[] =
        {
            {1, 8, 0, 0},   {4, 8, 0, 0},   {8, 8, 0, 0},   {24, 8, 0, 3},  {1, 32, 0, 0},
            {8, 16, 0, 0},  {24, 16, 0, 0}, {24, 24, 0, 0}, {24, 32, 0, 0}, {16, 8, 0, 3},
            {16, 16, 0, 3}, {16, 32, 0, 3}, {32, 8, 0, 3},  {32, 24, 0, 3}, {32, 32, 0, 3},
            {2, 8, 0, 3},   {8, 8, 1, 4},   {4, 24, 2, 4},  {16, 16, 3, 4},  // bit fields are compression too, and that is tested first
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits into " << c.depth << ", compression " << c.compression);
        open(c.depth, 8, 4, 0);
        const int stride = (4 * c.bits + 31) / 32 * 4;
        BmpFields f{4, 2, c.bits, c.bits <= 8 ? table(1 << c.bits) : Bytes{}, Bytes(size_t(stride) * 2, 0x5A)};
        f.compression = c.compression;
        const auto before = snapshot();
        EXPECT_EQ(tl::op_showbmp(file(image_kit::bmp_file(f)).c_str(), 0), c.code);
        if (c.code != 0) {
            EXPECT_TRUE(exactly_changed(before, {}));
        }
    }
    open(8, 8, 4, 0);
    Bytes not_bmp = image_kit::bmp_file({4, 2, 8, table(4), Bytes(8)});
    not_bmp[0] = 'X';
    EXPECT_EQ(tl::op_showbmp(file(not_bmp).c_str(), 0), 2);
    EXPECT_EQ(tl::op_showbmp(m_dir.file("missing.bmp").c_str(), 0), 1);
    tl::op_vbclose();
    EXPECT_EQ(tl::op_showbmp(m_dir.file("missing.bmp").c_str(), 0), 0) << "no active buffer";
}

TEST_F(BmpTest, FourBitPicturesUseIndexesAndEntriesFromTenAndWriteBackTheSame) {
    // 5 x 2, rows bottom first: 0 1 2 3 4 | 15 14 13 12 11 (pad nibbles 0).
    const Bytes rows = {0xFE, 0xDC, 0xB0, 0, 0x01, 0x23, 0x40, 0};
    const Bytes original = image_kit::bmp_file({5, 2, 4, table(16), rows});
    open(8, 8, 4, 0);
    ASSERT_EQ(tl::op_showbmp(file(original).c_str(), 0), 0);
    EXPECT_EQ(index_at(0, 0), 10);
    EXPECT_EQ(index_at(4, 0), 14);
    EXPECT_EQ(index_at(0, 1), 25);
    EXPECT_EQ(index_at(4, 1), 21);
    for (int i = 0; i < 16; ++i) {
        const win::PALETTEENTRY& e = tl_state.logpalette.palPalEntry[10 + i];
        EXPECT_EQ((Bytes{e.peRed, e.peGreen, e.peBlue}), (Bytes{uint8_t(10 * i), uint8_t(20 * i), uint8_t(3 * i + 1)}));
    }
    const std::string copy = m_dir.file("copy.bmp");
    ASSERT_EQ(tl::op_makebmp(0, 4, 0, 1, 4, copy.c_str()), 0);
    EXPECT_EQ(image_kit::read_file(copy), original);
}

TEST_F(BmpTest, TwentyFourBitPixelsAtEachDeeperDepth) {
    // 2 x 1: (red 0xFF, green 0x84, blue 0x17), (0x08, 0x04, 0x07).
    const Bytes rows = {0x17, 0x84, 0xFF, 0x07, 0x04, 0x08, 0, 0};
    const std::string path = file(image_kit::bmp_file({2, 1, 24, {}, rows}));
    open(16, 4, 1, 0);
    ASSERT_EQ(tl::op_showbmp(path.c_str(), 0), 0);
    EXPECT_EQ(snapshot().at(0, 0), 0xFC22u) << "red, green and blue cut to 5, 6 and 5 bits";
    EXPECT_EQ(snapshot().at(1, 0), 0x0820u);
    open(24, 4, 1, 0);
    ASSERT_EQ(tl::op_showbmp(path.c_str(), 0), 0);
    EXPECT_EQ(snapshot().at(0, 0), 0xFF8417u);
    open(32, 4, 1, 0);
    tl_state.bits[3] = tl_state.bits[7] = 0x77;
    ASSERT_EQ(tl::op_showbmp(path.c_str(), 0), 0);
    EXPECT_EQ(snapshot().at(0, 0), 0x77FF8417u) << "the fourth byte stays";
    EXPECT_EQ(snapshot().at(1, 0), 0x77080407u);

    // Long rows go many pixels a step; every fourth byte stays all the same.
    Bytes wide;
    for (int x = 0; x < 37; ++x) image_kit::append(wide, {uint8_t(x), uint8_t(x * 3), uint8_t(255 - x)});
    wide.resize(112);
    open(32, 40, 1, 0);
    for (int x = 0; x < 40; ++x) tl_state.bits[4 * x + 3] = uint8_t(0x40 + x);
    ASSERT_EQ(tl::op_showbmp(file(image_kit::bmp_file({37, 1, 24, {}, wide})).c_str(), 0), 0);
    for (int x = 0; x < 40; ++x) {
        const uint32_t colour = x < 37 ? uint32_t(255 - x) << 16 | uint32_t(x * 3) << 8 | uint32_t(x) : 0;
        ASSERT_EQ(snapshot().at(x, 0), uint32_t(0x40 + x) << 24 | colour) << x;
    }
}

TEST_F(BmpTest, IndexedPicturesIntoDeeperBuffersSetThePaletteFirst) {
    const std::string eight = file(image_kit::bmp_file({4, 1, 8, table(4), {3, 2, 1, 0}}), "eight.bmp");
    const std::string one = file(image_kit::bmp_file({4, 1, 1, table(2), {0x50, 0, 0, 0}}), "one.bmp");
    open(24, 4, 1, 0);
    ASSERT_EQ(tl::op_showbmp(eight.c_str(), 0), 0);
    EXPECT_EQ(snapshot().at(0, 0), 0x1E3C0Au) << "entry 3: red 30, green 60, blue 10";
    EXPECT_EQ(snapshot().at(3, 0), 0x000001u);
    // 1-bit pixels look up entries 10 and 11, where the file's two colours went.
    ASSERT_EQ(tl::op_showbmp(one.c_str(), 0), 0);
    EXPECT_EQ(snapshot().at(0, 0), 0x000001u);
    EXPECT_EQ(snapshot().at(1, 0), 0x0A1404u);
    // Flag 1: the palette stays and the indexes take its colours.
    tl::op_setrgb(3, 1, 2, 3);
    ASSERT_EQ(tl::op_showbmp(eight.c_str(), 1), 0);
    EXPECT_EQ(snapshot().at(0, 0), 0x010203u);
}

TEST_F(BmpTest, EightBitPicturesIntoEightBitBuffersTakeEntriesTenTo245) {
    // Indexes x + 10 y of a 256-colour table; the rest of the buffer is index 0.
    const std::string path = file(image_kit::bmp_file({6, 5, 8, table(256), index_rows(6, 5)}));
    open(8, 8, 6, 0);
    const Bytes entry_3 = {tl_state.logpalette.palPalEntry[3].peRed, tl_state.logpalette.palPalEntry[3].peGreen,
                           tl_state.logpalette.palPalEntry[3].peBlue};
    // Flag 8: the file's indexes, and its colours 10 to 245 in those entries.
    ASSERT_EQ(tl::op_showbmp(path.c_str(), 8), 0);
    EXPECT_EQ(index_at(5, 4), 45);
    EXPECT_EQ(tl_state.logpalette.palPalEntry[45].peGreen, uint8_t(20 * 45));
    EXPECT_EQ(tl_state.logpalette.palPalEntry[3].peRed, entry_3[0]) << "entries below 10 stay";
    // Reduced: the colours in use renumbered from 10 in the order of their indexes, the picture's colours kept.
    open(8, 8, 6, 0);
    ASSERT_EQ(tl::op_showbmp(path.c_str(), 0), 0);
    EXPECT_EQ(index_at(0, 0), 10);
    EXPECT_EQ(index_at(5, 0), 15);
    EXPECT_EQ(index_at(0, 1), 16) << "index 10 is the seventh colour in use";
    EXPECT_EQ(index_at(7, 5), 10) << "the buffer's own index 0 too";
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            uint8_t rgb[3];
            image_kit::colour_at(x, y, rgb);
            const int i = x + 10 * y;
            ASSERT_EQ((Bytes{rgb[0], rgb[1], rgb[2]}), (Bytes{uint8_t(10 * i), uint8_t(20 * i), uint8_t(3 * i + 1)}))
                << x << "," << y;
        }
    }
}

TEST_F(BmpTest, LongIndexedRowsLookUpEveryEntry) {
    // 300 pixels, index x mod 256 (also from past the halfway entry), into 32 bits.
    Bytes row(300);
    for (int x = 0; x < 300; ++x) row[size_t(x)] = uint8_t(x * 7 % 256);
    open(32, 300, 1, 0);
    ASSERT_EQ(tl::op_showbmp(file(image_kit::bmp_file({300, 1, 8, table(256), row})).c_str(), 0), 0);
    for (int x = 0; x < 300; ++x) {
        const int i = x * 7 % 256;
        ASSERT_EQ(snapshot().at(x, 0),
                  uint32_t(uint8_t(10 * i)) << 16 | uint32_t(uint8_t(20 * i)) << 8 | uint8_t(3 * i + 1))
            << x;
    }
}

TEST_F(BmpTest, PlacementCutsThePictureAtAllFourEdges) {
    // A 6 x 5 picture into a 12 x 8 buffer.
    const std::string path = file(image_kit::bmp_file({6, 5, 8, table(256), index_rows(6, 5)}));
    check_placements(
        {
            {"at the corner", 0, 50, 50, rect(0, 5, 0, 4), 0, 0},
            {"at the cursor", 2, 3, 2, rect(3, 8, 2, 6), 3, 2},
            {"cut right and bottom", 2, 9, 6, rect(9, 11, 6, 7), 9, 6},
            {"cut left and top", 2, -4, -2, rect(0, 1, 0, 2), -4, -2},
            {"past the right edge", 2, 12, 0, {}, 0, 0},
            {"past the bottom", 2, 0, 8, {}, 0, 0},
            {"before the left edge", 2, -6, 0, {}, 0, 0},
            {"above the top", 2, 0, -5, {}, 0, 0},
        },
        [&](int32_t flags) { return tl::op_showbmp(path.c_str(), flags | 1); });
}

TEST_F(BmpTest, TopDownPicturesAreDrawnInFileOrder) {
    open(8, 8, 6, 0);
    ASSERT_EQ(tl::op_showbmp(file(image_kit::bmp_file({6, -5, 8, table(4), index_rows(6, 5, true)})).c_str(), 1), 0);
    const auto top_down = snapshot();
    open(8, 8, 6, 0);
    ASSERT_EQ(tl::op_showbmp(file(image_kit::bmp_file({6, 5, 8, table(4), index_rows(6, 5)})).c_str(), 1), 0);
    EXPECT_EQ(snapshot().values, top_down.values);
    EXPECT_EQ(index_at(5, 4), 45);
}

TEST_F(BmpTest, APictureInTheIoBufferDrawsAsFromItsFile) {
    Bytes image = image_kit::bmp_file({6, 5, 8, table(8), index_rows(6, 5)});
    open(8, 8, 6, 0);
    ASSERT_EQ(tl::op_showbmp(file(image).c_str(), 1), 0);
    const auto from_file = snapshot();
    open(8, 8, 6, 0);
    tl::op_imagebuf(image.data(), int32_t(image.size()));
    EXPECT_EQ(tl::op_showbmp(m_dir.file("not used.bmp").c_str(), 4 | 1), 0);
    tl::op_imagebuf(nullptr, 0);
    EXPECT_EQ(snapshot().values, from_file.values);
}

TEST_F(BmpTest, DamagedFilesGiveTheirCodeAndStayInsideTheBuffer) {
    const Bytes good = image_kit::bmp_file({6, 5, 8, table(4), index_rows(6, 5)});
    auto with = [&](size_t at, uint32_t value) {
        Bytes b = good;
        image_kit::put32(b, at, value);
        return b;
    };
    auto cut = [&](size_t size) { return Bytes(good.begin(), good.begin() + long(size)); };
    const size_t pixels = 54 + 16;
    struct Case {
        const char* what;
        Bytes bytes;
        int32_t code;
        int rows;  // rows drawn, from the picture's bottom
    };
    const std::vector<Case> cases = {
        {"empty", {}, 2, 0},
        {"only the signature", cut(2), 2, 0},
        {"header cut before the compression", cut(30), 2, 0},
        {"no pixels", cut(pixels), 0, 0},
        {"pixels cut inside the third row", cut(pixels + 8 + 8 + 3), 0, 3},
        {"width that no file can hold", with(18, 0x7FFFFFFF), 5, 0},
        {"height that no file can hold", with(22, 0x80000000), 5, 0},
        {"negative width", with(18, uint32_t(-6)), 0, 0},
        {"pixels said to start past the end", with(10, 0xFFFFFFFF), 0, 0},
        {"header size past the end", with(14, 0xFFFFFFF0), 0, 0},
    };
    for (int depth : {8, 32}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << depth << " bits");
            const std::string path = file(c.bytes);
            // Flag 8: an 8-bit buffer's colours are not reduced, which would renumber every pixel.
            EXPECT_EQ(in_guarded_buffer(depth, 8, 6, c.rows ? rect(0, 5, 5 - c.rows, 4) : drawing::PixelSet{},
                                        [&] { return tl::op_showbmp(path.c_str(), 8); }),
                      c.code);
        }
    }
}

TEST_F(BmpTest, ColourTablesNeverReachPastTheirEntries) {
    // A 1-bit file whose table is said to hold 200 colours sets entries 10 and 11 only.
    open(8, 8, 1, 0);
    const uint8_t before_12 = tl_state.logpalette.palPalEntry[12].peRed;
    ASSERT_EQ(tl::op_showbmp(file(image_kit::bmp_file({8, 1, 1, table(200), {0xAA, 0, 0, 0}})).c_str(), 0), 0);
    EXPECT_EQ(tl_state.logpalette.palPalEntry[11].peRed, 10);
    EXPECT_EQ(tl_state.logpalette.palPalEntry[12].peRed, before_12);
    // An 8-bit file with 300 into a deeper buffer: 256 entries, from 0.
    open(32, 8, 1, 0);
    ASSERT_EQ(tl::op_showbmp(file(image_kit::bmp_file({4, 1, 8, table(300), {255, 0, 0, 0}})).c_str(), 0), 0);
    EXPECT_EQ(snapshot().at(0, 0) & 0xFFFFFF, uint32_t(uint8_t(2550)) << 16 | uint32_t(uint8_t(5100)) << 8 | 766 % 256);
}

TEST_F(BmpTest, WrittenFilesReadBackAtEachDepth) {
    struct Case {
        int depth, bits;
    };
    for (const Case c : {Case{8, 1}, Case{8, 4}, Case{8, 8}, Case{16, 24}, Case{24, 24}, Case{32, 24}}) {
        SCOPED_TRACE(testing::Message() << c.bits << "-bit file from a " << c.depth << "-bit buffer");
        open(c.depth, 16, 9, 0);
        // A pattern the file can hold: 1-bit files two indexes from 10, 4-bit ones sixteen.
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 16; ++x) {
                const int v = x * 7 + y * 29 + x * y;
                tl::op_setcolor(c.depth == 8 ? (c.bits == 8 ? v % 256 : 10 + v % (1 << c.bits))
                                             : (v * 0x10305) & 0xFFFFFF);
                tl::op_putpixel(x, y);
            }
        }
        const auto drawn = snapshot();
        const std::string path = m_dir.file("written.bmp");
        ASSERT_EQ(tl::op_makebmp(3, 13, 1, 7, c.bits, path.c_str()), 0);
        const Bytes written = image_kit::read_file(path);
        const uint32_t row_bytes = (11 * c.bits + 31) / 32 * 4, table_bytes = c.bits == 24 ? 0 : 4 << c.bits;
        ASSERT_EQ(written.size(), 54 + table_bytes + row_bytes * 7);
        EXPECT_EQ(written[10], uint8_t(54 + table_bytes)) << "data offset";
        tl::op_setcolor(0);
        tl::op_fillpage();
        tl::op_move(3, 1);
        ASSERT_EQ(tl::op_showbmp(path.c_str(), 2 | 1), 0);
        const auto read = snapshot();
        for (int y = 1; y <= 7; ++y)
            for (int x = 3; x <= 13; ++x) ASSERT_EQ(read.at(x, y), drawn.at(x, y)) << x << "," << y;
    }
}

TEST_F(BmpTest, WriterFailures) {
    const std::string path = m_dir.file("w.bmp");
    EXPECT_EQ(tl::op_makebmp(0, 3, 0, 3, 8, path.c_str()), 1) << "no active buffer";
    open(8, 8, 8, 0);
    EXPECT_EQ(tl::op_makebmp(0, 3, 0, 3, 2, path.c_str()), 1);
    EXPECT_EQ(tl::op_makebmp(0, 3, 0, 3, 24, path.c_str()), 1) << "an 8-bit buffer holds no colours";
    EXPECT_EQ(tl::op_makebmp(8, 9, 0, 3, 8, path.c_str()), 1) << "nothing of the region in the buffer";
    EXPECT_EQ(tl::op_makebmp(3, 0, 0, 3, 8, path.c_str()), 1) << "an empty region";
    EXPECT_EQ(tl::op_makebmp(0, 3, 0, 3, 8, m_dir.file("no/folder.bmp").c_str()), 1);
    EXPECT_FALSE(std::filesystem::exists(path));
    open(24, 8, 8, 0);
    EXPECT_EQ(tl::op_makebmp(0, 3, 0, 3, 8, path.c_str()), 1) << "colours are not indexes";
    // A region reaching past the buffer holds the part inside it.
    ASSERT_EQ(tl::op_makebmp(-5, 3, 6, 20, 24, path.c_str()), 0);
    uint8_t header[54];
    ASSERT_EQ(tl::op_bmphead(path.c_str(), header), 0);
    int32_t width = 0, height = 0;
    tl::op_bmpsize(header, &width, &height);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 2);
}

}  // namespace
