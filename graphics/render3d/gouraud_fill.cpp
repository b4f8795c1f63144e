// Gouraud-shaded convex fills: red, green and blue given at the vertices,
// carried in 16.16 down the chains and across the rows with truncating steps,
// rounded at the write; with or without the z test. Direct-colour buffers only.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"
#include "graphics/render3d/depth_buffer.h"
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

// A row of count pixels from channels r, g, b stepped by dr, dg, db; the
// channels stay in 0 .. 255.5, so 32-bit sums never wrap a value that is used.
template <int B>
void shade_row(uint8_t* p, int32_t count, uint32_t r, uint32_t g, uint32_t b, uint32_t dr, uint32_t dg, uint32_t db) {
    int32_t i = 0;
#if defined(__SSE2__)
    if constexpr (B == 2 || B == 4) {
        // Four pixels at a time.
        const __m128i lanes = _mm_set_epi32(3, 2, 1, 0);
        const auto ramp = [&](uint32_t v, uint32_t d) {
            const __m128i dv = _mm_set1_epi32(static_cast<int>(d));
            // v + k d for k = 0..3, without a 32-bit multiply instruction.
            const __m128i k_d =
                _mm_add_epi32(_mm_and_si128(_mm_cmpgt_epi32(lanes, _mm_setzero_si128()), dv),
                              _mm_add_epi32(_mm_and_si128(_mm_cmpgt_epi32(lanes, _mm_set1_epi32(1)), dv),
                                            _mm_and_si128(_mm_cmpgt_epi32(lanes, _mm_set1_epi32(2)), dv)));
            return _mm_add_epi32(_mm_set1_epi32(static_cast<int>(v)), k_d);
        };
        __m128i rv = ramp(r, dr), gv = ramp(g, dg), bv = ramp(b, db);
        const __m128i r4 = _mm_set1_epi32(static_cast<int>(4 * dr)), g4 = _mm_set1_epi32(static_cast<int>(4 * dg)),
                      b4 = _mm_set1_epi32(static_cast<int>(4 * db));
        for (; i + 4 <= count; i += 4) {
            __m128i px;
            if constexpr (B == 4) {
                px = _mm_or_si128(_mm_and_si128(rv, _mm_set1_epi32(0xFF0000)),
                                  _mm_or_si128(_mm_and_si128(_mm_srli_epi32(gv, 8), _mm_set1_epi32(0xFF00)),
                                               _mm_and_si128(_mm_srli_epi32(bv, 16), _mm_set1_epi32(0xFF))));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4 * static_cast<ptrdiff_t>(i)), px);
            } else {
                px = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(rv, 8), _mm_set1_epi32(0xF800)),
                                  _mm_or_si128(_mm_and_si128(_mm_srli_epi32(gv, 13), _mm_set1_epi32(0x07E0)),
                                               _mm_and_si128(_mm_srli_epi32(bv, 19), _mm_set1_epi32(0x1F))));
                // Four 16-bit pixels: biased into the signed range to pack without saturating.
                const __m128i bias = _mm_set1_epi32(0x8000);
                const __m128i packed = _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(px, bias), _mm_setzero_si128()),
                                                     _mm_set1_epi16(-0x8000));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 2 * static_cast<ptrdiff_t>(i)), packed);
            }
            rv = _mm_add_epi32(rv, r4), gv = _mm_add_epi32(gv, g4), bv = _mm_add_epi32(bv, b4);
        }
        const auto step = static_cast<uint32_t>(i);
        r += step * dr, g += step * dg, b += step * db;
    }
#endif
    for (; i < count; ++i, r += dr, g += dg, b += db)
        put_pixel<B>(p + B * static_cast<ptrdiff_t>(i), shaded_pixel<B>(r, g, b));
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
        auto r = static_cast<uint32_t>(v.first[0] + kHalf), g = static_cast<uint32_t>(v.first[1] + kHalf),
             b = static_cast<uint32_t>(v.first[2] + kHalf);
        const auto dr = static_cast<uint32_t>(v.step[0]), dg = static_cast<uint32_t>(v.step[1]),
                   db = static_cast<uint32_t>(v.step[2]);
        uint8_t* p = surface.at(span.from, y);
        const int32_t count = span.to - span.from;
        if constexpr (kDepth) {
            uint32_t* entry = z.at(span.from, y);
            int64_t key = v.first[3];
            for (int32_t i = 0; i < count; ++i, p += B, r += dr, g += dg, b += db, key += v.step[3])
                if (nearer(entry + i, key, z.stamp)) put_pixel<B>(p, shaded_pixel<B>(r, g, b));
        } else {
            shade_row<B>(p, count, r, g, b, dr, dg, db);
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
