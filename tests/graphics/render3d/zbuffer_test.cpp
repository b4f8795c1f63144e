// Z-buffers: depth keys, the nearer surface winning in either drawing order,
// the frame stamp and its clear every 256 pictures, the z-buffered line, and
// z-buffered drawing that does nothing without a z-buffer and never writes
// past the one it has.
#include <vector>

#include "graphics/render3d/depth_buffer.h"
#include "platform/win/global_memory.h"
#include "tests/graphics/drawing_kit.h"

using drawing::exactly_changed;
using drawing::Picture;
using drawing::rect;
using drawing::snapshot;
using tl::tl_state;

namespace {

// A screen rectangle (x0, y0) .. (x1, y1) as a polygon, and its view-space
// vertices all at depth z.
struct Square {
    std::vector<int32_t> screen;
    std::vector<double> view;
};
Square square(int x0, int y0, int x1, int y1, double z) {
    return {{x0, y0, x1, y0, x1, y1, x0, y1}, {0, 0, z, 0, 0, z, 0, 0, z, 0, 0, z}};
}
Square reversed(Square s) {
    return {{s.screen[0], s.screen[1], s.screen[6], s.screen[7], s.screen[4], s.screen[5], s.screen[2], s.screen[3]},
            s.view};
}

void fill(const Square& s, int32_t colour) {
    tl::op_setcolor(colour);
    tl::op_polyfilz(s.screen.data(), s.view.data(), 4);
}

uint32_t entry(int x, int y) {
    return tl_state.zb_entries[static_cast<size_t>(tl_state.maxy - y) * tl_state.width + x];
}

}  // namespace

class ZBuffer : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        open(32, 16, 16, 0);
        m_zbuffer = tl::op_zballoc(16, 16);
        ASSERT_NE(m_zbuffer, 0);
        ASSERT_EQ(tl::op_zbopen(m_zbuffer), 0);
    }
    void TearDown() override {
        tl::op_zbfree(m_zbuffer);
        DrawingTest::TearDown();
    }
    int32_t m_zbuffer = 0;
};

TEST_F(ZBuffer, KeysGrowAsPointsComeNearer) {
    struct Case {
        double z;
        int64_t key;
    };
    const Case cases[] = {
        {1, 0x1000000},
        {2, 0x800000},
        {4, 0x400000},
        {0.5, 0x2000000},
        {-2, 0x800000},
        {3, 5592405},
        {1000, 16777},
        {0, 0},                         // the viewer's plane has no key
        {1.9999997615814493, 8388608},  // the nearest quotient would give 8388609
    };
    for (const Case& c : cases) EXPECT_EQ(tl::depth_key(c.z), c.key) << c.z;

    // The entries hold key + stamp.
    fill(square(0, 0, 4, 4, 2), 1);
    EXPECT_EQ(entry(0, 0), 0x800000u);
    tl::op_zbframe();
    fill(square(8, 8, 12, 12, 4), 1);
    EXPECT_EQ(entry(8, 8), 0x1400000u);
}

TEST_F(ZBuffer, TheNearerSurfaceWinsInEitherOrder) {
    const Square near_square = square(2, 2, 10, 10, 2), far_square = square(6, 6, 14, 14, 4);
    for (const int depth : drawing::kDepths) {
        start(32);
        open(depth, 16, 16, 0);
        for (const bool near_first : {true, false}) {
            SCOPED_TRACE(testing::Message() << depth << " bits, near first " << near_first);
            tl::op_erase();
            tl::op_zbopen(m_zbuffer);
            if (near_first) fill(near_square, 0x1234), fill(far_square, 0xF0);
            if (!near_first) fill(far_square, 0xF0), fill(near_square, 0x1234);
            const Picture p = snapshot();
            const uint32_t near_colour = depth == 8 ? 0x34 : 0x1234, far_colour = 0xF0;
            for (int x = 6; x < 10; ++x) EXPECT_EQ(p.at(x, 7), near_colour) << x;  // overlap: the nearer one
            for (int x = 10; x < 14; ++x) EXPECT_EQ(p.at(x, 7), far_colour) << x;  // the far one where it is alone
            EXPECT_EQ(p.at(3, 3), near_colour);
            EXPECT_EQ(p.at(1, 1), 0u);
        }
    }
    // At equal depths the first drawn stays; either vertex order is filled.
    tl::op_zbopen(m_zbuffer);
    fill(reversed(square(0, 0, 8, 8, 3)), 0x00FF00);
    fill(square(0, 0, 8, 8, 3), 0x123456);
    EXPECT_EQ(snapshot().at(4, 4), 0x00FF00u);
}

TEST_F(ZBuffer, FillsTheConvexFillsPixelsWithoutEdgeModeOrCull) {
    tl::op_polyedge(0);  // not read
    const Picture before = snapshot();
    const std::vector<int32_t> triangle = {0, 0, 0, 10, 10, 0};  // culled by a negative-count flat fill
    const std::vector<double> view = {0, 0, 5, 0, 0, 5, 0, 0, 5};
    tl::op_setcolor(0x445566);
    tl::op_polyfilz(triangle.data(), view.data(), 3);
    drawing::PixelSet expected;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x <= 9 - y; ++x) expected.insert({x, y});
    EXPECT_TRUE(exactly_changed(before, expected));
    EXPECT_TRUE(drawing::all_changed_are(before, 0x445566));
    // A key that changes along the span: a plane receding to the right, cut on the left.
    tl::op_erase();
    tl::op_zbopen(m_zbuffer);
    tl::op_setclip(3, 15, 0, 15);
    const std::vector<int32_t> quad = {0, 0, 8, 0, 8, 1, 0, 1};
    const std::vector<double> slope = {0, 0, 1, 0, 0, 2, 0, 0, 2, 0, 0, 1};
    tl::op_polyfilz(quad.data(), slope.data(), 4);
    // Keys 0x1000000 at x = 0 to 0x800000 at x = 8: step -0x100000 a pixel.
    for (int x = 3; x < 8; ++x) EXPECT_EQ(entry(x, 0), 0x1000000u - 0x100000u * x) << x;
    EXPECT_EQ(entry(2, 0), 0u);
}

TEST_F(ZBuffer, TheStampStartsAPictureAndClearsEvery256) {
    fill(square(0, 0, 8, 8, 2), 0x0000FF);  // near, in picture 0
    EXPECT_EQ(tl::op_zbframe(), 0);
    fill(square(0, 0, 8, 8, 4), 0xFF0000);  // far, in picture 1: earlier entries lose
    EXPECT_EQ(snapshot().at(4, 4), 0xFF0000u);
    for (int i = 1; i < 255; ++i) tl::op_zbframe();
    EXPECT_EQ(tl_state.zb_frame, 0xFF000000u);
    EXPECT_NE(entry(4, 4), 0u);
    tl::op_zbframe();
    EXPECT_EQ(tl_state.zb_frame, 0u);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(entry(x, y), 0u) << x << "," << y;
    // Opening clears and restarts the stamp too.
    fill(square(0, 0, 8, 8, 2), 1);
    tl::op_zbframe();
    tl::op_zbopen(m_zbuffer);
    EXPECT_EQ(tl_state.zb_frame, 0u);
    EXPECT_EQ(entry(4, 4), 0u);
}

TEST_F(ZBuffer, AllocationRoundsTheWidthToFour) {
    const int32_t id = tl::op_zballoc(101, 10);
    ASSERT_NE(id, 0);
    EXPECT_EQ(win::GlobalSize(static_cast<win::HGLOBAL>(id)), 104u * 10u * 4u);
    EXPECT_EQ(tl::op_zbfree(id), 0);
    EXPECT_EQ(win::GlobalSize(static_cast<win::HGLOBAL>(id)), 0u);
    for (const auto& [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {INT32_MAX, INT32_MAX}, {65536, 65536}})
        EXPECT_EQ(tl::op_zballoc(w, h), 0) << w << "x" << h;
    // Only z-buffers are freed or opened: another block's id is left alone.
    const win::HGLOBAL other = win::GlobalAlloc(win::GMEM_ZEROINIT, 64);
    EXPECT_EQ(tl::op_zbfree(static_cast<int32_t>(other)), 0);
    EXPECT_EQ(win::GlobalSize(other), 64u);
    tl::op_zbopen(static_cast<int32_t>(other));
    EXPECT_EQ(tl_state.zb_entries, nullptr);
    win::GlobalFree(other);
    EXPECT_EQ(tl::op_zbfree(0), 0);
}

TEST_F(ZBuffer, WithoutAZBufferNothingIsDrawnOrCleared) {
    const Square s = square(0, 0, 8, 8, 2);
    const uint8_t colours[12] = {};
    const int32_t coords[8] = {};
    const uint8_t texel[3] = {7, 7, 7};
    tl::op_texture(texel, 1);
    const auto draw_everything = [&] {
        tl::op_setcolor(0xFFFFFF);
        tl::op_polyfilz(s.screen.data(), s.view.data(), 4);
        tl::op_gouraudz(s.screen.data(), colours, s.view.data(), 4);
        tl::op_texmapz(s.screen.data(), coords, s.view.data(), 4);
        tl::op_texmappz(s.screen.data(), coords, s.view.data(), 4);
        tl::op_move(0, 0);
        tl::op_drawz(15, 15, 2, 2);
        EXPECT_EQ(tl_state.xpos, 15);
        tl::op_zbframe();
    };
    // Closed by opening 0, and by freeing the open one (nothing then draws into freed memory).
    for (const bool by_free : {false, true}) {
        tl::op_zbopen(m_zbuffer);
        if (by_free) {
            tl::op_zbfree(m_zbuffer);
            m_zbuffer = 0;
        } else {
            tl::op_zbopen(0);
        }
        EXPECT_EQ(tl_state.zb_entries, nullptr);
        const Picture before = snapshot();
        draw_everything();
        EXPECT_TRUE(exactly_changed(before, {}));
        EXPECT_EQ(tl_state.zb_frame, 0u);
    }
}

TEST_F(ZBuffer, ASmallerZBufferTakesOnlyTheRowsItHolds) {
    // 8 x 4 entries hold the bottom two rows of a 16-pixel-wide buffer.
    const int32_t small = tl::op_zballoc(8, 4);
    tl::op_zbopen(small);
    const Picture before = snapshot();
    tl::op_setclip(INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX);
    fill(square(-100, -100, 100, 100, 2), 0x00FF00);
    tl::op_move(-50, 20);
    tl::op_drawz(50, -20, 2, 2);
    EXPECT_TRUE(exactly_changed(before, rect(0, 15, 14, 15)));
    tl::op_zbfree(small);
}

TEST_F(ZBuffer, ZBufferedLines) {
    // Both ends left of the clip: nothing, and the cursor at the given end.
    tl::op_setclip(4, 15, 0, 15);
    Picture before = snapshot();
    tl::op_move(0, 2);
    EXPECT_EQ(tl::op_drawz(3, 9, 2, 2), 0);
    EXPECT_TRUE(exactly_changed(before, {}));
    EXPECT_EQ(tl_state.xpos, 3);
    EXPECT_EQ(tl_state.ypos, 9);
    tl::op_setclip(0, 15, 0, 15);

    // A line through a wall at depth 3, from depth 2 to depth 6: the part in
    // front of the wall shows. Drawn leftwards and rightwards, x- and y-major:
    // the key follows the line in the direction it is drawn.
    struct Case {
        int x0, y0, x1, y1;
        drawing::PixelSet visible;
    };
    // Keys run from 2^24 / 2 (z 2) to 2^24 / 6: the wall's 2^24 / 3 is passed halfway.
    const Case cases[] = {
        {0, 5, 15, 5, rect(0, 7, 5, 5)},
        {15, 5, 0, 5, rect(8, 15, 5, 5)},
        {5, 0, 5, 15, rect(5, 5, 0, 7)},
        {5, 15, 5, 0, rect(5, 5, 8, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1);
        tl::op_erase();
        tl::op_zbopen(m_zbuffer);
        tl::op_setcolor(0x808080);
        fill(square(0, 0, 16, 16, 3), 0x808080);
        before = snapshot();
        tl::op_setcolor(0xFFFF00);
        tl::op_move(c.x0, c.y0);
        tl::op_drawz(c.x1, c.y1, 2, 6);
        EXPECT_TRUE(exactly_changed(before, c.visible));
    }
    // Clipped ends carry their keys: the same line cut by the clip shows the same pixels.
    tl::op_erase();
    tl::op_zbopen(m_zbuffer);
    fill(square(0, 0, 16, 16, 3), 0x808080);
    tl::op_setclip(2, 15, 0, 15);
    before = snapshot();
    tl::op_setcolor(0xFFFF00);
    tl::op_move(-10, 5);
    tl::op_drawz(25, 5, 2, 6);  // halfway, after x = 7
    EXPECT_TRUE(exactly_changed(before, rect(2, 7, 5, 5)));
    tl::op_move(-10, 5);
    tl::op_drawz(25, 5, 1.5, 6);  // two thirds of the way, after x = 13
    EXPECT_TRUE(exactly_changed(before, rect(2, 13, 5, 5)));
}
