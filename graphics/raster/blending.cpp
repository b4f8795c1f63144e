// Mixing two colours or two direct-colour images by an opacity from 0 (all the
// second) to 255 (all the first): one global opacity or one per pixel, into
// caller memory or into the active buffer at the graphics cursor. Only direct
// colour is blended (16, 24 and 32 bits).
#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "graphics/api/operations.h"
#include "graphics/raster/caller_images.h"
#include "graphics/raster/conversions.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

// o x a + (255 - o) x b divided by 255, rounded to nearest: o = 255 gives a
// exactly, o = 0 gives b.
inline unsigned mix(unsigned o, unsigned a, unsigned b) {
    const unsigned t = o * a + (255 - o) * b + 128;
    return (t + (t >> 8)) >> 8;
}

// The channel blend on vector lanes (every intermediate fits 16 bits), written
// out where it is used: vectors of 32 bytes are neither passed nor returned, as
// their calling convention differs with and without AVX.
#define TL_MIX_LANES(o, a, b, r)                             \
    do {                                                     \
        const auto t_ = (o) * (a) + (255 - (o)) * (b) + 128; \
        (r) = (t_ + (t_ >> 8)) >> 8;                         \
    } while (0)

// The rounded widening of 5- and 6-bit fields in 16-bit arithmetic, checked
// against the rule for every value.
constexpr unsigned widen5_lane(unsigned v) { return (v * 527 + 23) >> 6; }
constexpr unsigned widen6_lane(unsigned v) { return (v * 259 + 33) >> 6; }
constexpr bool lanes_widen_as_the_rule() {
    for (unsigned v = 0; v < 64; ++v)
        if ((v < 32 && widen5_lane(v) != static_cast<unsigned>(widen_rounded(static_cast<int>(v), 5))) ||
            widen6_lane(v) != static_cast<unsigned>(widen_rounded(static_cast<int>(v), 6)))
            return false;
    return true;
}
static_assert(lanes_widen_as_the_rule());

// RGB565 colours: the fields widened, mixed, and narrowed to their top bits.
uint16_t mix565(unsigned o, uint32_t a, uint32_t b) {
    const unsigned red = mix(o, widen5_lane((a >> 11) & 31), widen5_lane((b >> 11) & 31));
    const unsigned green = mix(o, widen6_lane((a >> 5) & 63), widen6_lane((b >> 5) & 63));
    const unsigned blue = mix(o, widen5_lane(a & 31), widen5_lane(b & 31));
    return static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3);
}

// N bytes and N 16-bit words of vector lanes.
template <int N>
struct Lanes;
template <>
struct Lanes<16> {
    typedef uint8_t Bytes __attribute__((vector_size(16)));
    typedef uint16_t Words __attribute__((vector_size(32)));
};

// n channel bytes, N at a time; the opacity one a byte, or `global` for all.
template <int N>
__attribute__((always_inline)) inline void mix_bytes_body(const uint8_t* a, const uint8_t* b, const uint8_t* opacity,
                                                          unsigned global, uint8_t* out, size_t n) {
    using Bytes = typename Lanes<N>::Bytes;
    using Words = typename Lanes<N>::Words;
    const Words all = Words{} + static_cast<uint16_t>(global);
    size_t i = 0;
    for (; i + N <= n; i += N) {
        Bytes va, vb, vo;
        std::memcpy(&va, a + i, N);
        std::memcpy(&vb, b + i, N);
        Words o = all, r;
        if (opacity) {
            std::memcpy(&vo, opacity + i, N);
            o = __builtin_convertvector(vo, Words);
        }
        TL_MIX_LANES(o, __builtin_convertvector(va, Words), __builtin_convertvector(vb, Words), r);
        const Bytes narrow = __builtin_convertvector(r, Bytes);
        std::memcpy(out + i, &narrow, N);
    }
    for (; i < n; ++i) out[i] = static_cast<uint8_t>(mix(opacity ? opacity[i] : global, a[i], b[i]));
}

// n RGB565 pixels, sixteen at a time; the opacity one a pixel, or `global`.
__attribute__((always_inline)) inline void mix565_body(const uint8_t* a, const uint8_t* b, const uint8_t* opacity,
                                                       unsigned global, uint8_t* out, size_t n) {
    using Bytes = Lanes<16>::Bytes;
    using Words = Lanes<16>::Words;
    const Words all = Words{} + static_cast<uint16_t>(global);
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        Words pa, pb, o = all, red, green, blue;
        std::memcpy(&pa, a + 2 * i, 32);
        std::memcpy(&pb, b + 2 * i, 32);
        if (opacity) {
            Bytes vo;
            std::memcpy(&vo, opacity + i, 16);
            o = __builtin_convertvector(vo, Words);
        }
        TL_MIX_LANES(o, ((pa >> 11) * 527 + 23) >> 6, ((pb >> 11) * 527 + 23) >> 6, red);
        TL_MIX_LANES(o, (((pa >> 5) & 63) * 259 + 33) >> 6, (((pb >> 5) & 63) * 259 + 33) >> 6, green);
        TL_MIX_LANES(o, ((pa & 31) * 527 + 23) >> 6, ((pb & 31) * 527 + 23) >> 6, blue);
        const Words r = (red >> 3) << 11 | (green >> 2) << 5 | blue >> 3;
        std::memcpy(out + 2 * i, &r, 32);
    }
    for (; i < n; ++i) {
        uint16_t pa, pb;
        std::memcpy(&pa, a + 2 * i, 2);
        std::memcpy(&pb, b + 2 * i, 2);
        const uint16_t r = mix565(opacity ? opacity[i] : global, pa, pb);
        std::memcpy(out + 2 * i, &r, 2);
    }
}

// Three-byte pixels laid out as 32-bit ones (the fourth byte left as it is).
__attribute__((always_inline)) inline void widen3_tail(const uint8_t* from, size_t k, size_t m, uint8_t* to) {
    for (; k + 1 < m; ++k) std::memcpy(to + 4 * k, from + 3 * k, 4);  // never past the last pixel's bytes
    if (k < m) std::memcpy(to + 4 * k, from + 3 * k, 3);
}
void widen3_portable(const uint8_t* from, size_t m, uint8_t* to) { widen3_tail(from, 0, m, to); }

void mix_bytes_portable(const uint8_t* a, const uint8_t* b, const uint8_t* o, unsigned g, uint8_t* out, size_t n) {
    mix_bytes_body<16>(a, b, o, g, out, n);
}
void mix565_portable(const uint8_t* a, const uint8_t* b, const uint8_t* o, unsigned g, uint8_t* out, size_t n) {
    mix565_body(a, b, o, g, out, n);
}

#if defined(__x86_64__)
// The same loops on 256-bit registers where the processor has AVX2.
__attribute__((target("avx2"))) void mix_bytes_avx2(const uint8_t* a, const uint8_t* b, const uint8_t* o, unsigned g,
                                                    uint8_t* out, size_t n) {
    mix_bytes_body<16>(a, b, o, g, out, n);
}
// Four pixels a shuffle; the 16 bytes read for them lie within the pixels' bytes.
__attribute__((target("avx2"))) void widen3_avx2(const uint8_t* from, size_t m, uint8_t* to) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i fourth = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    size_t k = 0;
    for (; k + 6 <= m; k += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 3 * k));
        const __m128i kept = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(to + 4 * k)), fourth);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4 * k), _mm_or_si128(_mm_shuffle_epi8(p, spread), kept));
    }
    widen3_tail(from, k, m, to);
}
__attribute__((target("avx2"))) void mix565_avx2(const uint8_t* a, const uint8_t* b, const uint8_t* o, unsigned g,
                                                 uint8_t* out, size_t n) {
    mix565_body(a, b, o, g, out, n);
}
bool have_avx2() {
    static const bool avx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return avx2;
}
#endif

void mix_bytes(const uint8_t* a, const uint8_t* b, const uint8_t* opacity, unsigned global, uint8_t* out, size_t n) {
#if defined(__x86_64__)
    if (have_avx2()) return mix_bytes_avx2(a, b, opacity, global, out, n);
#endif
    mix_bytes_portable(a, b, opacity, global, out, n);
}

void widen3(const uint8_t* from, size_t m, uint8_t* to) {
#if defined(__x86_64__)
    if (have_avx2()) return widen3_avx2(from, m, to);
#endif
    widen3_portable(from, m, to);
}

void blend_565(const uint8_t* a, const uint8_t* b, const uint8_t* opacity, unsigned global, uint8_t* out, size_t n) {
#if defined(__x86_64__)
    if (have_avx2()) return mix565_avx2(a, b, opacity, global, out, n);
#endif
    mix565_portable(a, b, opacity, global, out, n);
}

constexpr size_t kChunk = 256;

// Each opacity spread over the three bytes of its pixel (as words: the next one
// overwrites the fourth byte; `to` has a byte to spare).
void spread3(const uint8_t* opacity, size_t m, uint8_t* to) {
    for (size_t k = 0; k < m; ++k) {
        const uint32_t v = opacity[k] * 0x01010101u;
        std::memcpy(to + 3 * k, &v, 4);
    }
}

// n pixels of three colour bytes, by the global opacity or one a pixel.
void blend_triples(const uint8_t* a, const uint8_t* b, const uint8_t* opacity, unsigned global, uint8_t* out,
                   size_t n) {
    if (!opacity) return mix_bytes(a, b, nullptr, global, out, 3 * n);
    uint8_t spread[3 * kChunk + 1];
    for (size_t at = 0; at < n; at += kChunk) {
        const size_t m = std::min(kChunk, n - at);
        spread3(opacity + at, m, spread);
        mix_bytes(a + 3 * at, b + 3 * at, spread, 0, out + 3 * at, 3 * m);
    }
}

// n 32-bit buffer pixels blended with n three-byte pixels of a and of b (null:
// the buffer's own). The pixels are mixed as four bytes whose fourth has the
// opacity 0, which keeps it exactly.
void blend_into_words(const uint8_t* a, const uint8_t* b, const uint8_t* opacity, unsigned global, uint8_t* pixels,
                      size_t n) {
    uint8_t wide_a[4 * kChunk], wide_b[4 * kChunk], weights[4 * kChunk];
    if (!opacity)
        for (size_t k = 0; k < kChunk; ++k) {
            const uint32_t v = global * 0x010101u;
            std::memcpy(weights + 4 * k, &v, 4);
        }
    for (size_t at = 0; at < n; at += kChunk) {
        const size_t m = std::min(kChunk, n - at);
        uint8_t* p = pixels + 4 * at;
        widen3(a + 3 * at, m, wide_a);
        if (b) {
            std::memcpy(wide_b, p, 4 * m);  // the fourth bytes, kept
            widen3(b + 3 * at, m, wide_b);
        }
        if (opacity)
            for (size_t k = 0; k < m; ++k) {
                const uint32_t v = opacity[at + k] * 0x010101u;
                std::memcpy(weights + 4 * k, &v, 4);
            }
        mix_bytes(wide_a, b ? wide_b : p, weights, 0, p, 4 * m);
    }
}

// Bitmaps in caller memory: 3 bytes a pixel at 24 and 32 bits, 2 at 16.
int32_t blend_bitmaps(const uint8_t* a, const uint8_t* b, const uint8_t* opacity, uint8_t* out, int32_t count,
                      bool per_pixel) {
    if (tl_state.depth < 16 || !a || !b || !out || (per_pixel && !opacity)) return 0;
    const int bytes = tl_state.depth >= 24 ? 3 : 2;
    const Extent e = extent_of(count, 1, bytes);
    if (e != Extent::fits) return e == Extent::too_large ? kTooLarge : 0;
    if (bytes == 3)
        blend_triples(a, b, opacity, tl_state.opacity, out, static_cast<size_t>(count));
    else
        blend_565(a, b, opacity, tl_state.opacity, out, static_cast<size_t>(count));
    return 0;
}

// Into the active buffer at the cursor, rows going up; a null second image takes
// the buffer's own pixels. 32-bit pixels keep their fourth byte.
int32_t blend_into_buffer(const uint8_t* a, const uint8_t* b, const uint8_t* opacity, int32_t width, int32_t height,
                          bool per_pixel) {
    Surface s;
    if (!active_surface(s) || s.bpp == 1 || !a || (per_pixel && !opacity)) return 0;
    const int bytes = s.bpp == 2 ? 2 : 3;
    const Extent e = extent_of(width, height, bytes);
    if (e != Extent::fits) return e == Extent::too_large ? kTooLarge : 0;
    const Placement p = place_at_cursor(width, height, s.bounds());
    if (p.empty()) return 0;
    const size_t n = static_cast<size_t>(p.columns());
    const unsigned global = tl_state.opacity;
    for (int64_t r = p.first_row; r <= p.last_row; ++r) {
        const int64_t at = r * width + p.first_column;
        const uint8_t* pa = a + at * bytes;
        const uint8_t* po = per_pixel ? opacity + at : nullptr;
        uint8_t* pixels = s.at(placed_x(p.first_column, width, false), placed_y(r));
        if (s.bpp == 2)
            blend_565(pa, b ? b + at * 2 : pixels, po, global, pixels, n);
        else if (s.bpp == 3)
            blend_triples(pa, b ? b + at * 3 : pixels, po, global, pixels, n);
        else
            blend_into_words(pa, b ? b + at * 3 : nullptr, po, global, pixels, n);
    }
    return 0;
}

}  // namespace

int32_t op_opacity(int32_t opacity) {
    tl_state.opacity = static_cast<uint8_t>(opacity);
    return 0;
}

int32_t op_setalpha(int32_t alpha) {
    tl_state.alpha = static_cast<uint8_t>(alpha);
    return 0;
}

int32_t op_blend(int32_t a, int32_t b) {
    const uint32_t x = static_cast<uint32_t>(a), y = static_cast<uint32_t>(b);
    const unsigned o = tl_state.opacity;
    if (tl_state.depth >= 24) {
        uint32_t r = 0;
        for (int shift = 0; shift < 24; shift += 8) r |= mix(o, (x >> shift) & 0xFF, (y >> shift) & 0xFF) << shift;
        return static_cast<int32_t>(r);
    }
    return tl_state.depth == 16 ? mix565(o, x, y) : 0;
}

int32_t op_blend50(int32_t a, int32_t b) {
    const uint32_t x = static_cast<uint32_t>(a), y = static_cast<uint32_t>(b);
    uint32_t r = 0;
    if (tl_state.depth >= 24) {
        for (int shift = 0; shift < 24; shift += 8)
            r |= ((((x >> shift) & 0xFF) + ((y >> shift) & 0xFF)) >> 1) << shift;
    } else {
        for (const auto& [shift, mask] : {std::pair{11, 31u}, std::pair{5, 63u}, std::pair{0, 31u}})
            r |= ((((x >> shift) & mask) + ((y >> shift) & mask)) >> 1) << shift;
    }
    return static_cast<int32_t>(r);
}

int32_t op_blenddcb(const uint8_t* a, const uint8_t* b, uint8_t* destination, int32_t count) {
    return blend_bitmaps(a, b, nullptr, destination, count, false);
}

int32_t op_blendvar(const uint8_t* a, const uint8_t* b, const uint8_t* opacity, uint8_t* destination, int32_t count) {
    return blend_bitmaps(a, b, opacity, destination, count, true);
}

int32_t op_blendvb(const uint8_t* a, const uint8_t* b, int32_t width, int32_t height) {
    return blend_into_buffer(a, b, nullptr, width, height, false);
}

int32_t op_blendvbv(const uint8_t* a, const uint8_t* b, const uint8_t* opacity, int32_t width, int32_t height) {
    return blend_into_buffer(a, b, opacity, width, height, true);
}

}  // namespace tl
