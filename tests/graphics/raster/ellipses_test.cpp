// Ellipses, circles and arcs around the graphics cursor.
#include <cmath>

#include "tests/graphics/drawing_kit.h"

using drawing::changed;
using drawing::exactly_changed;
using drawing::Picture;
using drawing::PixelSet;
using drawing::snapshot;
using tl::tl_state;

class Ellipses : public DrawingTest {
protected:
    // The pixels one call draws on a cleared buffer, centred at (cx, cy).
    template <typename Draw>
    PixelSet drawn(int cx, int cy, Draw draw) {
        tl::op_erase();
        const Picture before = snapshot();
        tl::op_move(cx, cy);
        draw();
        return changed(before, snapshot());
    }
    static PixelSet within(const PixelSet& set, int xmin, int xmax, int ymin, int ymax) {
        PixelSet out;
        for (const auto& p : set)
            if (p.first >= xmin && p.first <= xmax && p.second >= ymin && p.second <= ymax) out.insert(p);
        return out;
    }
};

TEST_F(Ellipses, RadiusOneIsTheFourNeighboursAndBelowOneIsNothing) {
    open(8, 16, 16, 5);
    EXPECT_EQ(drawn(7, 7, [] { EXPECT_EQ(tl::op_ellipse(1, 1), 0); }), (PixelSet{{6, 7}, {8, 7}, {7, 6}, {7, 8}}));
    EXPECT_EQ(drawn(7, 7, [] { tl::op_circlef(1); }), (PixelSet{{6, 7}, {7, 7}, {8, 7}, {7, 6}, {7, 8}}));
    for (const auto& r : {std::pair{0, 0}, {0, 5}, {5, 0}, {-1, 4}, {3, -3}, {INT32_MIN, 1}}) {
        EXPECT_TRUE(drawn(7, 7, [&] { tl::op_ellipse(r.first, r.second); }).empty());
        EXPECT_TRUE(drawn(7, 7, [&] { tl::op_ellipsef(r.first, r.second); }).empty());
    }
    EXPECT_TRUE(drawn(7, 7, [] { tl::op_arc(0, 0, 3599); }).empty());
    EXPECT_EQ(tl::op_getxpos(), 7);  // the cursor stays
}

TEST_F(Ellipses, OutlinesAreSymmetricCloseAndReachTheRadii) {
    open(8, 128, 128, 5);
    const int c = 64;
    for (const auto& radii : {std::pair{1, 2}, {2, 1}, {3, 3}, {5, 2}, {7, 7}, {12, 30}, {40, 9}, {60, 60}, {63, 1}}) {
        const int a = radii.first, b = radii.second;  // plain names: lambdas below capture them
        SCOPED_TRACE(testing::Message() << a << " x " << b);
        const PixelSet set = drawn(c, c, [&] { tl::op_ellipse(a, b); });
        int xmin = c, xmax = c, ymin = c, ymax = c;
        for (const auto& [x, y] : set) {
            EXPECT_TRUE(set.count({2 * c - x, y}) && set.count({x, 2 * c - y})) << x << "," << y;
            // Each pixel lies within a pixel of the ideal ellipse.
            const double dx = x - c, dy = y - c;
            const double k = std::sqrt(dx * dx / (double(a) * a) + dy * dy / (double(b) * b));
            EXPECT_LT(std::fabs(k - 1) * std::min(a, b), 1.0) << x << "," << y;
            xmin = std::min(xmin, x), xmax = std::max(xmax, x), ymin = std::min(ymin, y), ymax = std::max(ymax, y);
        }
        // Circles reach their radius both ways; flat ellipses leave region 2 within
        // a row or so of the axis and fall short of it sideways.
        if (a == b) {
            EXPECT_EQ(xmin, c - a);
            EXPECT_EQ(xmax, c + a);
        }
        EXPECT_GE(xmin, c - a);
        EXPECT_LE(xmax, c + a);
        EXPECT_EQ(ymin, c - b);
        EXPECT_EQ(ymax, c + b);
        EXPECT_FALSE(set.count({c, c}));
        // A filled ellipse is every row's span between its outline's ends.
        PixelSet spans;
        for (int y = c - b; y <= c + b; ++y) {
            int left = INT32_MAX, right = INT32_MIN;
            for (const auto& [px, py] : set)
                if (py == y) left = std::min(left, px), right = std::max(right, px);
            for (int x = left; x <= right; ++x) spans.insert({x, y});
        }
        EXPECT_EQ(drawn(c, c, [&] { tl::op_ellipsef(a, b); }), spans);
    }
}

TEST_F(Ellipses, ClippedPixelByPixelAndSpanBySpan) {
    for (const int depth : drawing::kDepths) {
        start(32);
        open(depth, 64, 64, 0x00C0FFEE);
        const PixelSet whole = drawn(40, 20, [] { tl::op_circle(17); });
        const PixelSet full = drawn(40, 20, [] { tl::op_circlef(17); });
        tl::op_setclip(10, 45, 10, 50);
        EXPECT_EQ(drawn(40, 20, [] { tl::op_circle(17); }), within(whole, 10, 45, 10, 50));
        EXPECT_EQ(drawn(40, 20, [] { tl::op_circlef(17); }), within(full, 10, 45, 10, 50));
        // Centre outside the clip: only the visible part.
        tl::op_setclip(0, 30, 0, 63);
        EXPECT_EQ(drawn(40, 20, [] { tl::op_circle(17); }), within(whole, 0, 30, 0, 63));
        const Picture before = snapshot();
        EXPECT_TRUE(drawing::all_changed_are(before, depth == 8 ? 0xEE : depth == 16 ? 0xFFEE : 0x00C0FFEE));
    }
}

TEST_F(Ellipses, HugeRadiiAndCentresStayInsideTheBuffer) {
    drawing::GuardedMemory memory(16, 32, 32);
    ASSERT_EQ(tl::op_vbopen(memory.slot()), 0);
    tl::op_setcolor(0xFFFF);
    tl::op_setclip(-1000, 1000, -1000, 1000);
    // A circle of radius 100000 whose left edge passes through column 10.
    const PixelSet arcset = drawn(100010, 16, [] { tl::op_circle(100000); });
    EXPECT_TRUE(arcset.count({10, 16}));
    for (const auto& [x, y] : arcset) EXPECT_LE(x, 11);
    EXPECT_FALSE(drawn(100010, 16, [] { tl::op_circlef(100000); }).empty());
    EXPECT_TRUE(drawn(0, 0, [] { tl::op_circle((1 << 20) + 1); }).empty());  // beyond exact squares: nothing
    drawn(INT32_MAX, INT32_MIN, [] { tl::op_ellipsef(40, 40); });
    drawn(INT32_MIN, 5, [] { tl::op_arc(1 << 20, 0, 3599); });
    EXPECT_TRUE(memory.guards_intact());
}

TEST_F(Ellipses, ArcsAreTheCirclesPixelsInTheSegmentsBoxes) {
    open(8, 64, 64, 5);
    tl::op_setclip(3, 60, 2, 61);
    const int c = 32, r = 20;
    const PixelSet circle = drawn(c, c, [&] { tl::op_circle(r); });
    // 0 to 900: the upper right quarter, topmost pixel included.
    const PixelSet quarter = drawn(c, c, [&] { EXPECT_EQ(tl::op_arc(r, 0, 900), 0); });
    EXPECT_EQ(quarter, within(circle, c, c + r, c - r, c));
    EXPECT_TRUE(quarter.count({c, c - r}));
    // 2700 to 900 runs through 0: the right half.
    EXPECT_EQ(drawn(c, c, [&] { tl::op_arc(r, 2700, 900); }), within(circle, c, c + r, 0, 63));
    // 900 to 2700: the left half; 0 to 3599 and 0 to 3600: the whole circle.
    EXPECT_EQ(drawn(c, c, [&] { tl::op_arc(r, 900, 2700); }), within(circle, c - r, c, 0, 63));
    EXPECT_EQ(drawn(c, c, [&] { tl::op_arc(r, 0, 3600); }), circle);
    // One angle: at most the circle pixels in a one-pixel box (at 45 degrees
    // r cos = r sin = 14.14 rounds to 14).
    EXPECT_EQ(drawn(c, c, [&] { tl::op_arc(r, 450, 450); }), within(circle, c + 14, c + 14, c - 14, c - 14));
    // Angles beyond a turn are taken modulo a turn.
    EXPECT_EQ(drawn(c, c, [&] { tl::op_arc(r, 3600 + 900, 3600 + 2700); }), within(circle, c - r, c, 0, 63));
    EXPECT_EQ(drawn(c, c, [&] { tl::op_arc(r, -3600, 900); }), quarter);
    EXPECT_LE(drawn(c, c, [&] { tl::op_arc(r, INT32_MIN, INT32_MAX); }).size(), circle.size());
    // The clip rectangle afterwards is the one before.
    int32_t clip[4];
    tl::op_getclip(&clip[0], &clip[1], &clip[2], &clip[3]);
    EXPECT_EQ(clip[0], 3);
    EXPECT_EQ(clip[1], 60);
    EXPECT_EQ(clip[2], 2);
    EXPECT_EQ(clip[3], 61);
    EXPECT_EQ(tl_state.slots[tl_state.active].clip_xmax, 60);
}

TEST_F(Ellipses, WorldRadiiScaleByTheFullWidthAndHeight) {
    open(8, 100, 50, 5);
    tl::op_setworld(0.0, 10.0, 0.0, 10.0);  // 10 pixels a unit across, 5 down
    EXPECT_EQ(drawn(50, 25, [] { tl::op_ellipsew(2.0, 2.0); }), drawn(50, 25, [] { tl::op_ellipse(20, 10); }));
    EXPECT_EQ(drawn(50, 25, [] { tl::op_ellipsfw(1.0, 3.0); }), drawn(50, 25, [] { tl::op_ellipsef(10, 15); }));
    EXPECT_EQ(drawn(50, 25, [] { tl::op_circlew(1.0); }), drawn(50, 25, [] { tl::op_circle(10); }));
    EXPECT_EQ(drawn(50, 25, [] { tl::op_circlefw(1.04); }), drawn(50, 25, [] { tl::op_circlef(10); }));
    EXPECT_EQ(drawn(50, 25, [] { tl::op_arcw(1.0, 0, 900); }), drawn(50, 25, [] { tl::op_arc(10, 0, 900); }));
}
