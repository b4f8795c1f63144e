// Z-buffers: caller-owned blocks of depth entries handed out as ids, the frame
// stamp that starts a picture without clearing, the z-buffered flat fill and
// the z-buffered line.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include "graphics/api/operations.h"
#include "graphics/raster/segment_clip.h"
#include "graphics/raster/tl_state.h"
#include "graphics/render3d/depth_buffer.h"
#include "graphics/render3d/four_pixels.h"
#include "graphics/render3d/span_values.h"
#include "platform/win/global_memory.h"

namespace tl {
namespace {

constexpr uint32_t kFrameStep = 0x1000000;

// The blocks _TLzballoc@8 made, so that nothing else is freed or opened as one.
std::set<win::HGLOBAL>& zbuffers() {
    static std::set<win::HGLOBAL> ids;
    return ids;
}

void close_zbuffer() {
    tl_state.zbuffer = 0;
    tl_state.zb_entries = nullptr;
    tl_state.zb_count = 0;
}

// Clears the entries of the active buffer's size, never more than the block holds.
void clear_entries() {
    const int64_t wanted = int64_t{std::max(tl_state.width, 0)} * std::max(tl_state.height, 0);
    const size_t n = std::min<size_t>(static_cast<size_t>(wanted), tl_state.zb_count);
    if (n) std::memset(tl_state.zb_entries, 0, n * sizeof(uint32_t));
}

// Flat spans from the left chain to the right one, whichever is which, each
// pixel written in the current colour where it is nearer.
template <int B>
struct DepthSpans : LinearChains<1> {
    Surface surface;
    ClipBox clip;
    DepthBuffer z;
    int64_t xoff;
    uint32_t colour;

    void row(int32_t y, int64_t xa, int64_t xb) const {
        int left = 0;
        const SpanCut span = row_span(xa, xb, true, xoff, clip, left);
        if (span.empty()) return;
        const SpanSteps<1> k = across<1>(at[left], at[1 - left], span);
        uint8_t* p = surface.at(span.from, y);
        uint32_t* entry = z.at(span.from, y);
        const int32_t count = span.to - span.from;
        int64_t key = k.first[0];
        int32_t i = 0;
#if defined(__SSE2__)
        if constexpr (B == 2 || B == 4) {
            __m128i keys = four::ramp(static_cast<uint32_t>(key) + z.stamp, static_cast<uint32_t>(k.step[0]));
            const __m128i k4 = four::splat(4 * static_cast<uint32_t>(k.step[0]));
            const __m128i pixels = four::splat(B == 2 ? colour & 0xFFFF : colour);
            for (; i + 4 <= count; i += 4, keys = _mm_add_epi32(keys, k4))
                four::store<B>(p + B * static_cast<ptrdiff_t>(i), pixels, four::nearer(entry + i, keys));
            key += int64_t{i} * k.step[0];
        }
#endif
        for (; i < count; ++i, key += k.step[0])
            if (nearer(entry + i, key, z.stamp)) put_pixel<B>(p + B * static_cast<ptrdiff_t>(i), colour);
    }
};

// One end of the z-buffered line: its depth key follows it when clipping moves it.
struct KeyedEnd {
    int64_t x, y, key;
    int64_t key_step;  // per unit of the major coordinate
    bool x_major;
    void move_to(int64_t nx, int64_t ny) {
        key += key_step * (x_major ? nx - x : ny - y);
        x = nx, y = ny;
    }
};

// The midpoint walk from a (the upper end) to b, both inside the buffer, with
// the z test at every pixel.
template <int B>
void trace_keyed(const Surface& s, const DepthBuffer& z, uint32_t colour, const KeyedEnd& a, const KeyedEnd& b) {
    const int64_t dx = std::llabs(b.x - a.x), dy = b.y - a.y;
    const int64_t sx = b.x >= a.x ? 1 : -1;
    const auto x0 = static_cast<int32_t>(a.x), y0 = static_cast<int32_t>(a.y);
    uint8_t* p = s.at(x0, y0);
    uint32_t* entry = z.at(x0, y0);
    const ptrdiff_t down = -static_cast<ptrdiff_t>(s.rowbytes);
    const ptrdiff_t entry_down = -static_cast<ptrdiff_t>(z.stride);
    // The key changes by its step per unit of the major coordinate, in the
    // direction the walk goes.
    const int64_t key_step = a.x_major ? a.key_step * sx : a.key_step;
    const int64_t major = a.x_major ? dx : dy, minor = a.x_major ? dy : dx;
    int64_t d = 2 * minor - major;
    int64_t key = a.key;
    for (int64_t i = 0; i <= major; ++i, key += key_step) {
        if (nearer(entry, key, z.stamp)) put_pixel<B>(p, colour);
        const bool diagonal = d >= 0;
        d += diagonal ? 2 * minor - 2 * major : 2 * minor;
        if (a.x_major) {
            p += sx * B, entry += sx;
            if (diagonal) p += down, entry += entry_down;
        } else {
            p += down, entry += entry_down;
            if (diagonal) p += sx * B, entry += sx;
        }
    }
}

}  // namespace

bool open_depth_buffer(const Surface& s, DepthBuffer& z, ClipBox& clip) {
    if (tl_state.zb_entries == nullptr || tl_state.width <= 0) return false;
    z.entries = tl_state.zb_entries;
    z.stride = tl_state.width;
    z.maxy = s.height - 1;
    z.stamp = tl_state.zb_frame;
    // Rows are stored bottom first: the block holds the lowest `rows` of them.
    const int64_t rows = std::min<int64_t>(static_cast<int64_t>(tl_state.zb_count) / z.stride, s.height);
    clip.ymin = static_cast<int32_t>(std::max<int64_t>(clip.ymin, s.height - rows));
    return rows > 0;
}

int64_t depth_key(double z) {
    // 1 / |z| rounded toward zero, as the fills divide with truncation: the
    // nearest quotient, one step down where it came out above the true one.
    const double a = std::fabs(z);
    double w = 1.0 / a;
    if (!std::isfinite(w)) return 0;
    if (std::fma(w, a, -1.0) > 0) w = std::nextafter(w, 0.0);
    const double scaled = std::trunc(w * 16777216.0);
    return static_cast<int64_t>(static_cast<uint32_t>(std::fmod(scaled, 4294967296.0)));
}

int32_t op_zballoc(int32_t width, int32_t height) {
    if (width < 1 || height < 1) return 0;
    const int64_t entries = ((int64_t{width} + 3) & ~int64_t{3}) * height;
    if (entries > static_cast<int64_t>(win::kMaxGlobalBlock / sizeof(uint32_t))) return 0;
    const win::HGLOBAL id = win::GlobalAlloc(win::GMEM_ZEROINIT, static_cast<size_t>(entries) * sizeof(uint32_t));
    if (id == 0) return 0;
    try {
        zbuffers().insert(id);
    } catch (const std::bad_alloc&) {
        win::GlobalFree(id);
        return 0;
    }
    win::GlobalLock(id);  // blocks never move: the address stays good until it is freed
    return static_cast<int32_t>(id);
}

int32_t op_zbfree(int32_t zbuffer) {
    const auto id = static_cast<win::HGLOBAL>(zbuffer);
    if (zbuffers().erase(id) == 0) return 0;
    // The open z-buffer is closed with its memory, so nothing draws into freed memory.
    if (tl_state.zbuffer == id) close_zbuffer();
    win::GlobalFree(id);
    return 0;
}

int32_t op_zbopen(int32_t zbuffer) {
    const auto id = static_cast<win::HGLOBAL>(zbuffer);
    close_zbuffer();
    tl_state.zb_frame = 0;
    if (zbuffers().count(id) == 0) return 0;  // 0 or not a z-buffer: none is open
    tl_state.zbuffer = id;
    tl_state.zb_entries = static_cast<uint32_t*>(win::GlobalLock(id));
    win::GlobalUnlock(id);
    tl_state.zb_count = win::GlobalSize(id) / sizeof(uint32_t);
    clear_entries();
    return 0;
}

int32_t op_zbframe() {
    if (tl_state.zb_entries == nullptr) return 0;
    tl_state.zb_frame += kFrameStep;
    // Every 256 pictures the stamp wraps: the old entries would win again.
    if (tl_state.zb_frame == 0) clear_entries();
    return 0;
}

int32_t op_polyfilz(const int32_t* vertices, const double* view, int32_t n) {
    Surface s;
    if (!active_surface(s) || n < 2) return 0;
    ClipBox clip = s.clip();
    DepthBuffer z;
    if (!open_depth_buffer(s, z, clip) || clip.empty()) return 0;
    static std::vector<LinearChains<1>::Values> keys;
    LinearChains<1>::Values* k = grow(keys, static_cast<size_t>(n));
    if (!k) return 0;
    for (int32_t i = 0; i < n; ++i) k[i][0] = depth_key(view[3 * static_cast<int64_t>(i) + 2]);
    with_pixel_size(s.bpp, [&](auto bytes) {
        DepthSpans<decltype(bytes)::value> spans;
        spans.vertex = k;
        spans.surface = s;
        spans.clip = clip;
        spans.z = z;
        spans.xoff = tl_state.poly_xoff;
        spans.colour = fill_colour(s.bpp);
        scan_convex(vertices, n, clip, tl_state.poly_yoff, spans);
    });
    return 0;
}

int32_t op_drawz(int32_t x, int32_t y, double z1, double z2) {
    const int64_t x0 = tl_state.xpos, y0 = tl_state.ypos;
    tl_state.xpos = x;
    tl_state.ypos = y;
    Surface s;
    if (!active_surface(s)) return 0;
    ClipBox clip = s.clip();
    DepthBuffer z;
    if (!open_depth_buffer(s, z, clip) || clip.empty()) return 0;
    const int64_t k1 = depth_key(z1), k2 = depth_key(z2);
    const int64_t dx = x0 - x, dy = y0 - y;
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const int64_t key_step = x_major ? (dx == 0 ? 0 : (k1 - k2) / dx) : (k1 - k2) / dy;
    KeyedEnd a{x0, y0, k1, key_step, x_major}, b{x, y, k2, key_step, x_major};
    if (!clip_segment(a, b, clip)) return 0;
    if (a.y > b.y) std::swap(a, b);
    const uint32_t colour = pen_colour(s.bpp);
    with_pixel_size(s.bpp, [&](auto bytes) { trace_keyed<decltype(bytes)::value>(s, z, colour, a, b); });
    return 0;
}

}  // namespace tl
