// Closed polygon outlines through the line core, and the test whether a point
// lies in the area the convex filler fills for a vertex array.
#include <algorithm>

#include "graphics/api/operations.h"
#include "graphics/raster/conversions.h"
#include "graphics/raster/lines.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

struct Ring {
    const int32_t* xy;
    int32_t n;
    int64_t x(int32_t i) const { return xy[2 * static_cast<int64_t>(i)]; }
    int64_t y(int32_t i) const { return xy[2 * static_cast<int64_t>(i) + 1]; }
    int32_t next(int32_t i, int32_t direction) const {
        i += direction;
        return i < 0 ? n - 1 : i >= n ? 0 : i;
    }
};

// ceil(num / den) for den > 0.
int64_t ceil_div(__int128 num, int64_t den) {
    const __int128 q = num / den;
    return static_cast<int64_t>(q * den < num ? q + 1 : q);
}

// The smallest (or largest) x at row y over the edges of the chain from vertex
// s towards the bottom vertex, stepped as the filler steps from each edge's
// upper end; `shift` is taken off every vertex x.
bool chain_limit(const Ring& r, int32_t s, int32_t direction, int32_t bottom, int64_t y, int64_t shift, bool smallest,
                 int64_t& limit) {
    bool found = false;
    for (int32_t guard = 0; guard < r.n && s != bottom; ++guard) {
        const int32_t t = r.next(s, direction);
        const int64_t dy = r.y(t) - r.y(s);
        if (dy >= 1 && y >= r.y(s) && y <= r.y(t)) {
            const int64_t x = r.x(s) - shift + ceil_div(static_cast<__int128>(y - r.y(s)) * (r.x(t) - r.x(s)), dy);
            limit = !found ? x : smallest ? std::min(limit, x) : std::max(limit, x);
            found = true;
        }
        s = t;
    }
    return found;
}

}  // namespace

int32_t op_polygon(const int32_t* xs, const int32_t* ys, int32_t n) {
    if (n <= 0) return 0;
    op_move(xs[0], ys[0]);
    for (int32_t i = 1; i < n; ++i) line_to(xs[i], ys[i], LineMode::set);
    line_to(xs[0], ys[0], LineMode::set);
    return 0;
}

int32_t op_polyline(const int32_t* xy, int32_t n) {
    if (n <= 0) return 0;
    const int32_t dx = tl_state.poly_xoff, dy = tl_state.poly_yoff;
    const auto x = [&](int32_t i) { return wrap_add(xy[2 * static_cast<int64_t>(i)], dx); };
    const auto y = [&](int32_t i) { return wrap_add(xy[2 * static_cast<int64_t>(i) + 1], dy); };
    op_move(x(0), y(0));
    for (int32_t i = 1; i < n; ++i) line_to(x(i), y(i), LineMode::set);
    line_to(x(0), y(0), LineMode::set);
    return 0;
}

int32_t op_polygonw(const double* xs, const double* ys, int32_t n) {
    // Vertex 0 is read only when there is one.
    if (n <= 0) return 0;
    op_movew(xs[0], ys[0]);
    for (int32_t i = 1; i < n; ++i) op_draww(xs[i], ys[i]);
    op_draww(xs[0], ys[0]);
    return 0;
}

int32_t op_inside(const int32_t* xy, int32_t n, int32_t px, int32_t py) {
    if (static_cast<uint32_t>(n) < 2) return 0;
    const Ring r{xy, n};
    // The point moves by minus the offset instead of every vertex by the offset.
    const int64_t x = int64_t{px} - tl_state.poly_xoff, y = int64_t{py} - tl_state.poly_yoff;
    const int64_t edge = tl_state.poly_edge;
    int32_t top = 0, bottom = 0;
    for (int32_t i = 1; i < n; ++i) {
        if (r.y(i) < r.y(top)) top = i;
        if (r.y(i) > r.y(bottom)) bottom = i;
    }
    if (r.y(top) == r.y(bottom) || y < r.y(top) || y > r.y(bottom) || y + edge > r.y(bottom)) return 0;

    // The ends of the top: the last vertices at the top's height each way round.
    int32_t tf = top, tb = top;
    for (int32_t k = 0; k < n && r.y(r.next(tf, 1)) == r.y(top) && r.next(tf, 1) != top; ++k) tf = r.next(tf, 1);
    for (int32_t k = 0; k < n && r.y(r.next(tb, -1)) == r.y(top) && r.next(tb, -1) != top; ++k) tb = r.next(tb, -1);
    const int32_t nf = r.next(tf, 1), nb = r.next(tb, -1);
    const __int128 turn = static_cast<__int128>(r.y(nb) - r.y(tb)) * (r.x(nf) - r.x(tb)) -
                          static_cast<__int128>(r.x(nb) - r.x(tb)) * (r.y(nf) - r.y(tb));
    const bool left_forward = r.x(tf) < r.x(tb) || (r.x(tf) == r.x(tb) && turn < 0);

    int64_t left = 0, right = 0;
    const bool has_left = chain_limit(r, left_forward ? tf : tb, left_forward ? 1 : -1, bottom, y, 0, true, left);
    const bool has_right = chain_limit(r, left_forward ? tb : tf, left_forward ? -1 : 1, bottom, y, edge, false, right);
    return has_left && has_right && left <= x && x <= right ? 1 : 0;
}

}  // namespace tl
