// Pixels between the active buffer and caller memory: raw blocks, palette-index
// images, direct-colour bitmaps, and rectangles cut from and pasted into caller
// images. Every form writes only the part that lies inside the buffer (the
// clipped forms: inside the clip rectangle as well).
#include <algorithm>
#include <array>
#include <cstring>

#include "graphics/api/operations.h"
#include "graphics/raster/caller_images.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

struct Drawing {
    bool transparent;  // index 0, or a bitmap pixel whose colour bytes are all 0, is left out
    bool clipped;
    bool mirrored;
};
constexpr Drawing kPut{false, false, false}, kDraw{true, false, false}, kClip{true, true, false},
    kReversed{true, false, true}, kFlipped{true, true, true};

// Calls put(pixel, element) for each element of a width x height caller image at
// the cursor whose pixel falls inside `box`.
template <int B, typename Put>
void draw_placed(const Surface& s, const ClipBox& box, const uint8_t* image, int64_t width, int64_t height,
                 int element_bytes, bool mirrored, Put put) {
    const Placement p = place_at_cursor(width, height, box, mirrored);
    if (p.empty()) return;
    const ptrdiff_t step = mirrored ? -B : B;
    for (int64_t r = p.first_row; r <= p.last_row; ++r) {
        const uint8_t* in = image + (r * width + p.first_column) * element_bytes;
        uint8_t* out = s.at(placed_x(p.first_column, width, mirrored), placed_y(r));
        for (int64_t c = p.first_column; c <= p.last_column; ++c, in += element_bytes, out += step) put(out, in);
    }
}

// The pixel each palette index draws at the active depth: the index itself at 8
// bits, the direct-colour palette's entry otherwise (without alpha at 24 and 32).
std::array<uint32_t, 256> index_pixels(int bpp) {
    std::array<uint32_t, 256> pixels;
    for (int i = 0; i < 256; ++i) {
        const uint32_t e = tl_state.palette_direct[i];  // memory order alpha, red, green, blue
        pixels[i] = bpp == 1   ? static_cast<uint32_t>(i)
                    : bpp == 2 ? palette_direct16(i)
                               : ((e >> 8) & 0xFF) << 16 | ((e >> 16) & 0xFF) << 8 | e >> 24;
    }
    return pixels;
}

int32_t draw_image(const uint8_t* image, int32_t width, int32_t height, Drawing how) {
    Surface s;
    if (!active_surface(s) || image == nullptr) return 0;
    const Extent e = extent_of(width, height);
    if (e != Extent::fits) return e == Extent::too_large ? kTooLarge : 0;
    const std::array<uint32_t, 256> pixels = index_pixels(s.bpp);
    const ClipBox box = how.clipped ? s.clip() : s.bounds();
    with_pixel_size(s.bpp, [&](auto size) {
        constexpr int B = decltype(size)::value;
        draw_placed<B>(s, box, image, width, height, 1, how.mirrored, [&](uint8_t* out, const uint8_t* in) {
            if (!how.transparent || *in != 0) put_pixel<B>(out, pixels[*in]);
        });
    });
    return 0;
}

// Direct-colour bitmaps: 2 bytes a pixel at 16 bits, 3 (blue, green, red) at 24
// and 32; a 32-bit pixel gets 0 as its fourth byte.
int32_t draw_bitmap(const uint8_t* bitmap, int32_t width, int32_t height, Drawing how) {
    Surface s;
    if (!active_surface(s) || bitmap == nullptr || s.bpp == 1) return 0;
    const int in_bytes = s.bpp == 2 ? 2 : 3;
    const Extent e = extent_of(width, height, in_bytes);
    if (e != Extent::fits) return e == Extent::too_large ? kTooLarge : 0;
    const ClipBox box = how.clipped ? s.clip() : s.bounds();
    with_pixel_size(s.bpp, [&](auto size) {
        constexpr int B = decltype(size)::value;
        constexpr int in = B == 2 ? 2 : 3;
        draw_placed<B>(s, box, bitmap, width, height, in, how.mirrored, [&](uint8_t* out, const uint8_t* p) {
            const uint32_t v = get_pixel<in>(p);
            if (!how.transparent || v != 0) put_pixel<B>(out, v);
        });
    });
    return 0;
}

// Raw rectangle rows between the buffer and a packed block, top row first.
int32_t move_block(uint8_t* block, int32_t x1, int32_t x2, int32_t y1, int32_t y2, bool to_block) {
    Surface s;
    if (!active_surface(s) || block == nullptr) return 0;
    const int64_t width = int64_t{x2} - x1 + 1;
    const Extent e = extent_of(width, int64_t{y2} - y1 + 1, s.bpp);
    if (e != Extent::fits) return e == Extent::too_large ? kTooLarge : 0;
    const ClipBox r = intersect({x1, x2, y1, y2}, s.bounds());
    if (r.empty()) return 0;
    const size_t bytes = (static_cast<size_t>(r.xmax) - r.xmin + 1) * s.bpp;
    for (int32_t y = r.ymin; y <= r.ymax; ++y) {
        uint8_t* b = block + ((int64_t{y} - y1) * width + (int64_t{r.xmin} - x1)) * s.bpp;
        if (to_block)
            std::memcpy(b, s.at(r.xmin, y), bytes);
        else
            std::memcpy(s.at(r.xmin, y), b, bytes);
    }
    return 0;
}

// Rows between a packed width x height image and the rectangle at (column, row)
// of a larger image of large_width elements a row; only the part of the
// rectangle within the large image's rows is copied.
int32_t cut_or_paste(uint8_t* large, uint8_t* small, bool to_small, int64_t column, int64_t row, int64_t large_width,
                     int64_t width, int64_t height, int bytes) {
    if (large == nullptr || small == nullptr) return 0;
    const Extent e = extent_of(width, height, bytes);
    if (e != Extent::fits) return e == Extent::too_large ? kTooLarge : 0;
    if (extent_of(large_width, std::max<int64_t>(1, row + height), bytes) == Extent::too_large) return kTooLarge;
    const int64_t first = std::max<int64_t>(0, -column), end = std::min(width, large_width - column);
    if (end <= first) return 0;
    for (int64_t r = std::max<int64_t>(0, -row); r < height; ++r) {
        uint8_t* s = small + (r * width + first) * bytes;
        uint8_t* l = large + ((row + r) * large_width + column + first) * bytes;
        if (to_small)
            std::memcpy(s, l, (end - first) * bytes);
        else
            std::memcpy(l, s, (end - first) * bytes);
    }
    return 0;
}

// Row i exchanged with row height - 1 - i.
int32_t turn_upside_down(uint8_t* image, int64_t width, int64_t height, int bytes) {
    if (image == nullptr) return 0;
    const Extent e = extent_of(width, height, bytes);
    if (e != Extent::fits) return e == Extent::too_large ? kTooLarge : 0;
    const size_t row = static_cast<size_t>(width) * bytes;
    for (int64_t i = 0; i < height / 2; ++i)
        std::swap_ranges(image + i * row, image + (i + 1) * row, image + (height - 1 - i) * row);
    return 0;
}

// Bytes a pixel of a bitmap in caller memory: 3 at 24 bits and more, 2 below.
int bitmap_bytes() { return tl_state.depth >= 24 ? 3 : 2; }

}  // namespace

int32_t op_getblock(uint8_t* block, int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
    return move_block(block, x1, x2, y1, y2, true);
}

int32_t op_putblock(const uint8_t* block, int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
    return move_block(const_cast<uint8_t*>(block), x1, x2, y1, y2, false);
}

uint8_t* op_getline(int32_t y) {
    // A row outside the buffer has no address inside its memory.
    Surface s;
    if (!active_surface(s) || y < 0 || y >= s.height) return nullptr;
    return s.row(y);
}

int32_t op_putimage(const uint8_t* image, int32_t width, int32_t height) {
    return draw_image(image, width, height, kPut);
}
int32_t op_drwimage(const uint8_t* image, int32_t width, int32_t height) {
    return draw_image(image, width, height, kDraw);
}
int32_t op_clpimage(const uint8_t* image, int32_t width, int32_t height) {
    return draw_image(image, width, height, kClip);
}
int32_t op_revimage(const uint8_t* image, int32_t width, int32_t height) {
    return draw_image(image, width, height, kReversed);
}
int32_t op_flpimage(const uint8_t* image, int32_t width, int32_t height) {
    return draw_image(image, width, height, kFlipped);
}

int32_t op_putdcb(const uint8_t* bitmap, int32_t width, int32_t height) {
    return draw_bitmap(bitmap, width, height, kPut);
}
int32_t op_drawdcb(const uint8_t* bitmap, int32_t width, int32_t height) {
    return draw_bitmap(bitmap, width, height, kDraw);
}
int32_t op_clipdcb(const uint8_t* bitmap, int32_t width, int32_t height) {
    return draw_bitmap(bitmap, width, height, kClip);
}
int32_t op_revdcb(const uint8_t* bitmap, int32_t width, int32_t height) {
    return draw_bitmap(bitmap, width, height, kReversed);
}
int32_t op_flipdcb(const uint8_t* bitmap, int32_t width, int32_t height) {
    return draw_bitmap(bitmap, width, height, kFlipped);
}

int32_t op_cut(const uint8_t* large, uint8_t* small, int32_t column, int32_t row, int32_t large_width, int32_t width,
               int32_t height) {
    return cut_or_paste(const_cast<uint8_t*>(large), small, true, column, row, large_width, width, height, 1);
}

int32_t op_paste(uint8_t* large, const uint8_t* small, int32_t column, int32_t row, int32_t large_width, int32_t width,
                 int32_t height) {
    return cut_or_paste(large, const_cast<uint8_t*>(small), false, column, row, large_width, width, height, 1);
}

int32_t op_cutdcb(const uint8_t* large, uint8_t* small, int32_t column, int32_t row, int32_t large_width, int32_t width,
                  int32_t height) {
    if (tl_state.depth < 16) return 0;
    return cut_or_paste(const_cast<uint8_t*>(large), small, true, column, row, large_width, width, height,
                        bitmap_bytes());
}

int32_t op_pastedcb(uint8_t* large, const uint8_t* small, int32_t column, int32_t row, int32_t large_width,
                    int32_t width, int32_t height) {
    if (tl_state.depth < 16) return 0;
    return cut_or_paste(large, const_cast<uint8_t*>(small), false, column, row, large_width, width, height,
                        bitmap_bytes());
}

int32_t op_invert(uint8_t* image, int32_t width, int32_t height) { return turn_upside_down(image, width, height, 1); }

int32_t op_invdcb(uint8_t* bitmap, int32_t width, int32_t height) {
    return turn_upside_down(bitmap, width, height, bitmap_bytes());
}

}  // namespace tl
