// Monochrome bitmaps (8 pixels a byte, most significant bit leftmost) read from
// and drawn into the active buffer in the current colour, and run-length masks
// that clear runs of pixels. Only pixels inside the buffer are touched (the
// clipped forms: inside the clip rectangle as well).
#include <algorithm>
#include <cstring>

#include "graphics/api/operations.h"
#include "graphics/raster/caller_images.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

// Sets the pixels of the 1 bits to the current colour.
int32_t draw_bitmap_bits(const uint8_t* bitmap, int32_t width_bytes, int32_t height, bool clipped) {
    Surface s;
    if (!active_surface(s) || bitmap == nullptr) return 0;
    const Extent e = extent_of(width_bytes, height);
    if (e != Extent::fits) return e == Extent::too_large ? kTooLarge : 0;
    const int64_t width = int64_t{width_bytes} * 8;
    const Placement p = place_at_cursor(width, height, clipped ? s.clip() : s.bounds());
    if (p.empty()) return 0;
    const uint32_t colour = pen_colour(s.bpp);
    with_pixel_size(s.bpp, [&](auto size) {
        constexpr int B = decltype(size)::value;
        for (int64_t r = p.first_row; r <= p.last_row; ++r) {
            const uint8_t* row = bitmap + r * width_bytes;
            uint8_t* out = s.at(placed_x(p.first_column, width, false), placed_y(r));
            for (int64_t c = p.first_column; c <= p.last_column; ++c, out += B)
                if (row[c >> 3] & (0x80 >> (c & 7))) put_pixel<B>(out, colour);
        }
    });
    return 0;
}

// A run-length mask at the cursor: keep and clear runs alternate, starting with a
// keep run, over rows of `width` pixels that go up the screen; each row is filled
// from its left end, or from its right end when reversed.
int32_t apply_mask(const uint8_t* mask, int32_t length, int32_t width, bool clipped, bool reversed) {
    Surface s;
    if (!active_surface(s) || mask == nullptr || length < 1 || width < 1) return 0;
    const ClipBox box = clipped ? s.clip() : s.bounds();
    if (box.empty()) return 0;
    const int64_t xpos = tl_state.xpos, ypos = tl_state.ypos;
    int64_t position = 0;  // pixels of runs so far, row by row
    for (int32_t i = 0; i < length; ++i) {
        int64_t count = mask[i];
        const bool clear = (i & 1) != 0;
        while (clear && count > 0) {
            const int64_t row = position / width, column = position % width;
            const int64_t take = std::min<int64_t>(count, width - column);
            const int64_t y = ypos - row;
            // Rows go up: once above the box, no later run reaches it.
            if (y < box.ymin) return 0;
            const int64_t first = reversed ? xpos + width - column - take : xpos + column;
            const int64_t from = std::max<int64_t>(first, box.xmin), to = std::min<int64_t>(first + take - 1, box.xmax);
            if (y <= box.ymax && from <= to)
                std::memset(s.at(static_cast<int32_t>(from), static_cast<int32_t>(y)), 0,
                            static_cast<size_t>(to - from + 1) * s.bpp);
            position += take;
            count -= take;
        }
        position += count;
    }
    return 0;
}

}  // namespace

int32_t op_getmap(uint8_t* bitmap, int32_t width_bytes, int32_t height) {
    Surface s;
    if (!active_surface(s) || bitmap == nullptr) return 0;
    const Extent e = extent_of(width_bytes, height);
    if (e != Extent::fits) return e == Extent::too_large ? kTooLarge : 0;
    // Pixels outside the buffer read as 0 bits.
    std::memset(bitmap, 0, static_cast<size_t>(width_bytes) * height);
    const int64_t width = int64_t{width_bytes} * 8;
    const Placement p = place_at_cursor(width, height, s.bounds());
    if (p.empty()) return 0;
    // At 24 bits the three colour bytes are compared with the whole colour value.
    const uint32_t key = s.bpp == 1 ? tl_state.color_index : s.bpp == 2 ? tl_state.color & 0xFFFF : tl_state.color;
    with_pixel_size(s.bpp, [&](auto size) {
        constexpr int B = decltype(size)::value;
        for (int64_t r = p.first_row; r <= p.last_row; ++r) {
            uint8_t* row = bitmap + r * width_bytes;
            const uint8_t* in = s.at(placed_x(p.first_column, width, false), placed_y(r));
            for (int64_t c = p.first_column; c <= p.last_column; ++c, in += B)
                if (get_pixel<B>(in) == key) row[c >> 3] |= static_cast<uint8_t>(0x80 >> (c & 7));
        }
    });
    return 0;
}

int32_t op_drawmap(const uint8_t* bitmap, int32_t width_bytes, int32_t height) {
    return draw_bitmap_bits(bitmap, width_bytes, height, false);
}

int32_t op_clipmap(const uint8_t* bitmap, int32_t width_bytes, int32_t height) {
    return draw_bitmap_bits(bitmap, width_bytes, height, true);
}

int32_t op_drawmask(const uint8_t* mask, int32_t length, int32_t width) {
    return apply_mask(mask, length, width, false, false);
}
int32_t op_clipmask(const uint8_t* mask, int32_t length, int32_t width) {
    return apply_mask(mask, length, width, true, false);
}
int32_t op_revmask(const uint8_t* mask, int32_t length, int32_t width) {
    return apply_mask(mask, length, width, false, true);
}
int32_t op_flipmask(const uint8_t* mask, int32_t length, int32_t width) {
    return apply_mask(mask, length, width, true, true);
}

}  // namespace tl
