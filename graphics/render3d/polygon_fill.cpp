// The flat convex fill in the current colour, with its edge mode, vertex offsets
// and back-face cull.
#include "graphics/render3d/polygon_fill.h"

#include "graphics/api/operations.h"
#include "graphics/raster/conversions.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

// Spans from chain A's x (moved right by e) to chain B's x, the larger end left
// out, in the current colour.
struct FlatSpans : SpanWriter {
    Surface surface;
    ClipBox clip;
    int64_t e, xoff;
    SpanFill fill{1, 0};

    void row(int32_t y, int64_t xa, int64_t xb) const {
        const int64_t a = xa + e;
        if (a == xb) return;
        const int64_t from = std::max<int64_t>(std::min(a, xb) + xoff, clip.xmin);
        const int64_t to = std::min<int64_t>(std::max(a, xb) + xoff, int64_t{clip.xmax} + 1);
        if (from < to) fill(surface.at(static_cast<int32_t>(from), y), static_cast<size_t>(to - from));
    }
};

// Front faces: the first, second and last vertices turn positively (in 32-bit
// arithmetic, as the original computes it).
bool front_facing(const int32_t* v, int32_t n) {
    const int32_t* f = v;
    const int32_t* s = v + 2;
    const int32_t* l = v + 2 * static_cast<int64_t>(n - 1);
    const int32_t c = wrap_sub(wrap_mul(wrap_sub(s[0], f[0]), wrap_sub(l[1], f[1])),
                               wrap_mul(wrap_sub(s[1], f[1]), wrap_sub(l[0], f[0])));
    return c > 0;
}

}  // namespace

int32_t op_polyfill(const int32_t* vertices, const void*, int32_t n) {
    FlatSpans spans;
    if (!active_surface(spans.surface)) return 0;
    // -2^31 has no positive count; fewer than two vertices are nothing (and are
    // never read past, not even by the cull test).
    if (n == INT32_MIN || (n < 0 ? -n : n) < 2) return 0;
    if (n < 0) {
        n = -n;
        if (!front_facing(vertices, n)) return 0;
    }
    spans.clip = spans.surface.clip();
    if (spans.clip.empty()) return 0;
    spans.e = tl_state.poly_edge ^ 1;
    spans.xoff = tl_state.poly_xoff;
    spans.fill = SpanFill(spans.surface.bpp, fill_colour(spans.surface.bpp));
    scan_convex(vertices, n, spans.clip, tl_state.poly_yoff, spans);
    return 0;
}

int32_t op_polyedge(int32_t mode) {
    tl_state.poly_edge = mode;
    return 0;
}

int32_t op_polyoff(int32_t dx, int32_t dy) {
    tl_state.poly_xoff = dx;
    tl_state.poly_yoff = dy;
    return 0;
}

}  // namespace tl
