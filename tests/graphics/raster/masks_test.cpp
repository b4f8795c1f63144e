// Monochrome bitmaps read and drawn in the current colour, and run-length masks.
#include <vector>

#include "tests/graphics/drawing_kit.h"

using drawing::art;
using drawing::exactly_changed;
using drawing::Picture;
using drawing::PixelSet;
using drawing::rect;
using drawing::snapshot;
using tl::tl_state;

namespace {

class Masks : public DrawingTest {
protected:
    // A buffer whose every pixel is set, so that cleared pixels show.
    void open_filled(int depth, int width, int height) {
        start(32);
        open(depth, width, height, -1);
        tl::op_fillpage();
    }
};

}  // namespace

TEST_F(Masks, KeepAndClearRunsAlternateAndGoUpARowAtTheRowsEnd) {
    const uint8_t mask[] = {2, 3};
    for (const int depth : drawing::kDepths) {
        SCOPED_TRACE(depth);
        open_filled(depth, 8, 8);
        tl::op_move(0, 5);
        const Picture before = snapshot();
        EXPECT_EQ(tl::op_drawmask(mask, 2, 4), 0);
        EXPECT_TRUE(exactly_changed(before, {{2, 5}, {3, 5}, {0, 4}}));
        EXPECT_TRUE(drawing::all_changed_are(before, 0));
    }
}

TEST_F(Masks, ReversedAndClippedForms) {
    // keep 1, clear 6, keep 2, clear 3 over rows of four from (1, 6) up
    const uint8_t mask[] = {1, 6, 2, 3};
    using Apply = int32_t (*)(const uint8_t*, int32_t, int32_t);
    const struct {
        const char* name;
        Apply apply;
        PixelSet cleared;
    } cases[] = {
        {"drawmask", tl::op_drawmask, art({"..###", ".###.", "..###"}, 0, 4)},
        {"revmask", tl::op_revmask, art({".###.", "..###", ".###."}, 0, 4)},
        {"clipmask", tl::op_clipmask, art({"", ".###.", "..##."}, 0, 4)},
        {"flipmask", tl::op_flipmask, art({"", "..##.", ".###."}, 0, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open_filled(8, 8, 8);
        tl::op_setclip(0, 3, 5, 7);
        tl::op_move(1, 6);
        const Picture before = snapshot();
        EXPECT_EQ(c.apply(mask, 4, 4), 0);
        EXPECT_TRUE(exactly_changed(before, c.cleared));
    }
}

TEST_F(Masks, LongRunsAreSplitByZeroCountsAndSpanRows) {
    // A clear run of 255 + 45 over rows of 100 pixels, then a keep run of 7 and a clear run of 1.
    const uint8_t mask[] = {0, 255, 0, 45, 7, 1};
    open_filled(24, 100, 10);
    tl::op_move(0, 9);
    const Picture before = snapshot();
    tl::op_drawmask(mask, 6, 100);
    EXPECT_TRUE(exactly_changed(before, drawing::unite(rect(0, 99, 7, 9), {{7, 6}})));
}

TEST_F(Masks, RunsLeavingTheBufferWriteNothingOutsideIt) {
    std::vector<uint8_t> mask(4000, 255);
    for (const int depth : drawing::kDepths) {
        drawing::GuardedMemory memory(depth, 8, 6);
        ASSERT_EQ(tl::op_vbopen(memory.slot()), 0);
        tl::op_setclip(-100, 100, -100, 100);
        for (const auto& [x, y] : {std::pair{-3, 2}, std::pair{5, 30}, std::pair{2, -1}, std::pair{INT32_MAX, 3}}) {
            tl::op_move(x, y);
            for (auto apply : {tl::op_drawmask, tl::op_clipmask, tl::op_revmask, tl::op_flipmask})
                for (const int32_t width : {1, 7, 300, INT32_MAX}) EXPECT_EQ(apply(mask.data(), 4000, width), 0);
        }
        EXPECT_EQ(tl::op_drawmask(mask.data(), 4000, 0), 0);  // rows of no pixels: nothing
        EXPECT_TRUE(memory.guards_intact()) << depth;
        tl::op_vbclose();
        tl::op_vbfree(memory.slot());
    }
}

TEST_F(Masks, AMapReadBackRedrawsExactlyThePixelsOfTheCurrentColour) {
    for (const int depth : drawing::kDepths) {
        SCOPED_TRACE(depth);
        start(32);
        open(depth, 24, 8, 0);
        // Pixels of another colour and of the current one inside the map's 12 x 3 area.
        tl::op_setcolor(depth == 8 ? 7 : 0x0707);
        tl::op_rect(0, 23, 0, 7);
        const PixelSet marked = {{2, 6}, {3, 6}, {9, 5}, {13, 4}, {2, 4}, {12, 6}};
        tl::op_setcolor(depth == 8 ? 0xC3 : 0x4321);
        for (const auto& [x, y] : marked) tl::op_putpixel(x, y);
        tl::op_move(2, 6);
        std::vector<uint8_t> map(2 * 3, 0xEE);
        EXPECT_EQ(tl::op_getmap(map.data(), 2, 3), 0);
        // Bit 7 of a row's first byte is the cursor column; the first row the cursor row.
        EXPECT_EQ(map, (std::vector<uint8_t>{0xC0, 0x20, 0x01, 0x00, 0x80, 0x10}));

        tl::op_erase();
        const Picture before = snapshot();
        EXPECT_EQ(tl::op_drawmap(map.data(), 2, 3), 0);
        EXPECT_TRUE(exactly_changed(before, marked));
        EXPECT_TRUE(drawing::all_changed_are(before, depth == 8 ? 0xC3 : 0x4321));
    }
    // At 24 bits the pixel's three bytes meet the whole colour value: a top byte matches nothing.
    start(32);
    open(24, 8, 8, 0x4321);
    tl::op_rect(0, 7, 0, 7);
    tl::op_setcolor(0x01004321);
    tl::op_move(0, 7);
    std::vector<uint8_t> map(8, 0xEE);
    tl::op_getmap(map.data(), 1, 8);
    EXPECT_EQ(map, std::vector<uint8_t>(8, 0));
}

TEST_F(Masks, AClippedMapIsCutToThePixel) {
    const std::vector<uint8_t> ones(2 * 2, 0xFF);
    open(16, 24, 8, 0x1234);
    tl::op_setclip(3, 9, 0, 2);
    tl::op_move(0, 3);
    const Picture before = snapshot();
    EXPECT_EQ(tl::op_clipmap(ones.data(), 2, 2), 0);
    EXPECT_TRUE(exactly_changed(before, rect(3, 9, 2, 2)));
    tl::op_drawmap(ones.data(), 2, 2);
    EXPECT_TRUE(exactly_changed(before, rect(0, 15, 2, 3)));
}
