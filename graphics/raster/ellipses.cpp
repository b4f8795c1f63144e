// Ellipses and circles around the graphics cursor, outlined or filled, and arcs:
// circles drawn through clip rectangles narrowed to each quadrant's part.
#include <algorithm>

#include "graphics/api/operations.h"
#include "graphics/raster/pixel_surface.h"
#include "graphics/raster/rectangles.h"
#include "graphics/raster/tl_state.h"
#include "graphics/raster/trigonometry.h"
#include "graphics/raster/world_lengths.h"

namespace tl {
namespace {

// Squares and decision values are exact in 64 bits up to this radius; a larger
// one (where 32-bit squares would wrap into a shape that never ends) draws
// nothing.
constexpr int64_t kLargestRadius = int64_t{1} << 20;

bool drawable_radii(int32_t a, int32_t b) { return a >= 1 && b >= 1 && a <= kLargestRadius && b <= kLargestRadius; }

// The midpoint ellipse in two regions: plot(x, y) for the quadrant's points in
// order, x growing and y shrinking.
template <typename Plot>
void walk_ellipse(int64_t a, int64_t b, Plot plot) {
    const int64_t A = a * a, B = b * b;
    int64_t x = 0, y = b, px = 0, py = 2 * A * b, p = A / 4 + B - A * b;
    while (px < py) {
        plot(x, y);
        if (p >= 0) {
            y -= 1;
            py -= 2 * A;
            p -= py;
        }
        x += 1;
        px += 2 * B;
        p += px + B;
    }
    p += (3 * ((A - B) >> 1) - px - py) >> 1;
    while (y >= 0) {
        plot(x, y);
        if (p < 0) {
            x += 1;
            px += 2 * B;
            p += px;
        }
        y -= 1;
        py -= 2 * A;
        p -= py - A;
    }
}

void outline(int32_t a, int32_t b) {
    Surface s;
    if (!active_surface(s) || !drawable_radii(a, b)) return;
    const ClipBox clip = s.clip();
    if (clip.empty()) return;
    const int64_t cx = tl_state.xpos, cy = tl_state.ypos;
    const uint32_t c = pen_colour(s.bpp);
    with_pixel_size(s.bpp, [&](auto bytes) {
        constexpr int B = decltype(bytes)::value;
        const auto pair = [&](int64_t row, int64_t left, int64_t right) {
            if (row < clip.ymin || row > clip.ymax || right < clip.xmin || left > clip.xmax) return;
            const auto y = static_cast<int32_t>(row);
            if (left >= clip.xmin) put_pixel<B>(s.at(static_cast<int32_t>(left), y), c);
            if (right <= clip.xmax) put_pixel<B>(s.at(static_cast<int32_t>(right), y), c);
        };
        walk_ellipse(a, b, [&](int64_t x, int64_t y) {
            pair(cy - y, cx - x, cx + x);
            pair(cy + y, cx - x, cx + x);
        });
    });
}

void filled(int32_t a, int32_t b) {
    Surface s;
    if (!active_surface(s) || !drawable_radii(a, b)) return;
    const ClipBox clip = s.clip();
    if (clip.empty()) return;
    const int64_t cx = tl_state.xpos, cy = tl_state.ypos;
    const auto span = [&](int64_t row, int64_t x) {
        if (row < clip.ymin || row > clip.ymax || cx + x < clip.xmin || cx - x > clip.xmax) return;
        const auto left = static_cast<int32_t>(std::max<int64_t>(cx - x, clip.xmin));
        const auto right = static_cast<int32_t>(std::min<int64_t>(cx + x, clip.xmax));
        const auto y = static_cast<int32_t>(row);
        fill_rect(s, {left, right, y, y}, false);
    };
    // Spans on one row only widen as the walk goes on: each row is filled once,
    // with its widest span, which is the union of them all.
    int64_t row = -1, widest = 0;
    const auto flush = [&] {
        if (row < 0) return;
        span(cy - row, widest);
        if (row != 0) span(cy + row, widest);
    };
    walk_ellipse(a, b, [&](int64_t x, int64_t y) {
        if (y != row) {
            flush();
            row = y;
        }
        widest = x;
    });
    flush();
}

// r cos and r sin of an angle, rounded as 16.16 products.
struct Offset {
    int64_t x, y;
};
Offset on_circle(int32_t r, int64_t angle) {
    const FixedCosSin t = fixed_cos_sin(static_cast<int32_t>(angle));
    return {(int64_t{t.cos} * r + 0x8000) >> 16, (int64_t{t.sin} * r + 0x8000) >> 16};
}

int32_t narrowed(int64_t limit) { return static_cast<int32_t>(std::clamp<int64_t>(limit, INT32_MIN, INT32_MAX)); }

}  // namespace

int32_t op_ellipse(int32_t a, int32_t b) {
    outline(a, b);
    return 0;
}

int32_t op_ellipsef(int32_t a, int32_t b) {
    filled(a, b);
    return 0;
}

int32_t op_circle(int32_t r) { return op_ellipse(r, r); }
int32_t op_circlef(int32_t r) { return op_ellipsef(r, r); }
int32_t op_ellipsew(double rx, double ry) { return op_ellipse(world_length_x(rx), world_length_y(ry)); }
int32_t op_ellipsfw(double rx, double ry) { return op_ellipsef(world_length_x(rx), world_length_y(ry)); }
int32_t op_circlew(double r) { return op_circle(world_length_x(r)); }
int32_t op_circlefw(double r) { return op_circlef(world_length_x(r)); }

int32_t op_arc(int32_t r, int32_t start_angle, int32_t end_angle) {
    Surface s;
    if (!active_surface(s) || !drawable_radii(r, r)) return 0;
    // Angles outside 0..3599 are taken modulo a turn (an end of 3600, a whole
    // circle from 0, is kept), so the walk over the quadrants ends within a turn.
    const auto turn = [](int64_t a) { return ((a % 3600) + 3600) % 3600; };
    int64_t start = turn(start_angle);
    int64_t end = end_angle >= 0 && end_angle <= 3600 ? end_angle : turn(end_angle);
    if (start > end) end += 3600;

    const ClipBox saved{tl_state.clip_xmin, tl_state.clip_xmax, tl_state.clip_ymin, tl_state.clip_ymax};
    const int64_t cx = tl_state.xpos, cy = tl_state.ypos;
    int64_t q = start / 900;
    while (start <= end) {
        const int64_t last = std::min(end, 900 * q + 899);
        const Offset p0 = on_circle(r, start), p1 = on_circle(r, last);
        // Within a quadrant both coordinates are monotonic: the ends span the box.
        tl_state.clip_xmin = std::max(saved.xmin, narrowed(cx + std::min(p0.x, p1.x)));
        tl_state.clip_xmax = std::min(saved.xmax, narrowed(cx + std::max(p0.x, p1.x)));
        tl_state.clip_ymin = std::max(saved.ymin, narrowed(cy - std::max(p0.y, p1.y)));
        tl_state.clip_ymax = std::min(saved.ymax, narrowed(cy - std::min(p0.y, p1.y)));
        outline(r, r);
        if (q < 3) {
            ++q;
            start = 900 * q;
        } else {
            q = 0;
            start = 0;
            end -= 3600;
        }
    }
    tl_state.clip_xmin = saved.xmin;
    tl_state.clip_xmax = saved.xmax;
    tl_state.clip_ymin = saved.ymin;
    tl_state.clip_ymax = saved.ymax;
    return 0;
}

int32_t op_arcw(double r, int32_t start_angle, int32_t end_angle) {
    return op_arc(world_length_x(r), start_angle, end_angle);
}

}  // namespace tl
