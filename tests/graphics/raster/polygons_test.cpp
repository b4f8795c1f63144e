// Polygon outlines, the inside test against the filler, and the seed fills.
#include <queue>
#include <random>
#include <vector>

#include "tests/graphics/drawing_kit.h"

using drawing::changed;
using drawing::exactly_changed;
using drawing::Picture;
using drawing::PixelSet;
using drawing::snapshot;
using tl::tl_state;

class PolygonOutlines : public DrawingTest {
protected:
    PixelSet lines(std::initializer_list<std::pair<int, int>> path) {
        tl::op_erase();
        const Picture before = snapshot();
        auto p = path.begin();
        tl::op_move(p->first, p->second);
        for (++p; p != path.end(); ++p) tl::op_draw(p->first, p->second);
        return changed(before, snapshot());
    }
};

TEST_F(PolygonOutlines, ClosedFiguresLeaveTheCursorOnTheFirstVertex) {
    open(8, 40, 30, 3);
    const PixelSet triangle = lines({{2, 3}, {20, 8}, {9, 25}, {2, 3}});
    tl::op_erase();
    Picture before = snapshot();
    const int32_t xs[] = {2, 20, 9}, ys[] = {3, 8, 25};
    EXPECT_EQ(tl::op_polygon(xs, ys, 3), 0);
    EXPECT_TRUE(exactly_changed(before, triangle));
    EXPECT_EQ(tl::op_getxpos(), 2);
    EXPECT_EQ(tl::op_getypos(), 3);

    // The interleaved form with the offset: the same figure 10 to the right.
    tl::op_erase();
    tl::op_polyoff(10, 0);
    const int32_t xy[] = {2, 3, 20, 8, 9, 25};
    EXPECT_EQ(tl::op_polyline(xy, 3), 0);
    PixelSet moved;
    for (const auto& [x, y] : triangle)
        if (x + 10 < 40) moved.insert({x + 10, y});
    EXPECT_TRUE(exactly_changed(before, moved));
    EXPECT_EQ(tl::op_getxpos(), 12);
    tl::op_polyoff(0, 0);

    // One vertex: one pixel; none: nothing.
    tl::op_erase();
    tl::op_polygon(xs, ys, 1);
    EXPECT_TRUE(exactly_changed(before, {{2, 3}}));
    tl::op_erase();
    tl::op_move(7, 7);
    tl::op_polygon(xs, ys, 0);
    tl::op_polyline(xy, -4);
    EXPECT_TRUE(exactly_changed(before, {}));
    EXPECT_EQ(tl::op_getxpos(), 7);

    // World vertices: y grows upwards.
    tl::op_setworld(0.0, 39.0, 0.0, 29.0);
    const double wx[] = {2.0, 20.0, 9.0}, wy[] = {26.0, 21.0, 4.0};
    EXPECT_EQ(tl::op_polygonw(wx, wy, 3), 0);
    EXPECT_TRUE(exactly_changed(before, triangle));
    EXPECT_EQ(tl_state.world_xpos, 2.0);
    EXPECT_EQ(tl::op_polygonw(nullptr, nullptr, 0), 0);  // no vertex is read
}

class InsideTest : public DrawingTest {};

TEST_F(InsideTest, SquareCornersAndEdges) {
    const int32_t square[] = {0, 0, 10, 0, 10, 10, 0, 10};
    const struct {
        int x, y, inside;
    } cases[] = {{0, 0, 1},  {10, 5, 0}, {9, 5, 1}, {5, 10, 0}, {5, 9, 1},   {9, 9, 1},
                 {-1, 5, 0}, {5, -1, 0}, {0, 9, 1}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    for (const auto& c : cases) EXPECT_EQ(tl::op_inside(square, 4, c.x, c.y), c.inside) << c.x << "," << c.y;
    // The other vertex order, and a start at another vertex, change nothing.
    const int32_t reversed[] = {0, 10, 10, 10, 10, 0, 0, 0};
    const int32_t rotated[] = {10, 10, 0, 10, 0, 0, 10, 0};
    for (const auto& c : cases) {
        EXPECT_EQ(tl::op_inside(reversed, 4, c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(tl::op_inside(rotated, 4, c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    // Edge mode 2 leaves out two rows and two columns; the offset moves the square.
    tl::op_polyedge(2);
    EXPECT_EQ(tl::op_inside(square, 4, 8, 8), 1);
    EXPECT_EQ(tl::op_inside(square, 4, 9, 5), 0);
    EXPECT_EQ(tl::op_inside(square, 4, 5, 9), 0);
    tl::op_polyedge(1);
    tl::op_polyoff(5, 7);
    EXPECT_EQ(tl::op_inside(square, 4, 5, 7), 1);
    EXPECT_EQ(tl::op_inside(square, 4, 0, 0), 0);
    tl::op_polyoff(0, 0);
    // Fewer than two vertices, or a flat polygon: never inside.
    EXPECT_EQ(tl::op_inside(square, 1, 0, 0), 0);
    EXPECT_EQ(tl::op_inside(square, -4, 0, 0), 0);
    const int32_t flat[] = {0, 3, 10, 3};
    EXPECT_EQ(tl::op_inside(flat, 2, 5, 3), 0);
}

TEST_F(InsideTest, AgreesWithTheFillerOnEveryPixel) {
    open(8, 48, 48, 1);
    std::mt19937 random(142);
    std::uniform_int_distribution<int> coordinate(-6, 53);
    for (int i = 0; i < 150; ++i) {
        std::vector<int32_t> v;
        if (i % 3 == 0) {
            // A convex quadrilateral: a rectangle with two corners pulled in.
            const int x0 = coordinate(random) % 20, y0 = coordinate(random) % 20;
            v = {x0 + 3, y0, x0 + 25, y0 + 2, x0 + 22, y0 + 21, x0, y0 + 17};
        } else {
            v = {coordinate(random), coordinate(random), coordinate(random),
                 coordinate(random), coordinate(random), coordinate(random)};
        }
        const int32_t n = static_cast<int32_t>(v.size() / 2);
        tl::op_erase();
        tl::op_polyoff(i % 5 - 2, i % 7 - 3);
        const Picture before = snapshot();
        tl::op_polyfill(v.data(), nullptr, n);
        const Picture after = snapshot();
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                ASSERT_EQ(tl::op_inside(v.data(), n, x, y), after.at(x, y) != before.at(x, y) ? 1 : 0)
                    << "polygon " << i << " at " << x << "," << y;
    }
}

class SeedFill : public DrawingTest {
protected:
    // The 4-connected region of the seed's value within the limits, found the
    // plain way.
    static PixelSet region(const Picture& p, int sx, int sy, int xmin, int xmax, int ymin, int ymax) {
        PixelSet out;
        const uint32_t old = p.at(sx, sy);
        std::queue<std::pair<int, int>> todo;
        todo.push({sx, sy});
        while (!todo.empty()) {
            const auto [x, y] = todo.front();
            todo.pop();
            if (x < xmin || x > xmax || y < ymin || y > ymax || p.at(x, y) != old || !out.insert({x, y}).second)
                continue;
            todo.push({x - 1, y});
            todo.push({x + 1, y});
            todo.push({x, y - 1});
            todo.push({x, y + 1});
        }
        return out;
    }
};

TEST_F(SeedFill, StopsAtOutlinesClipAndDiagonalGaps) {
    open(8, 16, 12, 4);
    // A line from (0, 5) to (5, 0) touches its neighbours only at corners; the
    // 4-connected fill must not pass them.
    tl::op_move(0, 5);
    tl::op_draw(5, 0);
    tl::op_setcolor(9);
    Picture before = snapshot();
    EXPECT_EQ(tl::op_flood(1, 1), 0);
    PixelSet corner;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x + y < 5; ++x) corner.insert({x, y});
    EXPECT_TRUE(exactly_changed(before, corner));
    // The seed already has the colour: nothing.
    before = snapshot();
    tl::op_flood(2, 2);
    EXPECT_TRUE(exactly_changed(before, {}));
    // Flood stops at the clip; paint does not; seeds outside either do nothing.
    tl::op_setclip(3, 12, 2, 9);
    tl::op_setcolor(6);
    tl::op_flood(10, 6);
    PixelSet clipped = drawing::rect(3, 12, 2, 9);
    clipped.erase({3, 2});  // a pixel of the line
    EXPECT_TRUE(exactly_changed(before, clipped));
    tl::op_flood(0, 11);
    tl::op_paint(-1, 0);
    tl::op_paint(16, 0);
    EXPECT_TRUE(exactly_changed(before, clipped));
    tl::op_setcolor(2);
    before = snapshot();
    tl::op_paint(0, 11);
    EXPECT_TRUE(exactly_changed(before, region(before, 0, 11, 0, 15, 0, 11)));
    EXPECT_EQ(tl::op_getpixel(15, 0), 2);
    EXPECT_EQ(tl::op_getpixel(1, 1), 9);
    // World seeds convert like points.
    tl::op_setworld(0.0, 15.0, 0.0, 11.0);
    tl::op_setcolor(1);
    tl::op_setclip(0, 15, 0, 11);
    tl::op_floodw(1.0, 10.0);  // pixel (1, 1)
    EXPECT_EQ(tl::op_getpixel(0, 0), 1);
    tl::op_paintw(15.0, 11.0);
    EXPECT_EQ(tl::op_getpixel(15, 0), 1);
}

TEST_F(SeedFill, ColoursWithATopByteFinishAtEveryDepth) {
    // At 24 bits a pixel holds three bytes: compared with the whole colour -1
    // it would never count as filled and the fill would run for ever.
    const struct {
        int depth;
        int32_t colour;
        uint32_t stored;
    } cases[] = {{24, -1, 0xFFFFFF},   {24, 0x7F102030, 0x102030},
                 {32, -1, 0xFFFFFFFF}, {32, static_cast<int32_t>(0x80FF0000), 0x80FF0000},
                 {16, -1, 0xFFFF},     {8, -1, 0xFF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        start(32);
        open(c.depth, 24, 16, 0x00000102);
        tl::op_box(3, 17, 2, 12);
        tl::op_setcolor(c.colour);
        Picture before = snapshot();
        EXPECT_EQ(tl::op_flood(8, 8), 0);
        EXPECT_TRUE(exactly_changed(before, drawing::rect(4, 16, 3, 11)));
        EXPECT_TRUE(drawing::all_changed_are(before, c.stored));
        before = snapshot();
        tl::op_flood(8, 8);  // already the colour, as stored
        tl::op_paint(5, 5);
        EXPECT_TRUE(exactly_changed(before, {}));
    }
}

TEST_F(SeedFill, RandomMazesFillExactlyTheConnectedRegion) {
    std::mt19937 random(4142);
    for (int i = 0; i < 40; ++i) {
        const int depth = drawing::kDepths[i % 4];
        const int w = 8 + static_cast<int>(random() % 60), h = 1 + static_cast<int>(random() % 50);
        start(32);
        open(depth, w, h, 0x3F);
        // Walls of colour 0x3F at 45% of the pixels.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < tl_state.width; ++x)
                if (random() % 100 < 45) tl::op_putpixel(x, y);
        const int sx = static_cast<int>(random() % tl_state.width), sy = static_cast<int>(random() % h);
        const int clip[4] = {static_cast<int>(random() % 4), tl_state.width - 1 - static_cast<int>(random() % 4), 0,
                             h - 1};
        tl::op_setclip(clip[0], clip[1], clip[2], clip[3]);
        tl::op_setcolor(0x15);
        const Picture before = snapshot();
        const bool flood = i % 2 == 0;
        if (flood)
            tl::op_flood(sx, sy);
        else
            tl::op_paint(sx, sy);
        PixelSet expected;
        const bool seed_ok = !flood || (sx >= clip[0] && sx <= clip[1]);
        if (seed_ok && before.at(sx, sy) != 0x15u)
            expected = flood ? region(before, sx, sy, clip[0], clip[1], 0, h - 1)
                             : region(before, sx, sy, 0, tl_state.width - 1, 0, h - 1);
        ASSERT_TRUE(exactly_changed(before, expected)) << "maze " << i;
    }
}
