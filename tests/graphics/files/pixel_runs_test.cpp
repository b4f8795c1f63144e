// Pixel-run images: the bytes the writers emit, the runs laid into rows from the
// graphics cursor upward, round trips, and 4-bit packing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"
#include "tests/graphics/drawing_kit.h"
#include "tests/graphics/files/image_file_test.h"

using drawing::art;
using drawing::exactly_changed;
using drawing::snapshot;
using image_kit::Bytes;
using tl::tl_state;

namespace {

class PixelRunsTest : public ImageFileTest {};

TEST_F(PixelRunsTest, WritersEmitRunsOfTheRowsFromTheBottomUp) {
    struct Case {
        const char* what;
        bool packed;
        int width;
        std::vector<Bytes> rows;  // top row first
        Bytes written;
    };
    const std::vector<Case> cases = {
        {"ten pixels of one colour", false, 10, {Bytes(10, 7)}, {7, 10}},
        {"300 pixels of one colour", false, 300, {Bytes(300, 9)}, {9, 255, 9, 45}},
        {"two rows, the bottom one first", false, 3, {{1, 1, 2}, {2, 2, 2}}, {2, 3, 1, 2, 2, 1}},
        {"three packed runs in five bytes", true, 3, {{1, 1, 2}, {2, 2, 2}}, {0x21, 3, 2, 0x20, 1}},
        {"two packed runs in three bytes", true, 4, {{5, 5, 5, 12}}, {0x5C, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(8, 300, 4, 0);
        int y = 1;
        for (const Bytes& row : c.rows) {
            for (int x = 0; x < c.width; ++x) {
                tl::op_setcolor(row[size_t(x)]);
                tl::op_putpixel(x, y);
            }
            ++y;
        }
        const std::string path = m_dir.file("written.run");
        ASSERT_EQ((c.packed ? tl::op_makeppr : tl::op_makespr)(0, c.width - 1, 1, y - 1, path.c_str()), 0);
        EXPECT_EQ(image_kit::read_file(path), c.written);
    }
}

TEST_F(PixelRunsTest, RunsFillRowsOfTheWidthFromTheCursorUpward) {
    // Width 4 from (2, 5): 1 x3, 2 x6 (passing to row 4 and then row 3), none x0, 3 x2.
    const Bytes standard = {1, 3, 2, 6, 9, 0, 3, 2};
    const Bytes packed = {0x12, 3, 6, 0x93, 0, 2};
    using Draw = std::function<int32_t()>;
    const std::vector<std::pair<const char*, Draw>> readers = {
        {"SPR file", [&] { return tl::op_showspr(file(standard).c_str(), 4); }},
        {"SPR file by kind", [&] { return tl::op_dispfile(file(standard).c_str(), 4, 0); }},
        {"SPR in memory", [&] { return tl::op_display(standard.data(), 4, 4); }},
        {"PPR file", [&] { return tl::op_showppr(file(packed).c_str(), 4); }},
        {"PPR file by kind", [&] { return tl::op_dispfile(file(packed).c_str(), 4, 1); }},
        {"PPR in memory", [&] { return tl::op_displayp(packed.data(), 4, 4); }},
    };
    for (const auto& [what, draw] : readers) {
        SCOPED_TRACE(what);
        open(8, 8, 8, 0);
        tl::op_move(2, 5);
        const auto before = snapshot();
        ASSERT_EQ(draw(), 0);
        EXPECT_TRUE(exactly_changed(before, art({"..233...", "..2222..", "..1112.."}, 0, 3)));
        EXPECT_EQ((Bytes{index_at(2, 5), index_at(5, 5), index_at(2, 3), index_at(3, 3), index_at(4, 3)}),
                  (Bytes{1, 2, 2, 3, 3}));
    }
}

TEST_F(PixelRunsTest, ColoursAreLookedUpInDeeperBuffers) {
    open(24, 4, 1, 0);
    tl::op_setrgb(3, 0x12, 0x34, 0x56);
    const Bytes runs = {3, 2};
    ASSERT_EQ(tl::op_display(runs.data(), 1, 4), 0);
    EXPECT_EQ(snapshot().at(1, 0), 0x123456u);
    EXPECT_EQ(snapshot().at(2, 0), 0u);
}

TEST_F(PixelRunsTest, PixelsOutsideTheBufferAreDroppedAndNoWidthDrawsNothing) {
    const Bytes runs = {5, 200, 6, 200};
    drawing::GuardedMemory memory(8, 4, 2);
    ASSERT_EQ(tl::op_vbopen(memory.slot()), 0);
    // Rows of 6 from column -2: the runs pass both side edges and the top.
    tl::op_move(-2, 1);
    auto before = snapshot();
    ASSERT_EQ(tl::op_display(runs.data(), 2, 6), 0);
    EXPECT_TRUE(exactly_changed(before, drawing::rect(0, 3, 0, 1)));
    EXPECT_TRUE(memory.guards_intact());
    // From below the bottom the rows climb into the buffer.
    const Bytes climbing = {7, 8, 6, 8};
    tl::op_move(0, 3);
    before = snapshot();
    ASSERT_EQ(tl::op_display(climbing.data(), 2, 4), 0);
    EXPECT_TRUE(exactly_changed(before, drawing::rect(0, 3, 0, 1)));
    EXPECT_TRUE(drawing::all_changed_are(before, 6));
    // No row of 0 or fewer pixels ever takes a run.
    before = snapshot();
    for (int width : {0, -3}) {
        EXPECT_EQ(tl::op_display(runs.data(), 2, width), 0);
        EXPECT_EQ(tl::op_showspr(file(runs).c_str(), width), 0);
    }
    EXPECT_TRUE(exactly_changed(before, {}));
    EXPECT_TRUE(memory.guards_intact());
    tl::op_vbclose();
}

TEST_F(PixelRunsTest, WrittenRegionsReadBack) {
    for (bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "PPR" : "SPR");
        open(8, 32, 12, 0);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 32; ++x) {
                tl::op_setcolor((x / 3 + y * y) % (packed ? 16 : 256));
                tl::op_putpixel(x, y);
            }
        const auto drawn = snapshot();
        const std::string path = m_dir.file("region.run");
        ASSERT_EQ((packed ? tl::op_makeppr : tl::op_makespr)(5, 25, 2, 10, path.c_str()), 0);
        tl::op_setcolor(0);
        tl::op_fillpage();
        tl::op_move(5, 10);
        ASSERT_EQ((packed ? tl::op_showppr : tl::op_showspr)(path.c_str(), 21), 0);
        const auto read = snapshot();
        for (int y = 2; y <= 10; ++y)
            for (int x = 5; x <= 25; ++x) ASSERT_EQ(read.at(x, y), drawn.at(x, y)) << x << "," << y;
    }
}

TEST_F(PixelRunsTest, ResultsOfTheFileOperations) {
    const std::string path = m_dir.file("w.spr");
    EXPECT_EQ(tl::op_makespr(0, 3, 0, 3, path.c_str()), 1) << "no active buffer";
    EXPECT_EQ(tl::op_showspr(m_dir.file("missing.spr").c_str(), 4), 1);
    EXPECT_EQ(tl::op_showppr(m_dir.file("missing.ppr").c_str(), 4), 1);
    EXPECT_EQ(tl::op_dispfile(m_dir.file("missing.spr").c_str(), 4, 0), 0);
    open(24, 8, 8, 0);
    EXPECT_EQ(tl::op_makeppr(0, 3, 0, 3, path.c_str()), 0) << "deeper buffers are not written";
    EXPECT_FALSE(std::filesystem::exists(path));
    open(8, 8, 8, 0);
    EXPECT_EQ(tl::op_makespr(0, 3, 0, 3, m_dir.file("no/folder.spr").c_str()), 1);
}

TEST_F(PixelRunsTest, PackingTwoPixelsToAByte) {
    uint8_t out[8]{};
    const Bytes nibbles = {0x3A};
    tl::op_unpack(nibbles.data(), out, 1);
    EXPECT_EQ((Bytes{out[0], out[1]}), (Bytes{3, 10}));
    const Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    Bytes packed(4, 0);
    tl::op_pack(pixels.data(), packed.data(), 4, 2);
    EXPECT_EQ(packed, (Bytes{0x12, 0x34, 0x56, 0x78}));
    Bytes unpacked(8, 0);
    tl::op_unpack(packed.data(), unpacked.data(), 4);
    EXPECT_EQ(unpacked, pixels);
    // An odd row's last pixel is packed on its own, and the next row starts again
    // from it: rows of 3 from 1 2 3 4 5 pack as 12 34 50.
    Bytes odd(4, 0xEE);
    tl::op_pack(pixels.data(), odd.data(), 3, 2);
    EXPECT_EQ(odd, (Bytes{0x12, 0x34, 0x50, 0xEE}));
}

}  // namespace
