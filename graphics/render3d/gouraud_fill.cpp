// Gouraud-shaded convex fills: red, green and blue given at the vertices,
// carried in 16.16 down the chains and across the rows with truncating steps,
// rounded at the write; with or without the z test. Direct-colour buffers only.
#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"
#include "graphics/render3d/depth_buffer.h"
#include "graphics/render3d/span_values.h"

namespace tl {
namespace {

constexpr int64_t kHalf = 0x8000;

// A pixel of B bytes from the integer parts of three 16.16 channels.
template <int B>
inline void put_shaded(uint8_t* p, int64_t r, int64_t g, int64_t b) {
    const auto red = static_cast<uint32_t>(r >> 16) & 0xFF;
    const auto green = static_cast<uint32_t>(g >> 16) & 0xFF;
    const auto blue = static_cast<uint32_t>(b >> 16) & 0xFF;
    if constexpr (B == 2)
        put_pixel<2>(p, ((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
    else
        put_pixel<B>(p, (red << 16) | (green << 8) | blue);
}

// N is 3 (the channels) or 4 (with the depth key last).
template <int B, int N>
struct ShadedSpans : LinearChains<N> {
    static constexpr bool kDepth = N == 4;
    Surface surface;
    ClipBox clip;
    DepthBuffer z;
    int64_t xoff;

    void row(int32_t y, int64_t xa, int64_t xb) const {
        // Without the z test only rows whose increasing chain lies on the right
        // are drawn: the fill culls the other vertex order itself.
        if (!kDepth && xb <= xa) return;
        const int left = xa <= xb ? 0 : 1;
        const SpanCut span = cut_span(std::min(xa, xb), std::max(xa, xb), xoff, clip);
        if (span.empty()) return;
        const SpanSteps<N> v = across<N>(this->at[left], this->at[1 - left], span);
        int64_t r = v.first[0] + kHalf, g = v.first[1] + kHalf, b = v.first[2] + kHalf;
        const int64_t dr = v.step[0], dg = v.step[1], db = v.step[2];
        uint8_t* p = surface.at(span.from, y);
        const int32_t count = span.to - span.from;
        if constexpr (kDepth) {
            uint32_t* entry = z.at(span.from, y);
            int64_t key = v.first[3];
            for (int32_t i = 0; i < count; ++i, p += B, r += dr, g += dg, b += db, key += v.step[3])
                if (nearer(entry + i, key, z.stamp)) put_shaded<B>(p, r, g, b);
        } else {
            for (int32_t i = 0; i < count; ++i, p += B, r += dr, g += dg, b += db) put_shaded<B>(p, r, g, b);
        }
    }
};

template <int N>
int32_t shade(const int32_t* vertices, const uint8_t* colours, const double* view, int32_t n) {
    Surface s;
    if (!active_surface(s) || tl_state.depth < 16 || n < 2) return 0;
    ClipBox clip = s.clip();
    DepthBuffer z;
    if (N == 4 && !open_depth_buffer(s, z, clip)) return 0;
    if (clip.empty()) return 0;
    static std::vector<typename LinearChains<N>::Values> storage;
    auto* values = grow(storage, static_cast<size_t>(n));
    if (!values) return 0;
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t* c = colours + 3 * static_cast<int64_t>(i);
        for (int k = 0; k < 3; ++k) values[i][k] = int64_t{c[k]} << 16;
        if constexpr (N == 4) values[i][3] = depth_key(view[3 * static_cast<int64_t>(i) + 2]);
    }
    with_pixel_size(s.bpp, [&](auto bytes) {
        ShadedSpans<decltype(bytes)::value, N> spans;
        spans.vertex = values;
        spans.surface = s;
        spans.clip = clip;
        spans.z = z;
        spans.xoff = tl_state.poly_xoff;
        scan_convex(vertices, n, clip, tl_state.poly_yoff, spans);
    });
    return 0;
}

}  // namespace

int32_t op_gouraud(const int32_t* vertices, const uint8_t* colours, int32_t n) {
    return shade<3>(vertices, colours, nullptr, n);
}

int32_t op_gouraudz(const int32_t* vertices, const uint8_t* colours, const double* view, int32_t n) {
    return shade<4>(vertices, colours, view, n);
}

}  // namespace tl
