// Four pixels at a time for the fills' rows at 16 and 32 bits (SSE2): values
// stepped along a row, 5-6-5 packing, and the z test with its masked writes.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

namespace tl::four {

// v, v + d, v + 2 d, v + 3 d (wrapping as 32-bit sums do).
inline __m128i ramp(uint32_t v, uint32_t d) {
    return _mm_set_epi32(static_cast<int>(v + 3 * d), static_cast<int>(v + 2 * d), static_cast<int>(v + d),
                         static_cast<int>(v));
}
inline __m128i splat(uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }

// Four 16-bit values from four 32-bit lanes of 0 .. 0xFFFF, in the low half:
// biased into the signed range so that the pack does not saturate.
inline __m128i pack16(__m128i v) {
    return _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(v, splat(0x8000)), _mm_setzero_si128()),
                         _mm_set1_epi16(-0x8000));
}

// The z test of four pixels: stamped keys strictly above the entries win and
// are stored; the result has all bits set in the lanes that won.
inline __m128i nearer(uint32_t* entry, __m128i stamped) {
    const __m128i sign = splat(0x80000000u);
    const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(entry));
    const __m128i win = _mm_cmpgt_epi32(_mm_xor_si128(stamped, sign), _mm_xor_si128(old, sign));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(entry),
                     _mm_or_si128(_mm_and_si128(win, stamped), _mm_andnot_si128(win, old)));
    return win;
}

// Stores four pixels of B bytes (2 or 4); with a mask only the lanes it sets.
template <int B>
inline void store(uint8_t* p, __m128i pixels) {
    if constexpr (B == 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), pixels);
    else
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), pack16(pixels));
}
template <int B>
inline void store(uint8_t* p, __m128i pixels, __m128i mask) {
    if constexpr (B == 4) {
        const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                         _mm_or_si128(_mm_and_si128(mask, pixels), _mm_andnot_si128(mask, old)));
    } else {
        const __m128i m16 = _mm_packs_epi32(mask, mask);  // 0 and -1 pack as they are
        const __m128i old = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p),
                         _mm_or_si128(_mm_and_si128(m16, pack16(pixels)), _mm_andnot_si128(m16, old)));
    }
}

}  // namespace tl::four

#endif
