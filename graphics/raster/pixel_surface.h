// The active buffer as the drawing primitives see it: where a pixel lies, how
// many bytes it has, the current colour in that form, and the clip rectangle cut
// to the buffer. Every primitive writes only through a Surface it got from
// active_surface(), so nothing lands outside the buffer's memory whatever the
// coordinates, clip limits or depth it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace tl {

// Inclusive limits; empty when a minimum passes its maximum.
struct ClipBox {
    int32_t xmin, xmax, ymin, ymax;
    bool empty() const { return xmin > xmax || ymin > ymax; }
    bool contains(int64_t x, int64_t y) const { return x >= xmin && x <= xmax && y >= ymin && y <= ymax; }
};

ClipBox intersect(const ClipBox& a, const ClipBox& b);

struct Surface {
    uint8_t* bits = nullptr;
    int32_t rowbytes = 0;
    int32_t width = 0;   // columns whose bytes lie inside a row
    int32_t height = 0;  // rows
    int bpp = 1;         // bytes a pixel: 1, 2, 3 or 4

    // Row y (0 at the top) of the bottom-up buffer.
    uint8_t* row(int32_t y) const { return bits + static_cast<size_t>(rowbytes) * static_cast<size_t>(height - 1 - y); }
    uint8_t* at(int32_t x, int32_t y) const { return row(y) + static_cast<size_t>(x) * bpp; }
    ClipBox bounds() const { return {0, width - 1, 0, height - 1}; }
    // The clip rectangle, cut to the buffer (it is stored as the caller passed it).
    ClipBox clip() const;
};

// The active buffer, or false when none is active or it holds no whole pixel.
bool active_surface(Surface& s);

// Bytes a pixel at a depth: 2 at 16, 3 at 24, 4 above 24, else 1 (palette index).
int bytes_per_pixel(int32_t depth);

// The current colour as single pixels take it (at 8 bits the mapped index) and as
// fills take it (the low bytes of the replicated colour word).
uint32_t pen_colour(int bpp);
uint32_t fill_colour(int bpp);
// The current colour as stored pixels compare with it (24 bits: its low 24 bits).
uint32_t stored_colour(int bpp);

// A pixel of B bytes, little-endian as the buffers store it.
template <int B>
inline void put_pixel(uint8_t* p, uint32_t c) {
    if constexpr (B == 1) {
        *p = static_cast<uint8_t>(c);
    } else if constexpr (B == 3) {
        const uint16_t low = static_cast<uint16_t>(c);
        std::memcpy(p, &low, 2);
        p[2] = static_cast<uint8_t>(c >> 16);
    } else {
        std::memcpy(p, &c, B);
    }
}
template <int B>
inline uint32_t get_pixel(const uint8_t* p) {
    if constexpr (B == 3) return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
    uint32_t v = 0;
    std::memcpy(&v, p, B);
    return v;
}
template <int B>
inline void xor_pixel(uint8_t* p, uint32_t c) {
    put_pixel<B>(p, get_pixel<B>(p) ^ c);
}

// Calls f(std::integral_constant<int, B>) for the surface's pixel size.
template <typename F>
inline decltype(auto) with_pixel_size(int bpp, F&& f) {
    switch (bpp) {
        case 2: return f(std::integral_constant<int, 2>{});
        case 3: return f(std::integral_constant<int, 3>{});
        case 4: return f(std::integral_constant<int, 4>{});
        default: return f(std::integral_constant<int, 1>{});
    }
}

// Sets runs of pixels of bpp bytes to one colour; the way to store it is chosen
// once, so that a rectangle pays for it once and not on every row.
class SpanFill {
public:
    SpanFill(int bpp, uint32_t c);
    void operator()(uint8_t* p, size_t count) const;

private:
    enum class Kind { bytes, halves, words, triples } m_kind;
    int m_bpp;
    uint32_t m_colour;
};

// count pixels of bpp bytes from p set to c, or exclusive-ored with it.
inline void fill_span(uint8_t* p, size_t count, int bpp, uint32_t c) { SpanFill(bpp, c)(p, count); }
void xor_span(uint8_t* p, size_t count, int bpp, uint32_t c);

}  // namespace tl
