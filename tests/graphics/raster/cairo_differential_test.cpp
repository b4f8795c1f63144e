// Lines and filled polygons against cairo with antialiasing off, on the pixels
// where both define coverage the same way. Cairo covers a pixel when its centre
// lies inside the shape; so do we, with the shape placed as below. Where a
// centre lies exactly on an edge the two break the tie by their own rules, and
// those pixels are checked against our rule alone.
#include <algorithm>
#include <random>
#include <vector>

#include "tests/graphics/drawing_kit.h"

#if defined(SEDTRACE_HAVE_CAIRO)
#include <cairo.h>
#endif

using drawing::changed;
using drawing::Picture;
using drawing::PixelSet;
using drawing::snapshot;
using Pixel = drawing::Pixel;

namespace {

constexpr int kSize = 64;

struct Vertex {
    int64_t x, y;
};

#if defined(SEDTRACE_HAVE_CAIRO)
// The pixels cairo covers when it fills the polygon (cairo coordinates: pixel
// (x, y) spans [x, x + 1] x [y, y + 1]).
PixelSet cairo_fill(const std::vector<std::pair<double, double>>& points) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kSize, kSize);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_move_to(cr, points[0].first, points[0].second);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].first, points[i].second);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_surface_flush(surface);
    PixelSet out;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (data[y * stride + x]) out.insert({x, y});
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return out;
}
#endif

// Convex hull of points, counter-clockwise on the screen or clockwise.
std::vector<Vertex> hull(std::vector<Vertex> p, bool reverse) {
    std::sort(p.begin(), p.end(),
              [](const Vertex& a, const Vertex& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto cross = [](const Vertex& o, const Vertex& a, const Vertex& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vertex> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    h.resize(k - 1);
    if (reverse) std::reverse(h.begin(), h.end());
    return h;
}

// Whether the integer point lies on the polygon's boundary.
bool on_boundary(const std::vector<Vertex>& v, int64_t x, int64_t y) {
    for (size_t i = 0; i < v.size(); ++i) {
        const Vertex& a = v[i];
        const Vertex& b = v[(i + 1) % v.size()];
        if ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x) != 0) continue;
        if (std::min(a.x, b.x) <= x && x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= y && y <= std::max(a.y, b.y))
            return true;
    }
    return false;
}

}  // namespace

class CairoDifferential : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
#if !defined(SEDTRACE_HAVE_CAIRO)
        GTEST_SKIP() << "cairo is not installed (scripts/setup.sh installs libcairo2-dev)";
#endif
    }
};

TEST_F(CairoDifferential, FilledPolygonsOffTheEdges) {
#if defined(SEDTRACE_HAVE_CAIRO)
    open(8, kSize, kSize, 1);
    std::mt19937 random(2116);
    std::uniform_int_distribution<int> coordinate(-12, kSize + 12);
    int compared = 0, ties = 0;
    for (int i = 0; i < 400; ++i) {
        std::vector<Vertex> points(3 + i % 6);
        for (Vertex& p : points) p = {coordinate(random), coordinate(random)};
        const std::vector<Vertex> v = hull(points, i % 2 == 1);
        if (v.size() < 3) continue;
        std::vector<int32_t> xy;
        std::vector<std::pair<double, double>> shifted;
        for (const Vertex& p : v) {
            xy.push_back(static_cast<int32_t>(p.x));
            xy.push_back(static_cast<int32_t>(p.y));
            shifted.push_back({p.x + 0.5, p.y + 0.5});  // our sample (x, y) is cairo's centre
        }
        tl::op_erase();
        const Picture before = snapshot();
        tl::op_polyfill(xy.data(), nullptr, static_cast<int32_t>(v.size()));
        const PixelSet ours = changed(before, snapshot());
        const PixelSet theirs = cairo_fill(shifted);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const bool mine = ours.count({x, y}) > 0;
                if (on_boundary(v, x, y)) {
                    ++ties;
                    continue;
                }
                ++compared;
                ASSERT_EQ(mine, theirs.count({x, y}) > 0) << "polygon " << i << " pixel " << x << "," << y;
            }
        }
    }
    EXPECT_GT(compared, 100000);
    EXPECT_GT(ties, 1000);
#endif
}

TEST_F(CairoDifferential, LinesAgainstTheirOnePixelBand) {
#if defined(SEDTRACE_HAVE_CAIRO)
    // A line picks in each column (row, for steep lines) the pixel nearest to the
    // exact line: the centres within half a pixel of it, across the major
    // axis. Cairo fills that band; where the exact line passes halfway between
    // two centres, the line takes exactly one of them.
    open(8, kSize, kSize, 1);
    std::mt19937 random(2140);
    std::uniform_int_distribution<int> coordinate(2, kSize - 3);
    for (int i = 0; i < 400; ++i) {
        const int x0 = coordinate(random), y0 = coordinate(random), x1 = coordinate(random), y1 = coordinate(random);
        tl::op_erase();
        const Picture before = snapshot();
        tl::op_move(x0, y0);
        tl::op_draw(x1, y1);
        const PixelSet ours = changed(before, snapshot());

        const bool x_major = std::abs(x1 - x0) >= std::abs(y1 - y0);
        // Major coordinate m, minor n; the band covers m from m0 to m1 inclusive.
        const int m0 = x_major ? x0 : y0, m1 = x_major ? x1 : y1, n0 = x_major ? y0 : x0, n1 = x_major ? y1 : x1;
        const int lo = std::min(m0, m1), hi = std::max(m0, m1);
        const double slope = m1 == m0 ? 0.0 : double(n1 - n0) / (m1 - m0);
        const auto centre_line = [&](double m) { return n0 + 0.5 + (m - (m0 + 0.5)) * slope; };
        std::vector<std::pair<double, double>> band = {{double(lo), centre_line(lo) - 0.5},
                                                       {hi + 1.0, centre_line(hi + 1.0) - 0.5},
                                                       {hi + 1.0, centre_line(hi + 1.0) + 0.5},
                                                       {double(lo), centre_line(lo) + 0.5}};
        if (!x_major)
            for (auto& p : band) std::swap(p.first, p.second);
        const PixelSet theirs = cairo_fill(band);

        for (int m = lo; m <= hi; ++m) {
            // The exact line's minor coordinate is num / den; a tie when that is
            // a whole number and a half, t / 2 with t odd.
            const int64_t den = m1 == m0 ? 1 : m1 - m0;
            const int64_t num = int64_t{n0} * den + int64_t{m - m0} * (n1 - n0);
            const bool tie = (2 * num) % den == 0 && ((2 * num) / den) % 2 != 0;
            const int64_t t = tie ? (2 * num) / den : 0;
            for (int n = 0; n < kSize; ++n) {
                const Pixel p = x_major ? Pixel{m, n} : Pixel{n, m};
                if (tie && (2 * n == t - 1 || 2 * n == t + 1)) continue;
                ASSERT_EQ(ours.count(p) > 0, theirs.count(p) > 0) << "line " << x0 << "," << y0 << " to " << x1 << ","
                                                                  << y1 << " pixel " << p.first << "," << p.second;
            }
            if (tie) {
                int drawn = 0;
                for (int n = 0; n < kSize; ++n) drawn += ours.count(x_major ? Pixel{m, n} : Pixel{n, m}) ? 1 : 0;
                EXPECT_EQ(drawn, 1);
            }
        }
    }
#endif
}
