// Mixing two colours or two direct-colour images by an opacity from 0 (all the
// second) to 255 (all the first): one global opacity or one per pixel, into
// caller memory or into the active buffer at the graphics cursor. Only direct
// colour is blended (16, 24 and 32 bits).
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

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

typedef uint8_t Bytes16 __attribute__((vector_size(16)));
typedef uint16_t Words16 __attribute__((vector_size(32)));

// n channel bytes, 16 at a time: every intermediate fits 16 bits. The opacity is
// one per byte, or `global` for all.
void mix_bytes(const uint8_t* a, const uint8_t* b, const uint8_t* opacity, unsigned global, uint8_t* out, size_t n) {
    Words16 splat = {};
    splat += static_cast<uint16_t>(global);
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        Bytes16 va, vb, vo;
        std::memcpy(&va, a + i, 16);
        std::memcpy(&vb, b + i, 16);
        Words16 o = splat;
        if (opacity) {
            std::memcpy(&vo, opacity + i, 16);
            o = __builtin_convertvector(vo, Words16);
        }
        const Words16 t =
            o * __builtin_convertvector(va, Words16) + (255 - o) * __builtin_convertvector(vb, Words16) + 128;
        const Bytes16 r = __builtin_convertvector((t + (t >> 8)) >> 8, Bytes16);
        std::memcpy(out + i, &r, 16);
    }
    for (; i < n; ++i) out[i] = static_cast<uint8_t>(mix(opacity ? opacity[i] : global, a[i], b[i]));
}

// n pixels of three colour bytes; with a per-pixel opacity each value serves the
// three bytes of its pixel.
void blend_triples(const uint8_t* a, const uint8_t* b, const uint8_t* opacity, uint8_t* out, size_t n) {
    if (!opacity) return mix_bytes(a, b, nullptr, tl_state.opacity, out, 3 * n);
    constexpr size_t kChunk = 256;
    uint8_t spread[3 * kChunk];
    for (size_t at = 0; at < n; at += kChunk) {
        const size_t m = std::min(kChunk, n - at);
        for (size_t k = 0; k < m; ++k) spread[3 * k] = spread[3 * k + 1] = spread[3 * k + 2] = opacity[at + k];
        mix_bytes(a + 3 * at, b + 3 * at, spread, 0, out + 3 * at, 3 * m);
    }
}

// The rounded widening of 5- and 6-bit fields, as fixed tables.
struct WideningTables {
    uint8_t five[32], six[64];
    constexpr WideningTables() : five{}, six{} {
        for (int v = 0; v < 32; ++v) five[v] = static_cast<uint8_t>(widen_rounded(v, 5));
        for (int v = 0; v < 64; ++v) six[v] = static_cast<uint8_t>(widen_rounded(v, 6));
    }
};
constexpr WideningTables kWiden;

// RGB565 colours: the fields widened, mixed, and narrowed to their top bits.
uint16_t mix565(unsigned o, uint32_t a, uint32_t b) {
    const unsigned red = mix(o, kWiden.five[(a >> 11) & 31], kWiden.five[(b >> 11) & 31]);
    const unsigned green = mix(o, kWiden.six[(a >> 5) & 63], kWiden.six[(b >> 5) & 63]);
    const unsigned blue = mix(o, kWiden.five[a & 31], kWiden.five[b & 31]);
    return static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3);
}

void blend_565(const uint8_t* a, const uint8_t* b, const uint8_t* opacity, uint8_t* out, size_t n) {
    for (size_t k = 0; k < n; ++k) {
        uint16_t pa, pb;
        std::memcpy(&pa, a + 2 * k, 2);
        std::memcpy(&pb, b + 2 * k, 2);
        const uint16_t r = mix565(opacity ? opacity[k] : tl_state.opacity, pa, pb);
        std::memcpy(out + 2 * k, &r, 2);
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
        blend_triples(a, b, opacity, out, static_cast<size_t>(count));
    else
        blend_565(a, b, opacity, out, static_cast<size_t>(count));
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
    std::vector<uint8_t> colours(s.bpp == 4 ? 3 * n : 0);
    for (int64_t r = p.first_row; r <= p.last_row; ++r) {
        const int64_t at = r * width + p.first_column;
        const uint8_t* pa = a + at * bytes;
        const uint8_t* po = per_pixel ? opacity + at : nullptr;
        uint8_t* pixels = s.at(placed_x(p.first_column, width, false), placed_y(r));
        if (s.bpp == 2) {
            blend_565(pa, b ? b + at * 2 : pixels, po, pixels, n);
        } else if (s.bpp == 3) {
            blend_triples(pa, b ? b + at * 3 : pixels, po, pixels, n);
        } else {
            for (size_t k = 0; k < n; ++k) std::memcpy(&colours[3 * k], pixels + 4 * k, 3);
            blend_triples(pa, b ? b + at * 3 : colours.data(), po, colours.data(), n);
            for (size_t k = 0; k < n; ++k) std::memcpy(pixels + 4 * k, &colours[3 * k], 3);
        }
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
