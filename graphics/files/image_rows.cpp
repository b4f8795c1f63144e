#include "graphics/files/image_rows.h"

#include <algorithm>
#include <cstring>

#include "graphics/raster/conversions.h"
#include "graphics/raster/tl_state.h"

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tl {
namespace {

void put16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }

void bgr_to_bgrx(uint8_t* to, const uint8_t* bgr, size_t count) {
    for (size_t i = 0; i < count; ++i) std::memcpy(to + 4 * i, bgr + 3 * i, 3);
}

#if defined(__x86_64__)
// Four pixels a step: their twelve bytes spread to sixteen, each fourth byte
// taken from what the buffer held.
__attribute__((target("ssse3"))) void bgr_to_bgrx_ssse3(uint8_t* to, const uint8_t* bgr, size_t count) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i fourth = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    size_t i = 0;
    // Each load takes 16 bytes for 12: it stays inside the source while 6 pixels are left.
    for (; i + 6 <= count; i += 4) {
        const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr + 3 * i));
        __m128i* at = reinterpret_cast<__m128i*>(to + 4 * i);
        const __m128i kept = _mm_and_si128(_mm_loadu_si128(at), fourth);
        _mm_storeu_si128(at, _mm_or_si128(_mm_shuffle_epi8(from, spread), kept));
    }
    bgr_to_bgrx(to + 4 * i, bgr + 3 * i, count - i);
}

// Eight pixels a step, four in each half.
__attribute__((target("avx2"))) void bgr_to_bgrx_avx2(uint8_t* to, const uint8_t* bgr, size_t count) {
    const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 0, 1, 2, -1, 3, 4, 5,
                                            -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m256i fourth = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    size_t i = 0;
    for (; i + 10 <= count; i += 8) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr + 3 * i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr + 3 * i + 12));
        const __m256i from = _mm256_set_m128i(high, low);
        __m256i* at = reinterpret_cast<__m256i*>(to + 4 * i);
        const __m256i kept = _mm256_and_si256(_mm256_loadu_si256(at), fourth);
        _mm256_storeu_si256(at, _mm256_or_si256(_mm256_shuffle_epi8(from, spread), kept));
    }
    bgr_to_bgrx(to + 4 * i, bgr + 3 * i, count - i);
}
#endif

void index_to_words(uint8_t* to, const uint8_t* indexes, size_t count, const uint32_t* words, const uint8_t (*)[256]) {
    for (size_t i = 0; i < count; ++i) std::memcpy(to + 4 * i, &words[indexes[i]], 4);
}

#if defined(__x86_64__)
// Four 128-bit lanes of a and b as the selector picks them (the masked form, whose
// every lane is written, keeps the compiler from seeing an undefined source).
template <int Selector>
__attribute__((target("avx512f"))) inline __m512i lanes(__m512i a, __m512i b) {
    return _mm512_mask_shuffle_i64x2(a, 0xFF, a, b, Selector);
}

// 64 look-ups a step: each byte of the words from its own 256-byte table (two
// two-register byte permutes and a blend on the index's top bit), then the four
// bytes of each pixel brought together.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void index_to_words_vbmi(uint8_t* to, const uint8_t* indexes,
                                                                                size_t count, const uint32_t* words,
                                                                                const uint8_t (*planes)[256]) {
    __m512i table[4][4];
    for (int k = 0; k < 4; ++k)
        for (int q = 0; q < 4; ++q) table[k][q] = _mm512_loadu_si512(planes[k] + 64 * q);
    size_t i = 0;
    for (; i + 64 <= count; i += 64) {
        const __m512i at = _mm512_loadu_si512(indexes + i);
        const __mmask64 high = _mm512_movepi8_mask(at);
        __m512i byte[4];
        for (int k = 0; k < 4; ++k)
            byte[k] = _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(table[k][0], at, table[k][1]),
                                             _mm512_permutex2var_epi8(table[k][2], at, table[k][3]));
        const __m512i low01 = _mm512_unpacklo_epi8(byte[0], byte[1]), high01 = _mm512_unpackhi_epi8(byte[0], byte[1]);
        const __m512i low23 = _mm512_unpacklo_epi8(byte[2], byte[3]), high23 = _mm512_unpackhi_epi8(byte[2], byte[3]);
        // Lane l of a holds pixels 16 l to 16 l + 3, of b the next four, and so on.
        const __m512i a = _mm512_unpacklo_epi16(low01, low23), b = _mm512_unpackhi_epi16(low01, low23);
        const __m512i c = _mm512_unpacklo_epi16(high01, high23), d = _mm512_unpackhi_epi16(high01, high23);
        const __m512i ab_front = lanes<0x44>(a, b), cd_front = lanes<0x44>(c, d);
        const __m512i ab_back = lanes<0xEE>(a, b), cd_back = lanes<0xEE>(c, d);
        _mm512_storeu_si512(to + 4 * i, lanes<0x88>(ab_front, cd_front));
        _mm512_storeu_si512(to + 4 * i + 64, lanes<0xDD>(ab_front, cd_front));
        _mm512_storeu_si512(to + 4 * i + 128, lanes<0x88>(ab_back, cd_back));
        _mm512_storeu_si512(to + 4 * i + 192, lanes<0xDD>(ab_back, cd_back));
    }
    index_to_words(to + 4 * i, indexes + i, count - i, words, planes);
}
#endif

using IndexCopy = void (*)(uint8_t*, const uint8_t*, size_t, const uint32_t*, const uint8_t (*)[256]);
IndexCopy choose_index_to_words() {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw")) return index_to_words_vbmi;
#endif
    return index_to_words;
}
const IndexCopy kIndexToWords = choose_index_to_words();

using RowCopy = void (*)(uint8_t*, const uint8_t*, size_t);
RowCopy choose_bgr_to_bgrx() {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2")) return bgr_to_bgrx_avx2;
    if (__builtin_cpu_supports("ssse3")) return bgr_to_bgrx_ssse3;
#endif
    return bgr_to_bgrx;
}
const RowCopy kBgrToBgrx = choose_bgr_to_bgrx();

}  // namespace

bool place_picture(const Surface& s, int64_t left, int64_t top, int64_t width, int64_t height, Placement& p) {
    const int64_t x0 = std::max<int64_t>(left, 0), x1 = std::min<int64_t>(left + width, s.width);
    const int64_t y0 = std::max<int64_t>(top, 0), y1 = std::min<int64_t>(top + height, s.height);
    if (x0 >= x1 || y0 >= y1) return false;
    p.first_column = static_cast<int32_t>(x0 - left);
    p.columns = static_cast<int32_t>(x1 - x0);
    p.x = static_cast<int32_t>(x0);
    p.first_row = static_cast<int32_t>(y0 - top);
    p.rows = static_cast<int32_t>(y1 - y0);
    p.y = static_cast<int32_t>(y0);
    return true;
}

IndexPixels::IndexPixels(int bpp) : m_bpp(bpp) {
    for (int i = 0; i < 256; ++i) {
        if (bpp == 2) {
            m_pixel[i] = palette_direct16(i);
        } else {
            // The entry's bytes are alpha, red, green, blue; a pixel's are blue, green, red, alpha.
            uint8_t argb[4];
            std::memcpy(argb, &tl_state.palette_direct[i], 4);
            const uint8_t bgra[4] = {argb[3], argb[2], argb[1], argb[0]};
            std::memcpy(&m_pixel[i], bgra, 4);
        }
        for (int k = 0; k < 4; ++k) m_planes[k][i] = static_cast<uint8_t>(m_pixel[i] >> (8 * k));
    }
}

void IndexPixels::operator()(uint8_t* to, const uint8_t* indexes, size_t count) const {
    switch (m_bpp) {
        case 1: std::memcpy(to, indexes, count); break;
        case 2:
            for (size_t i = 0; i < count; ++i) put16(to + 2 * i, static_cast<uint16_t>(m_pixel[indexes[i]]));
            break;
        case 3:
            for (size_t i = 0; i < count; ++i) std::memcpy(to + 3 * i, &m_pixel[indexes[i]], 3);
            break;
        default: kIndexToWords(to, indexes, count, m_pixel, m_planes); break;
    }
}

void bgr_pixels(int bpp, uint8_t* to, const uint8_t* bgr, size_t count) {
    switch (bpp) {
        case 2:
            for (size_t i = 0; i < count; ++i, bgr += 3) put16(to + 2 * i, rgb565(bgr[2], bgr[1], bgr[0]));
            break;
        case 3: std::memcpy(to, bgr, 3 * count); break;
        case 4: kBgrToBgrx(to, bgr, count); break;
        default: break;
    }
}

void plane_pixels(int bpp, uint8_t* to, const uint8_t* red, size_t plane_bytes, size_t count) {
    const uint8_t* green = red + plane_bytes;
    const uint8_t* blue = green + plane_bytes;
    switch (bpp) {
        case 2:
            for (size_t i = 0; i < count; ++i) put16(to + 2 * i, rgb565(red[i], green[i], blue[i]));
            break;
        case 3:
            for (size_t i = 0; i < count; ++i, to += 3) to[0] = blue[i], to[1] = green[i], to[2] = red[i];
            break;
        case 4: {
            size_t i = 0;
#if defined(__SSE2__)
            // Sixteen pixels a step: blue and green paired, red with 0, then the pairs joined.
            const __m128i zero = _mm_setzero_si128();
            for (; i + 16 <= count; i += 16, to += 64) {
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blue + i));
                const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(green + i));
                const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(red + i));
                const __m128i bg_low = _mm_unpacklo_epi8(b, g), bg_high = _mm_unpackhi_epi8(b, g);
                const __m128i r0_low = _mm_unpacklo_epi8(r, zero), r0_high = _mm_unpackhi_epi8(r, zero);
                __m128i* at = reinterpret_cast<__m128i*>(to);
                _mm_storeu_si128(at, _mm_unpacklo_epi16(bg_low, r0_low));
                _mm_storeu_si128(at + 1, _mm_unpackhi_epi16(bg_low, r0_low));
                _mm_storeu_si128(at + 2, _mm_unpacklo_epi16(bg_high, r0_high));
                _mm_storeu_si128(at + 3, _mm_unpackhi_epi16(bg_high, r0_high));
            }
#endif
            for (; i < count; ++i, to += 4) to[0] = blue[i], to[1] = green[i], to[2] = red[i], to[3] = 0;
            break;
        }
        default: break;
    }
}

void pixels_bgr(int bpp, const uint8_t* pixels, size_t count, uint8_t* bgr) {
    switch (bpp) {
        case 2:
            for (size_t i = 0; i < count; ++i, bgr += 3) {
                const unsigned p = pixels[2 * i] | unsigned{pixels[2 * i + 1]} << 8;
                bgr[0] = static_cast<uint8_t>(widen_truncated(p & 31, 5));
                bgr[1] = static_cast<uint8_t>(widen_truncated((p >> 5) & 63, 6));
                bgr[2] = static_cast<uint8_t>(widen_truncated(p >> 11, 5));
            }
            break;
        case 3: std::memcpy(bgr, pixels, 3 * count); break;
        case 4:
            for (size_t i = 0; i < count; ++i) std::memcpy(bgr + 3 * i, pixels + 4 * i, 3);
            break;
        default: break;
    }
}

}  // namespace tl
