// PCX files: inspected, each layout decoded, runs across line ends, the palette
// after the picture, placement, damaged files, and written files.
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
using image_kit::Bytes;
using image_kit::PcxFields;
using tl::tl_state;

namespace {

// Colour i of the 16 in the header: red 16 i, green 255 - i, blue 3 i.
Bytes colours16() {
    Bytes c;
    for (int i = 0; i < 16; ++i) image_kit::append(c, {uint8_t(16 * i), uint8_t(255 - i), uint8_t(3 * i)});
    return c;
}
// Colour i of the 256 after the picture: red i, green 2 i, blue 255 - i.
Bytes colours256() {
    Bytes c;
    for (int i = 0; i < 256; ++i) image_kit::append(c, {uint8_t(i), uint8_t(2 * i), uint8_t(255 - i)});
    return c;
}

// A one-plane 8-bit picture whose pixel (x, y) is x + 10 y, lines of an even length.
PcxFields indexed(int width, int height, int xmin = 0, int ymin = 0) {
    PcxFields f{xmin, ymin, xmin + width - 1, ymin + height - 1, 8, 1, (width + 1) & ~1};
    for (int y = 0; y < height; ++y) {
        Bytes line(size_t(f.plane_bytes), 0);
        for (int x = 0; x < width; ++x) line[size_t(x)] = uint8_t(x + 10 * y);
        image_kit::append(f.lines, image_kit::pcx_literal(line));
    }
    f.colours16 = colours16();
    f.colours256 = colours256();
    return f;
}

class PcxTest : public ImageFileTest {
protected:
    using ImageFileTest::file;
    std::string file(const PcxFields& f) { return file(image_kit::pcx_file(f)); }
    Bytes entry(int i) const {
        const win::PALETTEENTRY& e = tl_state.logpalette.palPalEntry[i];
        return {e.peRed, e.peGreen, e.peBlue};
    }
};

TEST_F(PcxTest, InspectionReadsTheHeaderAndThePalette) {
    const std::string path = file(indexed(9, 5, 2, 3));
    uint8_t header[128]{};
    ASSERT_EQ(tl::op_pcxhead(path.c_str(), header), 0);
    int32_t xmin, xmax, ymin, ymax, width, height;
    EXPECT_EQ(tl::op_pcxrange(header, &xmin, &xmax, &ymin, &ymax), 0);
    EXPECT_EQ((std::vector<int32_t>{xmin, xmax, ymin, ymax}), (std::vector<int32_t>{2, 10, 3, 7}));
    EXPECT_EQ(tl::op_pcxsize(header, &width, &height), 0);
    EXPECT_EQ(width, 9);
    EXPECT_EQ(height, 5);
    header[0] = 0x0B;
    tl::op_pcxrange(header, &xmin, &xmax, &ymin, &ymax);
    tl::op_pcxsize(header, &width, &height);
    EXPECT_EQ((std::vector<int32_t>{xmin, xmax, ymin, ymax, width, height}), (std::vector<int32_t>(6, -1)));

    struct Case {
        const char* what;
        int version, planes;
        bool trailer;
        int32_t colours;
    };
    const Case cases[] = {
        {"256 colours after the picture", 5, 1, true, 256},
        {"version 5 without them", 5, 1, false, 16},
        {"16 colours in four planes", 5, 4, true, 16},
        {"true colour", 5, 3, false, 0},
        {"an older version", 3, 1, true, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PcxFields f = indexed(4, 2);
        f.version = c.version, f.planes = c.planes;
        if (!c.trailer) f.colours256.clear();
        uint8_t rgb[768]{};
        const std::string p = file(f);
        ASSERT_EQ(tl::op_pcxpal(p.c_str(), rgb), c.colours);
        EXPECT_EQ(tl::op_pcxpal(p.c_str(), nullptr), c.colours);
        if (c.colours == 256) {
            EXPECT_EQ((Bytes{rgb[3 * 200], rgb[3 * 200 + 1], rgb[3 * 200 + 2]}), (Bytes{200, 144, 55}));
        } else if (c.colours == 16) {
            EXPECT_EQ((Bytes{rgb[3 * 15], rgb[3 * 15 + 1], rgb[3 * 15 + 2]}), (Bytes{240, 240, 45}));
        }
    }
    EXPECT_EQ(tl::op_pcxhead(m_dir.file("missing.pcx").c_str(), header), -1);
    EXPECT_EQ(tl::op_pcxpal(m_dir.file("missing.pcx").c_str(), nullptr), -1);
    EXPECT_EQ(tl::op_pcxhead(file(Bytes(100, 0x0A)).c_str(), header), -2);
    EXPECT_EQ(tl::op_pcxpal(file(Bytes(100, 0x0A)).c_str(), nullptr), -2);
    EXPECT_EQ(tl::op_pcxpal(file(Bytes(200, 0x0B)).c_str(), nullptr), -2);
}

TEST_F(PcxTest, LayoutsThatAreRefusedDrawNothing) {
    struct Case {
        const char* what;
        int bits, planes, plane_bytes, depth;
        int32_t code;
    };
    // Pictures 8 pixels wide.
    const Case cases[] = {
        {"four 1-bit planes", 1, 4, 1, 8, 0},
        {"three 8-bit planes at 24 bits", 8, 3, 8, 24, 0},
        {"three 8-bit planes at 8 bits", 8, 3, 8, 8, 3},
        {"one 8-bit plane", 8, 1, 8, 8, 0},
        {"one 1-bit plane", 1, 1, 1, 32, 0},
        {"one 2-bit plane", 2, 1, 2, 8, 3},
        {"one 4-bit plane", 4, 1, 4, 32, 3},
        {"8-bit lines shorter than the width", 8, 1, 7, 8, 3},
        {"1-bit planes shorter than the width", 1, 4, 0, 8, 3},
        {"no planes", 8, 0, 8, 8, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.depth, 8, 2, 0);
        PcxFields f{0, 0, 7, 1, c.bits, c.planes, c.plane_bytes};
        f.lines = Bytes(64, 0x33);
        const auto before = snapshot();
        EXPECT_EQ(tl::op_showpcx(file(f).c_str(), 1), c.code);
        if (c.code != 0) {
            EXPECT_TRUE(exactly_changed(before, {}));
        }
    }
    open(8, 8, 2, 0);
    Bytes wrong = image_kit::pcx_file(indexed(4, 2));
    wrong[0] = 0x0B;
    EXPECT_EQ(tl::op_showpcx(file(wrong).c_str(), 0), 2);
    EXPECT_EQ(tl::op_loadpcx(file(Bytes(127, 0x0A)).c_str(), 0), 2) << "a short header";
    EXPECT_EQ(tl::op_showpcx(m_dir.file("missing.pcx").c_str(), 0), 1);
    tl::op_vbclose();
    EXPECT_EQ(tl::op_showpcx(m_dir.file("missing.pcx").c_str(), 0), 0) << "no active buffer";
}

TEST_F(PcxTest, SixteenAndTwoColourPlanes) {
    // 4 x 1, four planes: plane k holds bit k of the pixels 0x5, 0xA, 0xF, 0x0.
    PcxFields sixteen{0, 0, 3, 0, 1, 4, 1};
    sixteen.lines = {0xA0, 0x60, 0xA0, 0x60};  // bits of pixels 0..3, most significant first
    sixteen.colours16 = colours16();
    // 4 x 1, one plane: 1 0 0 1.
    PcxFields two{0, 0, 3, 0, 1, 1, 2};
    two.lines = {0x90, 0x00};
    two.colours16 = colours16();

    open(8, 4, 1, 0);
    ASSERT_EQ(tl::op_showpcx(file(sixteen).c_str(), 0), 0);
    EXPECT_EQ((Bytes{index_at(0, 0), index_at(1, 0), index_at(2, 0), index_at(3, 0)}), (Bytes{15, 20, 25, 10}));
    EXPECT_EQ(entry(25), (Bytes{240, 240, 45})) << "the header's colours go to entries 10 to 25";
    ASSERT_EQ(tl::op_showpcx(file(two).c_str(), 0), 0);
    EXPECT_EQ((Bytes{index_at(0, 0), index_at(1, 0), index_at(2, 0), index_at(3, 0)}), (Bytes{11, 10, 10, 11}));

    // Deeper buffers take the header's colours from entry 0 and look the values up.
    open(24, 4, 1, 0);
    ASSERT_EQ(tl::op_showpcx(file(sixteen).c_str(), 0), 0);
    EXPECT_EQ(snapshot().at(0, 0), 0x50FA0Fu);
    EXPECT_EQ(snapshot().at(3, 0), 0x00FF00u);
    ASSERT_EQ(tl::op_showpcx(file(two).c_str(), 0), 0);
    EXPECT_EQ(snapshot().at(0, 0), 0x10FE03u);
}

TEST_F(PcxTest, TrueColourPlanes) {
    // 2 x 1: red plane, green plane, blue plane.
    PcxFields f{0, 0, 1, 0, 8, 3, 2};
    f.lines = image_kit::pcx_literal({0xFF, 0x08, 0x84, 0x04, 0x17, 0x07});
    const std::string path = file(f);
    open(16, 4, 1, 0);
    ASSERT_EQ(tl::op_showpcx(path.c_str(), 0), 0);
    EXPECT_EQ(snapshot().at(0, 0), 0xFC22u);
    open(24, 4, 1, 0);
    ASSERT_EQ(tl::op_showpcx(path.c_str(), 0), 0);
    EXPECT_EQ(snapshot().at(1, 0), 0x080407u);
    open(32, 4, 1, 0);
    tl_state.bits[3] = 0x77;
    ASSERT_EQ(tl::op_showpcx(path.c_str(), 0), 0);
    EXPECT_EQ(snapshot().at(0, 0), 0x00FF8417u) << "the fourth byte is 0";
}

TEST_F(PcxTest, TheTwoHundredFiftySixColoursAfterThePicture) {
    const PcxFields f = indexed(4, 2);
    open(24, 4, 2, 0);
    ASSERT_EQ(tl::op_showpcx(file(f).c_str(), 0), 0);
    EXPECT_EQ(snapshot().at(3, 1), 0x0D1AF2u) << "index 13: red 13, green 26, blue 242";
    // An 8-bit buffer keeps the indexes and takes colours 10 to 245 only.
    open(8, 4, 2, 0);
    const Bytes entry_5 = entry(5);
    ASSERT_EQ(tl::op_showpcx(file(f).c_str(), 8), 0);
    EXPECT_EQ(index_at(3, 1), 13);
    EXPECT_EQ(entry(10), (Bytes{10, 20, 245}));
    EXPECT_EQ(entry(245), (Bytes{245, 234, 10}));
    EXPECT_EQ(entry(5), entry_5);
    // Without the mark the header's 16 colours count, also when the bytes are there.
    PcxFields unmarked = f;
    unmarked.colours256.clear();
    unmarked.lines.push_back(0x0D);
    image_kit::append(unmarked.lines, colours256());
    open(24, 4, 2, 0);
    ASSERT_EQ(tl::op_showpcx(file(unmarked).c_str(), 0), 0);
    EXPECT_EQ(snapshot().at(3, 1), 0xD0F227u) << "index 13 of the 16";
    EXPECT_EQ(snapshot().at(1, 0), 0x10FE03u) << "index 1 of the 16";
}

TEST_F(PcxTest, TwoHundredFiftySixColoursIntoAnEightBitBufferAreReducedFirst) {
    open(8, 8, 6, 0);
    ASSERT_EQ(tl::op_showpcx(file(indexed(6, 5)).c_str(), 0), 0);
    EXPECT_EQ(index_at(0, 0), 10);
    EXPECT_EQ(index_at(0, 1), 16) << "index 10 is the seventh colour in use";
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            const int i = x + 10 * y;
            EXPECT_EQ(entry(index_at(x, y)), (Bytes{uint8_t(i), uint8_t(2 * i), uint8_t(255 - i)})) << x << "," << y;
        }
    }
}

TEST_F(PcxTest, RunsContinueOnTheNextLineAndAnEndedInputLeavesLinesAsTheyWere) {
    // 3 x 4, lines of 4 bytes: a run of 6 sevens fills line 0 and starts line 1;
    // then 1, 2; then a run of 4 nines; then one 5 and the input ends.
    PcxFields f{0, 0, 2, 3, 8, 1, 4};
    f.lines = {0xC6, 7, 1, 2, 0xC4, 9, 5};
    open(8, 4, 4, 0);
    ASSERT_EQ(tl::op_showpcx(file(f).c_str(), 1), 0);
    const Bytes rows = {index_at(0, 0), index_at(1, 0), index_at(2, 0), index_at(0, 1), index_at(1, 1), index_at(2, 1),
                        index_at(0, 2), index_at(1, 2), index_at(2, 2), index_at(0, 3), index_at(1, 3), index_at(2, 3)};
    EXPECT_EQ(rows, (Bytes{7, 7, 7, 7, 7, 1, 9, 9, 9, 5, 9, 9}));
}

TEST_F(PcxTest, PlanesALayoutDoesNotUseArePassedOver) {
    // 3 x 2, two 8-bit planes of 4 bytes: only the first is the picture. The run
    // of six sevens fills line 0's second plane and starts line 1.
    PcxFields f{0, 0, 2, 1, 8, 2, 4};
    f.lines = {1, 2, 3, 0, 0xC6, 7, 6, 0, 0xC4, 9};
    open(8, 4, 2, 0);
    ASSERT_EQ(tl::op_showpcx(file(f).c_str(), 1), 0);
    EXPECT_EQ((Bytes{index_at(0, 0), index_at(1, 0), index_at(2, 0), index_at(0, 1), index_at(1, 1), index_at(2, 1)}),
              (Bytes{1, 2, 3, 7, 7, 6}));
}

TEST_F(PcxTest, PlacementAtTheWindowOrTheCursorCutAtAllFourEdges) {
    // A 6 x 5 picture whose window starts at (2, 1), into a 12 x 8 buffer.
    const std::string path = file(indexed(6, 5, 2, 1));
    check_placements(
        {
            {"at the window's corner", 0, 50, 50, rect(2, 7, 1, 5), 2, 1},
            {"at the cursor", 2, 0, 0, rect(0, 5, 0, 4), 0, 0},
            {"cut right and bottom", 2, 9, 6, rect(9, 11, 6, 7), 9, 6},
            {"cut left and top", 2, -4, -2, rect(0, 1, 0, 2), -4, -2},
            {"past the right edge", 2, 12, 0, {}, 0, 0},
            {"above the top", 2, 0, -5, {}, 0, 0},
        },
        [&](int32_t flags) { return tl::op_showpcx(path.c_str(), flags | 1); });
}

TEST_F(PcxTest, APictureInTheIoBufferTakesItsColoursFromTheBuffersEnd) {
    Bytes image = image_kit::pcx_file(indexed(4, 2));
    open(24, 4, 2, 0);
    tl::op_imagebuf(image.data(), int32_t(image.size()));
    EXPECT_EQ(tl::op_showpcx(m_dir.file("not used.pcx").c_str(), 4), 0);
    tl::op_imagebuf(nullptr, 0);
    EXPECT_EQ(snapshot().at(3, 1), 0x0D1AF2u);
}

TEST_F(PcxTest, DamagedFilesStayInsideTheBuffer) {
    struct Case {
        const char* what;
        PcxFields fields;
        int32_t code;
        drawing::PixelSet drawn;
    };
    PcxFields cut = indexed(6, 5);
    cut.lines.resize(6 * 2 + 3);  // two lines and half of the third; the others keep it
    cut.colours256.clear();
    PcxFields reversed = indexed(6, 5);
    reversed.xmax = 0, reversed.xmin = 5;
    PcxFields wide = indexed(6, 5);
    wide.planes = 255, wide.plane_bytes = 0xFFFF, wide.xmax = 0xFFFE;
    const std::vector<Case> cases = {
        {"lines cut short", cut, 0, rect(0, 5, 0, 4)},
        {"a window ending before it starts", reversed, 0, {}},
        {"the widest lines there can be", wide, 0, rect(0, 7, 0, 4)},
    };
    for (int depth : {8, 32}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << depth << " bits");
            const std::string path = file(c.fields);
            EXPECT_EQ(in_guarded_buffer(depth, 8, 6, c.drawn, [&] { return tl::op_showpcx(path.c_str(), 8); }), c.code);
        }
    }
}

TEST_F(PcxTest, WrittenFilesHaveTheirLayoutAndReadBack) {
    for (int depth : {8, 16, 24, 32}) {
        SCOPED_TRACE(testing::Message() << depth << "-bit buffer");
        open(depth, 16, 9, 0);
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Long runs, and values of 0xC0 and above that need a run of one.
                const int v = x < 8 ? 0xC3 : x * 7 + y * 29;
                tl::op_setcolor(depth == 8 ? v % 256 : (v * 0x10305) & 0xFFFFFF);
                tl::op_putpixel(x, y);
            }
        }
        const auto drawn = snapshot();
        const std::string path = m_dir.file("written.pcx");
        ASSERT_EQ(tl::op_makepcx(3, 13, 1, 7, path.c_str()), 0);
        const Bytes written = image_kit::read_file(path);
        ASSERT_GT(written.size(), 128u);
        EXPECT_EQ(written[1], 5) << "version";
        EXPECT_EQ(written[65], depth == 8 ? 1 : 3) << "planes";
        EXPECT_EQ(written[66], depth == 8 ? 12 : 11) << "bytes a line: even at 8 bits";
        EXPECT_EQ((Bytes{written[4], written[6], written[8], written[10]}), (Bytes{3, 1, 13, 7}));
        const bool trailer = written.size() > 769 && written[written.size() - 769] == 0x0C;
        EXPECT_EQ(trailer, depth == 8);
        if (depth == 8) {
            EXPECT_EQ(written[written.size() - 768 + 3 * 9], tl_state.logpalette.palPalEntry[9].peRed);
        }

        tl::op_setcolor(0);
        tl::op_fillpage();
        tl::op_move(3, 1);
        ASSERT_EQ(tl::op_showpcx(path.c_str(), 2 | 1), 0);
        const auto read = snapshot();
        for (int y = 1; y <= 7; ++y)
            for (int x = 3; x <= 13; ++x) ASSERT_EQ(read.at(x, y), drawn.at(x, y)) << x << "," << y;
    }
}

TEST_F(PcxTest, RunsAreAtMost63LongAndMayPassFromPlaneToPlane) {
    // One grey 2 x 1 row: its three planes are one run of six.
    open(24, 4, 2, 0x050505);
    tl::op_fillpage();
    const std::string path = m_dir.file("grey.pcx");
    ASSERT_EQ(tl::op_makepcx(0, 1, 0, 0, path.c_str()), 0);
    Bytes written = image_kit::read_file(path);
    EXPECT_EQ(Bytes(written.begin() + 128, written.end()), (Bytes{0xC6, 5}));
    // 100 equal indexes: runs of 63 and 37.
    open(8, 100, 1, 0xC8);
    tl::op_fillpage();
    ASSERT_EQ(tl::op_makepcx(0, 99, 0, 0, path.c_str()), 0);
    written = image_kit::read_file(path);
    ASSERT_EQ(written.size(), 128u + 4 + 769);
    EXPECT_EQ(Bytes(written.begin() + 128, written.begin() + 132), (Bytes{0xFF, 0xC8, 0xE5, 0xC8}));
}

TEST_F(PcxTest, WriterFailures) {
    const std::string path = m_dir.file("w.pcx");
    EXPECT_EQ(tl::op_makepcx(0, 3, 0, 3, path.c_str()), 1) << "no active buffer";
    open(8, 8, 8, 0);
    EXPECT_EQ(tl::op_makepcx(8, 9, 0, 3, path.c_str()), 1) << "nothing of the region in the buffer";
    EXPECT_EQ(tl::op_makepcx(0, 3, 0, 3, m_dir.file("no/folder.pcx").c_str()), 1);
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
