// The flat convex fill: the span rule in both edge modes, culling by vertex
// order, clipping, offsets, and rows above the clip passed over exactly.
#include <random>
#include <vector>

#include "tests/graphics/drawing_kit.h"

using drawing::art;
using drawing::exactly_changed;
using drawing::Picture;
using drawing::PixelSet;
using drawing::snapshot;
using tl::tl_state;

class PolygonFill : public DrawingTest {
protected:
    PixelSet filled(std::vector<int32_t> v, int32_t count) {
        tl::op_erase();
        const Picture before = snapshot();
        EXPECT_EQ(tl::op_polyfill(v.data(), nullptr, count), 0);
        return drawing::changed(before, snapshot());
    }
    // Row y of the triangle (0,0), (10,0), (0,10): x from `from` to 9 - y + extra.
    static PixelSet triangle(int from, int extra) {
        PixelSet out;
        for (int y = 0; y < 10; ++y)
            for (int x = from; x <= 9 - y + extra; ++x) out.insert({x, y});
        return out;
    }
};

TEST_F(PolygonFill, TopRowInBottomRowOutRightEndOut) {
    open(8, 16, 16, 7);
    const PixelSet expected = triangle(0, 0);
    EXPECT_EQ(filled({0, 0, 10, 0, 0, 10}, 3), expected);
    EXPECT_EQ(expected.size(), 55u);
    // The same triangle listed the other way round fills the same pixels.
    EXPECT_EQ(filled({0, 0, 0, 10, 10, 0}, 3), expected);
    // A square fills x 2..5 on rows 1..4.
    EXPECT_EQ(filled({2, 1, 6, 1, 6, 5, 2, 5}, 4), drawing::rect(2, 5, 1, 4));
    EXPECT_EQ(filled({2, 1, 6, 1, 6, 5, 2, 5, 2, 5}, 5), drawing::rect(2, 5, 1, 4));  // a repeated vertex
    // Exactly the span rule on a slanted quadrilateral: x = s.x + ceil(k dx / dy);
    // on row 0 both chains start at (3, 0), a span of no width.
    EXPECT_EQ(filled({3, 0, 8, 2, 5, 6, 0, 3}, 4),
              art({"..........", "..####....", ".#######..", "########..", "..#####...", "....##...."}));
}

TEST_F(PolygonFill, EdgeModeZeroMovesTheDecreasingChainOneRight) {
    open(8, 16, 16, 7);
    EXPECT_EQ(tl::op_polyedge(0), 0);
    EXPECT_EQ(tl_state.poly_edge, 0);
    // Chain A (decreasing indices) is the left side: the span starts one right of it.
    EXPECT_EQ(filled({0, 0, 10, 0, 0, 10}, 3), triangle(1, 0));
    // Chain A is the right side: its own pixels are included.
    EXPECT_EQ(filled({0, 0, 0, 10, 10, 0}, 3), triangle(0, 1));
    tl::op_polyedge(1);
    EXPECT_EQ(filled({0, 0, 0, 10, 10, 0}, 3), triangle(0, 0));
}

TEST_F(PolygonFill, NegativeCountCullsByVertexOrder) {
    open(8, 16, 16, 7);
    EXPECT_EQ(filled({0, 0, 10, 0, 0, 10}, -3), triangle(0, 0));  // c = 100 > 0
    EXPECT_TRUE(filled({0, 0, 0, 10, 10, 0}, -3).empty());        // c = -100
    EXPECT_TRUE(filled({0, 0, 10, 0, 20, 0}, -3).empty());        // c = 0
    // Nothing for no height, fewer than two vertices, or -2^31.
    EXPECT_TRUE(filled({0, 3, 10, 3, 5, 3}, 3).empty());
    EXPECT_TRUE(filled({0, 0, 10, 10}, 1).empty());
    EXPECT_TRUE(filled({0, 0, 10, 10}, 0).empty());
    EXPECT_TRUE(filled({0, 0}, -1).empty());
    EXPECT_TRUE(filled({0, 0}, INT32_MIN).empty());
    // Two vertices of different heights: an edge and its way back, no width.
    EXPECT_TRUE(filled({0, 0, 10, 10}, 2).empty());
    tl::op_vbclose();
    const int32_t v[] = {0, 0, 10, 0, 0, 10};
    EXPECT_EQ(tl::op_polyfill(v, nullptr, 3), 0);  // no buffer
}

TEST_F(PolygonFill, ClippedAndOffset) {
    for (const int depth : drawing::kDepths) {
        start(32);
        open(depth, 32, 32, 0x11223344);
        const PixelSet whole = filled({0, 0, 10, 0, 0, 10}, 3);
        tl::op_setclip(2, 6, 3, 20);
        PixelSet cut;
        for (const auto& p : whole)
            if (p.first >= 2 && p.first <= 6 && p.second >= 3) cut.insert(p);
        EXPECT_EQ(filled({0, 0, 10, 0, 0, 10}, 3), cut);
        tl::op_setclip(0, 31, 11, 31);
        EXPECT_TRUE(filled({0, 0, 10, 0, 0, 10}, 3).empty());  // wholly above
        tl::op_setclip(0, 31, 0, 31);
        EXPECT_EQ(tl::op_polyoff(5, 7), 0);
        PixelSet moved;
        for (const auto& p : whole) moved.insert({p.first + 5, p.second + 7});
        EXPECT_EQ(filled({0, 0, 10, 0, 0, 10}, 3), moved);
        tl::op_polyoff(0, 0);
        tl::op_erase();
        const Picture before = snapshot();
        const int32_t v[] = {0, 0, 10, 0, 0, 10};
        tl::op_polyfill(v, nullptr, 3);
        EXPECT_TRUE(drawing::all_changed_are(before, depth == 8    ? 0x44
                                                     : depth == 16 ? 0x3344
                                                     : depth == 24 ? 0x223344
                                                                   : 0x11223344));
    }
}

TEST_F(PolygonFill, RowsAboveTheClipArePassedOverExactly) {
    // The same triangles drawn once with their rows above the clip walked row by
    // row (in a taller buffer, moved down) and once passed over at once.
    std::mt19937 random(116);
    std::uniform_int_distribution<int> x(-300, 340), y(-1000, 40);
    for (int i = 0; i < 200; ++i) {
        std::vector<int32_t> v = {x(random), y(random), x(random), y(random), x(random), 60 + y(random) % 50};
        start(32);
        open(8, 40, 1100, 1);
        tl::op_polyoff(0, 1000);
        tl::op_polyfill(v.data(), nullptr, 3);
        const Picture tall = snapshot();
        start(32);
        open(8, 40, 100, 1);
        tl::op_polyfill(v.data(), nullptr, 3);
        const Picture low = snapshot();
        for (int row = 0; row < 100; ++row)
            for (int col = 0; col < 40; ++col)
                ASSERT_EQ(low.at(col, row), tall.at(col, row + 1000))
                    << col << "," << row << " triangle " << v[0] << "," << v[1] << " " << v[2] << "," << v[3] << " "
                    << v[4] << "," << v[5];
    }
}

TEST_F(PolygonFill, HugeCoordinatesAndWideClipsStayInsideTheBuffer) {
    for (const int depth : drawing::kDepths) {
        drawing::GuardedMemory memory(depth, 20, 10);
        ASSERT_EQ(tl::op_vbopen(memory.slot()), 0);
        tl::op_setcolor(-1);
        tl::op_setclip(INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX);
        const Picture before = snapshot();
        const int32_t huge[] = {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MAX};
        tl::op_polyfill(huge, nullptr, 4);
        EXPECT_TRUE(exactly_changed(before, drawing::rect(0, 19, 0, 9)));
        tl::op_polyoff(INT32_MAX, INT32_MAX);
        tl::op_polyfill(huge, nullptr, 4);
        tl::op_polyoff(0, 0);
        EXPECT_TRUE(memory.guards_intact()) << depth;
        tl::op_vbclose();
        tl::op_vbfree(memory.slot());
    }
}
