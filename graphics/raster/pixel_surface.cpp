// The active buffer's pixels, its clip rectangle within the buffer, and the row
// fills every primitive ends in.
#include "graphics/raster/pixel_surface.h"

#include <algorithm>

#include "graphics/raster/tl_state.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tl {

ClipBox intersect(const ClipBox& a, const ClipBox& b) {
    return {std::max(a.xmin, b.xmin), std::min(a.xmax, b.xmax), std::max(a.ymin, b.ymin), std::min(a.ymax, b.ymax)};
}

ClipBox Surface::clip() const {
    return intersect({tl_state.clip_xmin, tl_state.clip_xmax, tl_state.clip_ymin, tl_state.clip_ymax}, bounds());
}

int bytes_per_pixel(int32_t depth) {
    if (depth == 16) return 2;
    if (depth == 24) return 3;
    return depth > 24 ? 4 : 1;
}

bool active_surface(Surface& s) {
    const TlState& t = tl_state;
    if (t.active < 0 || t.bits == nullptr || t.rowbytes <= 0 || t.height <= 0) return false;
    s.bits = t.bits;
    s.rowbytes = t.rowbytes;
    s.bpp = bytes_per_pixel(t.depth);
    // The depth is the caller's: a row never holds more columns than its bytes
    // (checked by a product: this runs for every primitive).
    s.width = int64_t{t.width} * s.bpp <= t.rowbytes ? t.width : t.rowbytes / s.bpp;
    s.height = t.height;
    return s.width > 0;
}

uint32_t pen_colour(int bpp) { return bpp == 1 ? tl_state.color_index : tl_state.color; }
uint32_t fill_colour(int) { return tl_state.color; }
uint32_t stored_colour(int bpp) {
    switch (bpp) {
        case 1: return tl_state.color_index;
        case 2: return tl_state.color & 0xFFFF;
        case 3: return tl_state.color & 0xFFFFFF;
        default: return tl_state.color;
    }
}

namespace {

bool uniform_bytes(uint32_t c, int bpp) {
    for (int i = 1; i < bpp; ++i)
        if (((c >> (8 * i)) & 0xFF) != (c & 0xFF)) return false;
    return true;
}

inline void store32(uint8_t* p, uint32_t w) { std::memcpy(p, &w, 4); }

// n bytes (a multiple of 4) of a repeated 32-bit word.
void fill_words(uint8_t* p, size_t n, uint32_t word) {
#if defined(__SSE2__)
    if (n >= 16) {
        const __m128i v = _mm_set1_epi32(static_cast<int>(word));
        const auto put = [&](uint8_t* at) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v); };
        uint8_t* const end = p + n;
        // Long spans from a word boundary: one unaligned store, then aligned ones.
        if (n >= 256 && (reinterpret_cast<uintptr_t>(p) & 3) == 0) {
            put(p);
            p += 16 - (reinterpret_cast<uintptr_t>(p) & 15);
            for (; end - p >= 64; p += 64) {
                _mm_store_si128(reinterpret_cast<__m128i*>(p), v);
                _mm_store_si128(reinterpret_cast<__m128i*>(p + 16), v);
                _mm_store_si128(reinterpret_cast<__m128i*>(p + 32), v);
                _mm_store_si128(reinterpret_cast<__m128i*>(p + 48), v);
            }
        }
        for (; end - p >= 16; p += 16) put(p);
        // The last 16 bytes, overlapping what is written: the pattern repeats every 4.
        if (p != end) put(end - 16);
        return;
    }
#endif
    const uint64_t pair = word | (uint64_t{word} << 32);
    for (; n >= 8; p += 8, n -= 8) std::memcpy(p, &pair, 8);
    if (n) store32(p, word);
}

// n bytes (a multiple of 3) of a repeated three-byte pixel: whole 48-byte
// periods (16 pixels), then the rest.
void fill_triples(uint8_t* p, size_t n, uint32_t c) {
    alignas(16) uint8_t period[48];
    for (int i = 0; i < 48; i += 3) {
        period[i] = static_cast<uint8_t>(c);
        period[i + 1] = static_cast<uint8_t>(c >> 8);
        period[i + 2] = static_cast<uint8_t>(c >> 16);
    }
#if defined(__SSE2__)
    const __m128i v0 = _mm_load_si128(reinterpret_cast<const __m128i*>(period));
    const __m128i v1 = _mm_load_si128(reinterpret_cast<const __m128i*>(period + 16));
    const __m128i v2 = _mm_load_si128(reinterpret_cast<const __m128i*>(period + 32));
    for (; n >= 48; p += 48, n -= 48) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v0);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), v1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 32), v2);
    }
#else
    for (; n >= 48; p += 48, n -= 48) std::memcpy(p, period, 48);
#endif
    std::memcpy(p, period, n);
}

}  // namespace

SpanFill::SpanFill(int bpp, uint32_t c) : m_bpp(bpp), m_colour(c) {
    // A colour whose bytes are all alike (every colour at 8 bits): the platform's own fill.
    if (uniform_bytes(c, bpp))
        m_kind = Kind::bytes, m_colour = c & 0xFF;
    else if (bpp == 3)
        m_kind = Kind::triples;
    else if (bpp == 2)
        m_kind = Kind::halves, m_colour = (c & 0xFFFF) * 0x00010001u;
    else
        m_kind = Kind::words;
}

void SpanFill::operator()(uint8_t* p, size_t count) const {
    if (count == 0) return;
    switch (m_kind) {
        case Kind::bytes: std::memset(p, static_cast<int>(m_colour), count * m_bpp); return;
        case Kind::triples: fill_triples(p, count * 3, m_colour); return;
        case Kind::halves:
            // Pairs of pixels from a 4-byte boundary on.
            if ((reinterpret_cast<uintptr_t>(p) & 3) != 0) {
                std::memcpy(p, &m_colour, 2);
                p += 2;
                --count;
            }
            if (count & 1) std::memcpy(p + 2 * (count - 1), &m_colour, 2);
            fill_words(p, (count & ~size_t{1}) * 2, m_colour);
            return;
        case Kind::words: fill_words(p, count * 4, m_colour); return;
    }
}

void xor_span(uint8_t* p, size_t count, int bpp, uint32_t c) {
    uint8_t pixel[4];
    std::memcpy(pixel, &c, 4);
    if (bpp == 3) {
        for (size_t i = 0; i < count; ++i, p += 3) p[0] ^= pixel[0], p[1] ^= pixel[1], p[2] ^= pixel[2];
        return;
    }
    // Whole 32-bit words of pixels where the pixel size divides 4.
    const uint32_t word = bpp == 1 ? (c & 0xFF) * 0x01010101u : bpp == 2 ? (c & 0xFFFF) * 0x00010001u : c;
    size_t n = count * bpp;
    for (; n >= 4; p += 4, n -= 4) {
        uint32_t w;
        std::memcpy(&w, p, 4);
        w ^= word;
        std::memcpy(p, &w, 4);
    }
    for (size_t i = 0; i < n; ++i) p[i] ^= static_cast<uint8_t>(word >> (8 * i));
}

}  // namespace tl
