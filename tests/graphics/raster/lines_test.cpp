// Points and lines: pixel forms by depth, outcode clipping with the cursor left
// at the unclipped end, tracing from the upper end, XOR lines and dashes.
#include <random>

#include "tests/graphics/drawing_kit.h"

using drawing::art;
using drawing::exactly_changed;
using drawing::Picture;
using drawing::PixelSet;
using drawing::snapshot;
using tl::tl_state;

class Points : public DrawingTest {};

TEST_F(Points, PixelFormsAtEveryDepth) {
    const struct {
        int depth;
        int32_t colour;
        uint32_t stored;
    } cases[] = {{8, 0x1234, 0x34}, {16, 0x12345678, 0x5678}, {24, 0x12345678, 0x345678}, {32, 0x12345678, 0x12345678}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        start(32);
        open(c.depth, 8, 4, c.colour);
        const Picture before = snapshot();
        EXPECT_EQ(tl::op_point(5, 1), 0);
        EXPECT_TRUE(exactly_changed(before, {{5, 1}}));
        EXPECT_EQ(static_cast<uint32_t>(tl::op_getpixel(5, 1)), c.stored);
        tl::op_putpixel(0, 3);
        EXPECT_EQ(static_cast<uint32_t>(tl::op_getpixel(0, 3)), c.stored);
        // XOR twice restores; outside the clip nothing is written.
        tl::op_pointx(5, 1);
        EXPECT_EQ(tl::op_getpixel(5, 1), 0);
        tl::op_pointx(5, 1);
        tl::op_setclip(1, 6, 1, 2);
        const Picture clipped = snapshot();
        tl::op_point(0, 1);
        tl::op_point(7, 1);
        tl::op_point(3, 3);
        tl::op_pointx(3, 0);
        EXPECT_TRUE(exactly_changed(clipped, {}));
    }
}

TEST_F(Points, MappedIndexAtEightBitsAndStoredByteOrder) {
    open(8, 4, 4, 0);
    tl::op_defcolor(5, 9);
    tl::op_setcolor(5);
    tl::op_point(1, 1);
    EXPECT_EQ(tl::op_getpixel(1, 1), 9);
    EXPECT_EQ(tl::op_getcolor(), 5);

    start(32);
    open(24, 4, 4, 0);
    uint8_t* p = tl_state.bits + tl_state.rowbytes * (tl_state.maxy - 2) + 3 * 1;
    p[0] = 0x11, p[1] = 0x22, p[2] = 0x33;
    EXPECT_EQ(tl::op_getpixel(1, 2), 0x332211);
}

TEST_F(Points, UnclippedFormsNeverLeaveTheBuffer) {
    drawing::GuardedMemory memory(32, 8, 8);
    ASSERT_EQ(tl::op_vbopen(memory.slot()), 0);
    tl::op_setcolor(-1);
    tl::op_setclip(-100, 100, -100, 100);  // stored as passed, wider than the buffer
    const Picture before = snapshot();
    for (const int32_t v : {-1, 8, 1000, INT32_MIN, INT32_MAX}) {
        tl::op_putpixel(v, 3);
        tl::op_putpixel(3, v);
        tl::op_point(v, v);
        tl::op_pointx(3, v);
        EXPECT_EQ(tl::op_getpixel(v, 3), 0);
    }
    EXPECT_TRUE(exactly_changed(before, {}));
    EXPECT_TRUE(memory.guards_intact());
    tl::op_vbclose();
    EXPECT_EQ(tl::op_point(1, 1), 0);  // no buffer: nothing, result 0
    EXPECT_EQ(tl::op_getpixel(1, 1), 0);
}

class Lines : public DrawingTest {};

TEST_F(Lines, ClippedAtEachEdgeWithTheCursorAtTheUnclippedEnd) {
    const struct {
        const char* what;
        int x0, y0, x1, y1;
        PixelSet pixels;
    } cases[] = {
        {"left", 0, 6, 8, 6, drawing::rect(4, 8, 6, 6)},
        {"top", 6, 0, 6, 8, drawing::rect(6, 6, 4, 8)},
        {"right", 8, 9, 15, 9, drawing::rect(8, 11, 9, 9)},
        {"bottom", 9, 8, 9, 15, drawing::rect(9, 9, 8, 11)},
        {"corner to corner", 0, 0, 15, 15, {{4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}}},
        // Clipping moves the start to (4, 4) (4 + 3/6 truncated) and the rest is
        // traced from there: not the unclipped line's (4, 5), (5, 5).
        {"truncated crossing", 1, 4, 7, 5, {{4, 4}, {5, 4}, {6, 5}, {7, 5}}},
        {"wholly left", 0, 0, 3, 15, {}},
        {"wholly below", 0, 12, 15, 15, {}},
        {"to itself", 7, 7, 7, 7, {{7, 7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start(32);
        open(8, 16, 16, 3);
        tl::op_setclip(4, 11, 4, 11);
        const Picture before = snapshot();
        tl::op_move(c.x0, c.y0);
        EXPECT_EQ(tl::op_draw(c.x1, c.y1), 0);
        EXPECT_TRUE(exactly_changed(before, c.pixels));
        EXPECT_EQ(tl::op_getxpos(), c.x1);
        EXPECT_EQ(tl::op_getypos(), c.y1);
    }
    // The issue's own case: (-10, 5) to (20, 5) in a 16 x 16 clip.
    start(32);
    open(8, 32, 32, 3);
    tl::op_setclip(0, 15, 0, 15);
    const Picture before = snapshot();
    tl::op_move(-10, 5);
    tl::op_draw(20, 5);
    EXPECT_TRUE(exactly_changed(before, drawing::rect(0, 15, 5, 5)));
    EXPECT_EQ(tl::op_getxpos(), 20);
}

TEST_F(Lines, TracedFromTheUpperEndWhicheverWayDrawn) {
    const struct {
        int x0, y0, x1, y1;
        PixelSet pixels;
    } cases[] = {
        // Ties step at error 0: the line goes down as early as it can.
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {4, 0, 0, 2, {{4, 0}, {3, 1}, {2, 1}, {1, 2}, {0, 2}}},
        {0, 0, 2, 4, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
    };
    for (const auto& c : cases) {
        for (const bool reversed : {false, true}) {
            start(32);
            open(16, 8, 8, 0xF800);
            const Picture before = snapshot();
            tl::op_move(reversed ? c.x1 : c.x0, reversed ? c.y1 : c.y0);
            tl::op_draw(reversed ? c.x0 : c.x1, reversed ? c.y0 : c.y1);
            EXPECT_TRUE(exactly_changed(before, c.pixels)) << c.x0 << "," << c.y0 << " reversed " << reversed;
        }
    }
}

TEST_F(Lines, XorLinesRestoreAndRelativeAndWorldFormsMoveTheCursor) {
    for (const int depth : drawing::kDepths) {
        start(32);
        open(depth, 16, 16, 0x5A5A5A5A);
        tl::op_fillpage();
        const Picture filled = snapshot();
        tl::op_move(1, 2);
        tl::op_drawx(14, 11);
        EXPECT_FALSE(drawing::changed(filled, snapshot()).empty());
        tl::op_move(14, 11);
        tl::op_drawx(1, 2);
        EXPECT_TRUE(exactly_changed(filled, {})) << depth;
    }
    start(32);
    open(32, 100, 100, 7);
    tl::op_move(10, 10);
    tl::op_drawrel(5, -3);
    EXPECT_EQ(tl::op_getxpos(), 15);
    EXPECT_EQ(tl::op_getypos(), 7);
    EXPECT_EQ(tl::op_getpixel(15, 7), 7);
    tl::op_drawrelx(0, 2);
    EXPECT_EQ(tl::op_getypos(), 9);
    tl::op_setworld(0.0, 99.0, 0.0, 99.0);
    tl::op_draww(50.0, 99.0);
    EXPECT_EQ(tl::op_getxpos(), 50);
    EXPECT_EQ(tl::op_getypos(), 0);
    EXPECT_EQ(tl_state.world_xpos, 50.0);
    tl::op_drawrw(-10.0, -9.0);
    EXPECT_EQ(tl::op_getxpos(), 40);
    EXPECT_EQ(tl::op_getypos(), 9);
    EXPECT_EQ(tl::op_getpixel(40, 9), 7);
    tl::op_drawxw(0.0, 0.0);
    tl::op_drawrxw(1.0, 1.0);
    EXPECT_EQ(tl::op_getxpos(), 1);
    EXPECT_EQ(tl::op_getypos(), 98);
}

TEST_F(Lines, HugeCoordinatesStayInsideTheBuffer) {
    drawing::GuardedMemory memory(24, 16, 16);
    ASSERT_EQ(tl::op_vbopen(memory.slot()), 0);
    tl::op_setcolor(0xFFFFFF);
    const Picture before = snapshot();
    tl::op_move(INT32_MIN, INT32_MIN);
    tl::op_draw(INT32_MAX, INT32_MAX);  // slope exactly 1 through the origin's diagonal
    PixelSet diagonal;
    for (int i = 0; i < 16; ++i) diagonal.insert({i, i});
    EXPECT_TRUE(exactly_changed(before, diagonal));
    tl::op_setclip(-1000000, 1000000, INT32_MIN, INT32_MAX);
    tl::op_move(INT32_MAX, 5);
    tl::op_drawx(INT32_MIN, 5);
    tl::op_drawrel(INT32_MAX, INT32_MAX);  // wraps as 32-bit arithmetic does
    EXPECT_TRUE(memory.guards_intact());
}

class Dashes : public DrawingTest {
protected:
    struct Box {
        int xmin, xmax, ymin, ymax;
        bool contains(int x, int y) const { return x >= xmin && x <= xmax && y >= ymin && y <= ymax; }
    };

    // Every step of the pattern walk, as the rule states it, clipped pixel by pixel.
    static PixelSet reference(int x0, int y0, int x1, int y1, uint16_t pattern, const Box& c) {
        PixelSet out;
        const int dx = x1 - x0, dy = y1 - y0, sx = dx >= 0 ? 1 : -1, sy = dy >= 0 ? 1 : -1;
        const bool xm = std::abs(dx) >= std::abs(dy);
        const int major = xm ? std::abs(dx) : std::abs(dy), minor = xm ? std::abs(dy) : std::abs(dx);
        int e = 2 * minor - major, x = x0, y = y0;
        uint16_t bits = pattern;
        for (int k = 0; k <= major; ++k) {
            const bool on = bits & 0x8000;
            bits = static_cast<uint16_t>(bits << 1 | bits >> 15);
            if (on && c.contains(x, y)) out.insert({x, y});
            if (e < 0) {
                e += 2 * minor;
                (xm ? x : y) += xm ? sx : sy;
            } else {
                e += 2 * minor - 2 * major;
                x += sx;
                y += sy;
            }
        }
        return out;
    }
};

TEST_F(Dashes, PatternRotatesFromBit15AndRestartsAtEveryCall) {
    open(8, 64, 8, 1);
    Picture before = snapshot();
    tl::op_move(0, 1);
    tl::op_dash(40, 1, 0x8000);
    EXPECT_TRUE(exactly_changed(before, {{0, 1}, {16, 1}, {32, 1}}));
    EXPECT_EQ(tl::op_getxpos(), 40);

    before = snapshot();
    tl::op_move(0, 3);
    tl::op_dash(19, 3, 0xF0F0);
    EXPECT_TRUE(exactly_changed(before, art({"####....####....####"}, 0, 3)));
    before = snapshot();
    tl::op_move(0, 5);
    tl::op_dashrel(9, 0, 0xF0F0);
    tl::op_dashrel(9, 0, 0xF0F0);  // starts again at bit 15 on the last pixel
    EXPECT_TRUE(exactly_changed(before, art({"####....#####....##"}, 0, 5)));
    // Every pixel of a solid pattern, from the cursor (not reordered), also upward.
    before = snapshot();
    tl::op_move(30, 7);
    tl::op_dash(33, 4, 0xFFFF);
    EXPECT_TRUE(exactly_changed(before, {{30, 7}, {31, 6}, {32, 5}, {33, 4}}));
    // World forms keep the world cursor and draw to its conversion.
    tl::op_setworld(0.0, 63.0, 0.0, 7.0);
    tl::op_move(40, 7);
    before = snapshot();
    tl::op_dashw(43.0, 0.0, 0xFFFF);
    tl::op_dashrw(2.0, 0.0, 0xFFFF);
    EXPECT_TRUE(exactly_changed(before, drawing::rect(40, 45, 7, 7)));
    EXPECT_EQ(tl_state.world_xpos, 45.0);
    EXPECT_EQ(tl::op_getxpos(), 45);
    before = snapshot();
    tl::op_pointw(60.0, 7.0);  // pixel (60, 0)
    tl::op_pointxw(61.0, 7.0);
    EXPECT_TRUE(exactly_changed(before, {{60, 0}, {61, 0}}));
}

TEST_F(Dashes, ClippedPixelByPixelLikeTheFullWalk) {
    open(8, 32, 32, 1);
    tl::op_setclip(5, 25, 3, 28);
    const Box clip{5, 25, 3, 28};
    std::mt19937 random(21);
    std::uniform_int_distribution<int> coordinate(-40, 70);
    std::uniform_int_distribution<int> bits(0, 0xFFFF);
    for (int i = 0; i < 300; ++i) {
        const int x0 = coordinate(random), y0 = coordinate(random), x1 = coordinate(random), y1 = coordinate(random);
        const auto pattern = static_cast<uint16_t>(bits(random));
        tl::op_erase();
        const Picture before = snapshot();
        tl::op_move(x0, y0);
        tl::op_dash(x1, y1, pattern);
        ASSERT_TRUE(exactly_changed(before, reference(x0, y0, x1, y1, pattern, clip)))
            << x0 << "," << y0 << " to " << x1 << "," << y1 << " pattern " << pattern;
    }
    // A dash from far outside starts its pattern at the cursor: with 0x8000 on a
    // line from -2^31 only columns that are multiples of 16 are drawn.
    tl::op_setclip(0, 31, 0, 31);
    tl::op_erase();
    const Picture before = snapshot();
    tl::op_move(INT32_MIN, 9);
    tl::op_dash(INT32_MAX, 9, 0x8000);
    EXPECT_TRUE(exactly_changed(before, {{0, 9}, {16, 9}}));
    EXPECT_EQ(tl::op_getxpos(), INT32_MAX);
}
