// Gouraud-shaded convex fills: red, green and blue given at the vertices,
// carried in 16.16 down the chains and across the rows with truncating steps,
// rounded at the write; with or without the z test. Direct-colour buffers only.
#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"
#include "graphics/render3d/depth_buffer.h"
#include "graphics/render3d/four_pixels.h"
#include "graphics/render3d/span_values.h"

namespace tl {
namespace {

constexpr int64_t kHalf = 0x8000;

// The pixel from three 16.16 channels of 0 to 255.5: the integer parts (their
// top 5, 6 and 5 bits at 16 bits) taken in place.
template <int B>
inline uint32_t shaded_pixel(uint32_t r, uint32_t g, uint32_t b) {
    if constexpr (B == 2)
        return ((r >> 8) & 0xF800) | ((g >> 13) & 0x07E0) | ((b >> 19) & 0x1F);
    else
        return (r & 0xFF0000) | ((g >> 8) & 0xFF00) | ((b >> 16) & 0xFF);
}

// Channels (and depth keys) at the first pixel of a row and their steps. The
// channels stay in 0 .. 255.5, so 32-bit sums never wrap a value that is used.
struct ShadedRun {
    uint32_t r, g, b, dr, dg, db;
    int64_t key, dkey;
};

// A row of count pixels; with Depth, each pixel only where it passes the z test.
template <int B, bool Depth>
void shade_row(uint8_t* p, uint32_t* entry, int32_t count, ShadedRun v, uint32_t stamp) {
    int32_t i = 0;
#if defined(__SSE2__)
    if constexpr (B == 2 || B == 4) {
        using namespace four;
        __m128i r = ramp(v.r, v.dr), g = ramp(v.g, v.dg), b = ramp(v.b, v.db);
        __m128i keys = ramp(static_cast<uint32_t>(v.key) + stamp, static_cast<uint32_t>(v.dkey));
        const __m128i r4 = splat(4 * v.dr), g4 = splat(4 * v.dg), b4 = splat(4 * v.db);
        const __m128i k4 = splat(4 * static_cast<uint32_t>(v.dkey));
        for (; i + 4 <= count; i += 4) {
            __m128i px;
            if constexpr (B == 4)
                px = _mm_or_si128(_mm_and_si128(r, splat(0xFF0000)),
                                  _mm_or_si128(_mm_and_si128(_mm_srli_epi32(g, 8), splat(0xFF00)),
                                               _mm_and_si128(_mm_srli_epi32(b, 16), splat(0xFF))));
            else
                px = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(r, 8), splat(0xF800)),
                                  _mm_or_si128(_mm_and_si128(_mm_srli_epi32(g, 13), splat(0x07E0)),
                                               _mm_and_si128(_mm_srli_epi32(b, 19), splat(0x1F))));
            uint8_t* at = p + B * static_cast<ptrdiff_t>(i);
            if constexpr (Depth)
                store<B>(at, px, nearer(entry + i, keys));
            else
                store<B>(at, px);
            r = _mm_add_epi32(r, r4), g = _mm_add_epi32(g, g4), b = _mm_add_epi32(b, b4);
            keys = _mm_add_epi32(keys, k4);
        }
        const auto done = static_cast<uint32_t>(i);
        v.r += done * v.dr, v.g += done * v.dg, v.b += done * v.db;
        v.key += int64_t{i} * v.dkey;
    }
#endif
    for (; i < count; ++i, v.r += v.dr, v.g += v.dg, v.b += v.db, v.key += v.dkey) {
        if (Depth && !nearer(entry + i, v.key, stamp)) continue;
        put_pixel<B>(p + B * static_cast<ptrdiff_t>(i), shaded_pixel<B>(v.r, v.g, v.b));
    }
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
        int left = 0;
        const SpanCut span = row_span(xa, xb, kDepth, xoff, clip, left);
        if (span.empty()) return;
        const SpanSteps<N> v = across<N>(this->at[left], this->at[1 - left], span);
        const auto channel = [](int64_t c) { return static_cast<uint32_t>(c); };
        const ShadedRun run{channel(v.first[0] + kHalf), channel(v.first[1] + kHalf), channel(v.first[2] + kHalf),
                            channel(v.step[0]),          channel(v.step[1]),          channel(v.step[2]),
                            kDepth ? v.first[N - 1] : 0, kDepth ? v.step[N - 1] : 0};
        shade_row<B, kDepth>(surface.at(span.from, y), kDepth ? z.at(span.from, y) : nullptr, span.to - span.from, run,
                             z.stamp);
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
