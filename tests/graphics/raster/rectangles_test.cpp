// Filled, XOR, clipped and dithered rectangles, and boxes.
#include "tests/graphics/drawing_kit.h"

using drawing::exactly_changed;
using drawing::Picture;
using drawing::PixelSet;
using drawing::rect;
using drawing::snapshot;
using tl::tl_state;

class Rectangles : public DrawingTest {};

TEST_F(Rectangles, FillsExactlyTheRectangleAtEveryDepth) {
    const struct {
        int depth;
        uint32_t colour, stored;
    } cases[] = {{8, 0x8C, 0x8C}, {16, 0x1234, 0x1234}, {24, 0xABCDEF, 0xABCDEF}, {32, 0x80ABCDEF, 0x80ABCDEF}};
    const struct {
        int x1, x2, y1, y2;
    } shapes[] = {{3, 17, 2, 5}, {0, 39, 0, 9}, {5, 5, 9, 9}, {1, 2, 0, 9}, {0, 38, 3, 3}};
    for (const auto& c : cases) {
        for (const auto& r : shapes) {
            start(32);
            open(c.depth, 40, 10, static_cast<int32_t>(c.colour));
            const Picture before = snapshot();
            EXPECT_EQ(tl::op_rect(r.x1, r.x2, r.y1, r.y2), 0);
            EXPECT_TRUE(exactly_changed(before, rect(r.x1, r.x2, r.y1, r.y2))) << c.depth << " " << r.x1;
            EXPECT_TRUE(drawing::all_changed_are(before, c.stored));
        }
    }
}

TEST_F(Rectangles, XorAndClippedForms) {
    for (const int depth : drawing::kDepths) {
        start(32);
        open(depth, 32, 16, 0x3C3C3C3C);
        tl::op_rect(0, 31, 0, 15);
        const Picture filled = snapshot();
        tl::op_rectx(2, 29, 3, 12);
        EXPECT_TRUE(exactly_changed(filled, rect(2, 29, 3, 12)));
        EXPECT_TRUE(drawing::all_changed_are(filled, 0)) << depth;
        tl::op_rectx(2, 29, 3, 12);
        EXPECT_TRUE(exactly_changed(filled, {}));

        tl::op_setclip(4, 20, 5, 9);
        tl::op_erase();
        Picture before = snapshot();
        tl::op_clprect(-5, 10, 0, 6);
        EXPECT_TRUE(exactly_changed(before, rect(4, 10, 5, 6)));
        before = snapshot();
        tl::op_clprect(21, 30, 0, 15);  // misses the clip
        tl::op_clprectx(0, 3, 0, 15);
        tl::op_clprect(0, 31, 10, 15);
        EXPECT_TRUE(exactly_changed(before, {}));
        tl::op_clprectx(0, 31, 9, 15);
        EXPECT_TRUE(exactly_changed(before, rect(4, 20, 9, 9)));
    }
}

TEST_F(Rectangles, NeverWriteOutsideTheBuffer) {
    for (const int depth : drawing::kDepths) {
        drawing::GuardedMemory memory(depth, 10, 6);
        ASSERT_EQ(tl::op_vbopen(memory.slot()), 0);
        tl::op_setcolor(-1);
        tl::op_rect(-5, 4, -3, 2);  // caller's error: only the part in the buffer
        tl::op_rectx(INT32_MIN, INT32_MAX, 4, INT32_MAX);
        tl::op_rect(7, 3, 0, 5);  // reversed: nothing
        tl::op_setclip(-50, 50, -50, 50);
        tl::op_clprect(INT32_MIN, INT32_MAX, INT32_MIN, -1);
        tl::op_boxdepth(INT32_MAX, INT32_MIN);
        tl::op_box(-3, 30, -3, 30);
        tl::op_boxx(-3, 30, -3, 30);
        EXPECT_TRUE(memory.guards_intact()) << depth;
        tl::op_vbclose();
        tl::op_vbfree(memory.slot());
    }
}

class Boxes : public DrawingTest {};

TEST_F(Boxes, OutlineBandsOfTheBorderWidths) {
    open(8, 32, 32, 9);
    Picture before = snapshot();
    EXPECT_EQ(tl::op_box(10, 20, 10, 20), 0);
    const PixelSet outline = drawing::unite(drawing::unite(rect(10, 20, 10, 10), rect(10, 20, 20, 20)),
                                            drawing::unite(rect(10, 10, 10, 20), rect(20, 20, 10, 20)));
    EXPECT_EQ(outline.size(), 40u);
    EXPECT_TRUE(exactly_changed(before, outline));

    tl::op_erase();
    before = snapshot();
    EXPECT_EQ(tl::op_boxdepth(3, 2), 0);
    EXPECT_EQ(tl::op_getxbox(), 3);
    EXPECT_EQ(tl::op_getybox(), 2);
    tl::op_setclip(0, 31, 0, 14);
    tl::op_box(5, 25, 8, 20);
    const PixelSet bands = drawing::unite(drawing::unite(rect(5, 25, 8, 9), rect(5, 7, 8, 14)), rect(23, 25, 8, 14));
    EXPECT_TRUE(exactly_changed(before, bands));
}

TEST_F(Boxes, XorBoxInvertsEveryOutlinePixelOnceAndRestores) {
    const struct { int bx, by; } widths[] = {{1, 1}, {2, 3}, {5, 1}, {6, 6}, {7, 9}, {30, 2}, {1, 40}};
    for (const auto& w : widths) {
        SCOPED_TRACE(testing::Message() << w.bx << " x " << w.by);
        start(32);
        open(32, 40, 40, 0x00FFFFFF);
        tl::op_boxdepth(w.bx, w.by);
        Picture before = snapshot();
        tl::op_box(8, 19, 5, 17);
        const PixelSet plain = drawing::changed(before, snapshot());
        tl::op_erase();
        tl::op_move(3, 4);
        EXPECT_EQ(tl::op_boxx(8, 19, 5, 17), 0);
        // A pixel inverted twice would be back to 0 and missing here.
        EXPECT_TRUE(exactly_changed(before, plain));
        EXPECT_EQ(tl::op_getxpos(), 3);
        EXPECT_EQ(tl::op_getypos(), 4);
        tl::op_boxx(8, 19, 5, 17);
        EXPECT_TRUE(exactly_changed(before, {}));
    }
}

TEST_F(Boxes, WorldFormsExchangeTheYLimits) {
    open(8, 11, 11, 4);
    tl::op_setworld(0.0, 10.0, 0.0, 10.0);
    Picture before = snapshot();
    tl::op_rectw(1.0, 3.0, 2.0, 4.0);  // world y 2..4 = rows 6..8
    EXPECT_TRUE(exactly_changed(before, rect(1, 3, 6, 8)));
    tl::op_erase();
    tl::op_clprectw(-5.0, 1.0, 9.0, 20.0);
    EXPECT_TRUE(exactly_changed(before, rect(0, 1, 0, 1)));
    tl::op_erase();
    tl::op_boxw(1.0, 3.0, 2.0, 4.0);
    EXPECT_TRUE(
        exactly_changed(before, drawing::unite(rect(1, 3, 6, 6), drawing::unite(rect(1, 3, 8, 8), {{1, 7}, {3, 7}}))));
    tl::op_boxxw(1.0, 3.0, 2.0, 4.0);
    EXPECT_TRUE(exactly_changed(before, {}));
}

class Dither : public DrawingTest {};

TEST_F(Dither, PatternAnchoredToMemoryRowsAndAlternatingFromX1) {
    open(8, 8, 6, 0);
    const uint8_t pattern[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(tl::op_drect(1, 5, 1, 5, pattern), 0);
    // Row y uses pattern row (maxy - y) mod 4: maxy = 5.
    const int expected[5][5] = {{1, 2, 1, 2, 1}, {7, 8, 7, 8, 7}, {5, 6, 5, 6, 5}, {3, 4, 3, 4, 3}, {1, 2, 1, 2, 1}};
    for (int y = 1; y <= 5; ++y)
        for (int x = 1; x <= 5; ++x) EXPECT_EQ(tl::op_getpixel(x, y), expected[y - 1][x - 1]) << x << "," << y;
    EXPECT_EQ(tl::op_getpixel(0, 1), 0);
    EXPECT_EQ(tl::op_getpixel(6, 1), 0);
    // The phase stays with x1 when the rectangle reaches out of the buffer.
    tl::op_drect(-3, 1, 0, 0, pattern);
    EXPECT_EQ(tl::op_getpixel(0, 0), 4);  // row 0: pattern row 5 mod 4 = 1
    EXPECT_EQ(tl::op_getpixel(1, 0), 3);
    tl::op_setworld(0.0, 7.0, 0.0, 5.0);
    tl::op_drectw(7.0, 7.0, 0.0, 0.0, pattern);  // world (7, 0) is pixel (7, 5)
    EXPECT_EQ(tl::op_getpixel(7, 5), 1);

    start(32);
    open(16, 8, 6, 0);
    const Picture before = snapshot();
    EXPECT_EQ(tl::op_drect(1, 5, 1, 5, pattern), 0);
    EXPECT_TRUE(exactly_changed(before, {}));
}

TEST_F(Rectangles, ABufferWithoutAWholePixelIsNeverWritten) {
    // At 4 bits a row has width x 4 / 8 = 0 bytes: the buffer holds no pixel.
    drawing::GuardedMemory memory(4, 8, 8);
    ASSERT_GE(memory.slot(), 0);
    ASSERT_EQ(tl::op_vbopen(memory.slot()), 0);
    tl::op_setcolor(-1);
    tl::op_setclip(-10, 10, -10, 10);
    const int32_t v[] = {0, 0, 7, 0, 7, 7, 0, 7};
    tl::op_rect(0, 7, 0, 7);
    tl::op_point(1, 1);
    tl::op_putpixel(1, 1);
    tl::op_move(0, 0);
    tl::op_draw(7, 7);
    tl::op_dash(0, 7, 0xFFFF);
    tl::op_box(0, 7, 0, 7);
    tl::op_boxx(0, 7, 0, 7);
    tl::op_circlef(3);
    tl::op_arc(3, 0, 3599);
    tl::op_polyfill(v, nullptr, 4);
    tl::op_flood(2, 2);
    tl::op_paint(2, 2);
    EXPECT_EQ(tl::op_getpixel(1, 1), 0);
    EXPECT_TRUE(memory.guards_intact());
}
