// Raw blocks, palette-index images and direct-colour bitmaps between the active
// buffer and caller memory, and cut, paste and invert on caller images.
#include <cstring>
#include <numeric>
#include <vector>

#include "graphics/raster/conversions.h"
#include "tests/graphics/drawing_kit.h"

using drawing::exactly_changed;
using drawing::Picture;
using drawing::PixelSet;
using drawing::rect;
using drawing::snapshot;
using tl::tl_state;

namespace {

// Palette entries 1..5 made distinct, so that each index draws a colour of its own.
void set_palette() {
    const uint8_t triples[] = {0x10, 0x20, 0x30, 0x80, 0x40, 0xF8, 0xFF, 0x00,
                               0x08, 0x04, 0xFC, 0x7F, 0x33, 0x66, 0x99};
    tl::op_setdacs(1, 5, triples);
}

// What index i of a palette-index image stores at the active depth.
uint32_t index_pixel(int i) {
    const win::PALETTEENTRY& e = tl_state.logpalette.palPalEntry[i];
    switch (tl_state.depth) {
        case 8: return static_cast<uint32_t>(i);
        case 16: return tl::rgb565(e.peRed, e.peGreen, e.peBlue);
        default: return uint32_t{e.peRed} << 16 | uint32_t{e.peGreen} << 8 | e.peBlue;
    }
}

class ImageBlocks : public DrawingTest {
protected:
    void open_with_palette(int depth, int width, int height) {
        start(32);
        open(depth, width, height, 0);
        set_palette();
    }
};

}  // namespace

TEST_F(ImageBlocks, ARawBlockGoesInTopRowFirstAndReadsBackAtEveryDepth) {
    for (const int depth : drawing::kDepths) {
        SCOPED_TRACE(depth);
        start(32);
        open(depth, 16, 8, 0);
        const int bytes = depth / 8;
        std::vector<uint8_t> block(5 * 3 * bytes);
        std::iota(block.begin(), block.end(), uint8_t{1});
        const Picture before = snapshot();
        EXPECT_EQ(tl::op_putblock(block.data(), 2, 6, 4, 6), 0);
        EXPECT_TRUE(exactly_changed(before, rect(2, 6, 4, 6)));
        // The block's first bytes are the top row's leftmost pixel, as stored.
        EXPECT_EQ(std::memcmp(tl::op_getline(4) + 2 * bytes, block.data(), 5 * bytes), 0);
        EXPECT_EQ(tl::op_getline(4), tl_state.bits + tl_state.rowbytes * (tl_state.maxy - 4));
        std::vector<uint8_t> back(block.size(), 0xEE);
        EXPECT_EQ(tl::op_getblock(back.data(), 2, 6, 4, 6), 0);
        EXPECT_EQ(back, block);
    }
}

TEST_F(ImageBlocks, AnIndexImageGoesUpFromTheCursorThroughThePaletteAtEveryDepth) {
    const uint8_t image[] = {1, 2, 3, 4};
    for (const int depth : drawing::kDepths) {
        SCOPED_TRACE(depth);
        open_with_palette(depth, 24, 24);
        tl::op_move(10, 20);
        const Picture before = snapshot();
        EXPECT_EQ(tl::op_putimage(image, 2, 2), 0);
        EXPECT_TRUE(exactly_changed(before, {{10, 20}, {11, 20}, {10, 19}, {11, 19}}));
        const Picture after = snapshot();
        EXPECT_EQ(after.at(10, 20), index_pixel(1));
        EXPECT_EQ(after.at(11, 20), index_pixel(2));
        EXPECT_EQ(after.at(10, 19), index_pixel(3));
        EXPECT_EQ(after.at(11, 19), index_pixel(4));
    }
}

TEST_F(ImageBlocks, TransparentMirroredAndClippedIndexImages) {
    // Three stored rows of four: the bottom row first; 0 is transparent but for putimage.
    const uint8_t image[] = {1, 0, 2, 3, 0, 4, 5, 0, 2, 2, 0, 1};
    using Draw = int32_t (*)(const uint8_t*, int32_t, int32_t);
    const struct {
        const char* name;
        Draw draw;
        PixelSet expected;
    } cases[] = {
        {"putimage", tl::op_putimage, rect(3, 6, 4, 6)},
        {"drwimage", tl::op_drwimage, {{3, 6}, {5, 6}, {6, 6}, {4, 5}, {5, 5}, {3, 4}, {4, 4}, {6, 4}}},
        {"revimage", tl::op_revimage, {{6, 6}, {4, 6}, {3, 6}, {5, 5}, {4, 5}, {6, 4}, {5, 4}, {3, 4}}},
        {"clpimage", tl::op_clpimage, {{3, 6}, {5, 6}, {4, 5}, {5, 5}}},
        {"flpimage", tl::op_flpimage, {{4, 6}, {3, 6}, {5, 5}, {4, 5}}},
    };
    for (const int depth : drawing::kDepths)
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << depth << " bits");
            open_with_palette(depth, 12, 10);
            // A background no index of the image has, so that index 0 shows where it is drawn.
            tl::op_setcolor(-1);
            tl::op_fillpage();
            tl::op_setclip(0, 5, 5, 9);
            tl::op_move(3, 6);
            const Picture before = snapshot();
            EXPECT_EQ(c.draw(image, 4, 3), 0);
            EXPECT_TRUE(exactly_changed(before, c.expected));
        }
    // The mirrored row's first stored pixel lands at xpos + width - 1.
    open_with_palette(8, 12, 10);
    tl::op_move(3, 6);
    tl::op_revimage(image, 4, 3);
    EXPECT_EQ(tl::op_getpixel(6, 6), 1);
    EXPECT_EQ(tl::op_getpixel(3, 6), 3);
}

TEST_F(ImageBlocks, DirectColourBitmapsWithBlackTransparentAndNothingAtEightBits) {
    // Two pixels: black, then (blue 0x11, green 0x22, red 0x33); at 16 bits two words.
    const uint8_t bgr[] = {0, 0, 0, 0x11, 0x22, 0x33};
    const uint8_t words[] = {0, 0, 0x34, 0x12};
    using Draw = int32_t (*)(const uint8_t*, int32_t, int32_t);
    const struct {
        Draw draw;
        PixelSet expected;
    } cases[] = {{tl::op_putdcb, {{2, 3}, {3, 3}}},
                 {tl::op_drawdcb, {{3, 3}}},
                 {tl::op_revdcb, {{2, 3}}},
                 {tl::op_clipdcb, {}},
                 {tl::op_flipdcb, {{2, 3}}}};
    for (const int depth : drawing::kDepths)
        for (const auto& c : cases) {
            SCOPED_TRACE(depth);
            start(32);
            open(depth, 8, 8, 0);
            // Pixels written keep no fourth byte from what was there.
            tl::op_setcolor(-1);
            tl::op_fillpage();
            tl::op_setclip(0, 2, 0, 7);
            tl::op_move(2, 3);
            const Picture before = snapshot();
            EXPECT_EQ(c.draw(depth == 16 ? words : bgr, 2, 1), 0);
            if (depth == 8) {
                EXPECT_TRUE(exactly_changed(before, {}));
                continue;
            }
            EXPECT_TRUE(exactly_changed(before, c.expected));
            const uint32_t colour = depth == 16 ? 0x1234 : 0x332211;
            const Picture after = snapshot();
            for (const auto& [x, y] : c.expected) {
                if (after.at(x, y) != 0) {
                    EXPECT_EQ(after.at(x, y), colour);
                }
            }
        }
}

TEST_F(ImageBlocks, EveryFormWritesAndReadsOnlyInsideTheBuffer) {
    std::vector<uint8_t> caller(4 * 40 * 40, 7);
    for (const int depth : drawing::kDepths) {
        SCOPED_TRACE(depth);
        drawing::GuardedMemory memory(depth, 8, 6);
        ASSERT_EQ(tl::op_vbopen(memory.slot()), 0);
        tl::op_setclip(-100, 100, -100, 100);  // the caller's error: the buffer still bounds everything
        for (const auto& [x, y] : {std::pair{-5, 3}, std::pair{6, 40}, std::pair{-30, -30}, std::pair{3, 2}}) {
            tl::op_move(x, y);
            for (auto draw : {tl::op_putimage, tl::op_drwimage, tl::op_clpimage, tl::op_revimage, tl::op_flpimage,
                              tl::op_putdcb, tl::op_drawdcb, tl::op_clipdcb, tl::op_revdcb, tl::op_flipdcb})
                EXPECT_EQ(draw(caller.data(), 40, 40), 0);
        }
        std::vector<uint8_t> block(caller.size(), 9);
        EXPECT_EQ(tl::op_getblock(block.data(), -10, 9, -15, 4), 0);
        EXPECT_EQ(tl::op_putblock(caller.data(), -10, 9, -15, 4), 0);
        EXPECT_TRUE(memory.guards_intact());
        // Block bytes for pixels outside the buffer are left alone.
        EXPECT_EQ(block[0], 9);
        EXPECT_EQ(tl::op_getline(-1), nullptr);
        EXPECT_EQ(tl::op_getline(6), nullptr);

        // Sizes whose bytes do not fit 32 bits fail as the library's other size checks do.
        EXPECT_EQ(tl::op_putimage(caller.data(), 65536, 65536), -2);
        EXPECT_EQ(tl::op_getblock(block.data(), INT32_MIN, INT32_MAX, 0, 0), -2);
        EXPECT_EQ(tl::op_putdcb(caller.data(), 1 << 30, 1), depth == 8 ? 0 : -2);
        EXPECT_EQ(tl::op_putimage(caller.data(), -4, 3), 0);
        tl::op_vbclose();
        tl::op_vbfree(memory.slot());
    }
}

TEST_F(ImageBlocks, CutAndPasteWithinTheLargeImage) {
    std::vector<uint8_t> large(10 * 6);
    std::iota(large.begin(), large.end(), uint8_t{0});
    const std::vector<uint8_t> original = large;
    std::vector<uint8_t> small(3 * 2, 0xEE);
    EXPECT_EQ(tl::op_cut(large.data(), small.data(), 4, 2, 10, 3, 2), 0);
    EXPECT_EQ(small, (std::vector<uint8_t>{24, 25, 26, 34, 35, 36}));
    EXPECT_EQ(tl::op_paste(large.data(), small.data(), 4, 2, 10, 3, 2), 0);
    EXPECT_EQ(large, original);
    small = {1, 2, 3, 4, 5, 6};
    tl::op_paste(large.data(), small.data(), 0, 0, 10, 3, 2);
    EXPECT_EQ(large[0], 1);
    EXPECT_EQ(large[12], 6);

    // A rectangle reaching past the large image's rows keeps to them: the rest of
    // the small image is left as it was.
    large = original;
    small.assign(4 * 2, 0xEE);
    EXPECT_EQ(tl::op_cut(large.data(), small.data(), 8, 0, 10, 4, 2), 0);
    EXPECT_EQ(small, (std::vector<uint8_t>{8, 9, 0xEE, 0xEE, 18, 19, 0xEE, 0xEE}));
    small.assign(4 * 2, 0xEE);
    EXPECT_EQ(tl::op_cut(large.data(), small.data(), -2, -1, 10, 4, 2), 0);
    EXPECT_EQ(small, (std::vector<uint8_t>{0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0, 1}));
    EXPECT_EQ(tl::op_cut(large.data(), small.data(), 0, INT32_MAX - 1, 10, 4, 2), -2);

    // The bitmap forms count columns and widths in pixels of the depth's size.
    open(24, 4, 4, 0);
    std::vector<uint8_t> wide(4 * 3 * 2);
    std::iota(wide.begin(), wide.end(), uint8_t{0});
    std::vector<uint8_t> piece(2 * 3);
    EXPECT_EQ(tl::op_cutdcb(wide.data(), piece.data(), 1, 1, 4, 2, 1), 0);
    EXPECT_EQ(piece, (std::vector<uint8_t>{15, 16, 17, 18, 19, 20}));
    start(32);
    open(16, 4, 4, 0);
    std::vector<uint8_t> halves(2 * 2);
    EXPECT_EQ(tl::op_cutdcb(wide.data(), halves.data(), 1, 1, 4, 2, 1), 0);
    EXPECT_EQ(halves, (std::vector<uint8_t>{10, 11, 12, 13}));
    start(32);
    open(8, 4, 4, 0);
    halves.assign(4, 0xEE);
    tl::op_cutdcb(wide.data(), halves.data(), 1, 1, 4, 2, 1);
    EXPECT_EQ(halves, std::vector<uint8_t>(4, 0xEE));
}

TEST_F(ImageBlocks, InvertTurnsImagesUpsideDown) {
    std::vector<uint8_t> image = {1, 2, 3, 4, 5, 6, 7, 8, 9};  // three rows of three
    EXPECT_EQ(tl::op_invert(image.data(), 3, 3), 0);
    EXPECT_EQ(image, (std::vector<uint8_t>{7, 8, 9, 4, 5, 6, 1, 2, 3}));
    tl::op_invert(image.data(), 3, 3);
    EXPECT_EQ(image, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Bitmaps: 3 bytes a pixel at 24 bits and more, 2 below.
    for (const auto& [depth, expected] : {std::pair{32, std::vector<uint8_t>{4, 5, 6, 1, 2, 3}},
                                          std::pair{8, std::vector<uint8_t>{5, 6, 3, 4, 1, 2}}}) {
        start(32);
        open(depth, 4, 4, 0);
        std::vector<uint8_t> bitmap = {1, 2, 3, 4, 5, 6};
        EXPECT_EQ(tl::op_invdcb(bitmap.data(), 1, depth == 32 ? 2 : 3), 0);
        EXPECT_EQ(bitmap, expected) << depth;
    }
}
