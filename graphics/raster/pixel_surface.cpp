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
    // The depth is the caller's: a row never holds more columns than its bytes.
    s.width = std::min(t.width, t.rowbytes / s.bpp);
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

// 112 bytes of the pixel pattern from phase 0: room for a 48-byte period (three
// 16-byte stores at 24 bits) read from any of the first three phases, and more.
struct Pattern {
    alignas(16) uint8_t bytes[112];
    Pattern(int bpp, uint32_t c) {
        uint8_t pixel[4];
        std::memcpy(pixel, &c, 4);
        for (int i = 0; i < 112; ++i) bytes[i] = pixel[i % bpp];
    }
};

bool uniform_bytes(uint32_t c, int bpp) {
    for (int i = 1; i < bpp; ++i)
        if (((c >> (8 * i)) & 0xFF) != (c & 0xFF)) return false;
    return true;
}

}  // namespace

void fill_span(uint8_t* p, size_t count, int bpp, uint32_t c) {
    if (count == 0) return;
    size_t n = count * bpp;
    // A colour whose bytes are all alike (every colour at 8 bits): the platform's own fill.
    if (uniform_bytes(c, bpp)) {
        std::memset(p, static_cast<int>(c & 0xFF), n);
        return;
    }
    const Pattern pattern(bpp, c);
    // The period of whole 16-byte stores: 16 bytes, 48 at 24 bits.
    const size_t period = bpp == 3 ? 48 : 16;
    if (n < 64) {
        while (n >= 48) {
            std::memcpy(p, pattern.bytes, 48);
            p += 48;
            n -= 48;
        }
        std::memcpy(p, pattern.bytes, n);
        return;
    }
    const size_t head = (0u - reinterpret_cast<uintptr_t>(p)) & 15u;
    std::memcpy(p, pattern.bytes, head);
    p += head;
    n -= head;
    const uint8_t* phase = pattern.bytes + head % bpp;
#if defined(__SSE2__)
    const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(phase));
    if (period == 16) {
        for (; n >= 64; p += 64, n -= 64) {
            _mm_store_si128(reinterpret_cast<__m128i*>(p), v0);
            _mm_store_si128(reinterpret_cast<__m128i*>(p + 16), v0);
            _mm_store_si128(reinterpret_cast<__m128i*>(p + 32), v0);
            _mm_store_si128(reinterpret_cast<__m128i*>(p + 48), v0);
        }
        for (; n >= 16; p += 16, n -= 16) _mm_store_si128(reinterpret_cast<__m128i*>(p), v0);
    } else {
        const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(phase + 16));
        const __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(phase + 32));
        for (; n >= 48; p += 48, n -= 48) {
            _mm_store_si128(reinterpret_cast<__m128i*>(p), v0);
            _mm_store_si128(reinterpret_cast<__m128i*>(p + 16), v1);
            _mm_store_si128(reinterpret_cast<__m128i*>(p + 32), v2);
        }
    }
#else
    for (; n >= period; p += period, n -= period) std::memcpy(p, phase, period);
#endif
    std::memcpy(p, phase, n);
}

void xor_span(uint8_t* p, size_t count, int bpp, uint32_t c) {
    const Pattern pattern(bpp, c);
    size_t n = count * bpp;
    // 24-byte steps keep the phase at every pixel size.
    for (; n >= 24; p += 24, n -= 24) {
        uint64_t w[3], m[3];
        std::memcpy(w, p, 24);
        std::memcpy(m, pattern.bytes, 24);
        for (int i = 0; i < 3; ++i) w[i] ^= m[i];
        std::memcpy(p, w, 24);
    }
    for (size_t i = 0; i < n; ++i) p[i] ^= pattern.bytes[i];
}

}  // namespace tl
