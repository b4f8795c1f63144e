// Single pixels: set and XOR within the clip rectangle, set and read unclipped.
#include "graphics/api/operations.h"
#include "graphics/raster/pixel_surface.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

template <typename Write>
void write_pixel(int32_t x, int32_t y, bool clipped, Write write) {
    Surface s;
    if (!active_surface(s)) return;
    // The unclipped forms leave the range to the caller; a pixel outside the
    // buffer is still never written.
    if (!(clipped ? s.clip() : s.bounds()).contains(x, y)) return;
    with_pixel_size(s.bpp, [&](auto b) { write(b, s.at(x, y), pen_colour(s.bpp)); });
}

const auto kSet = [](auto b, uint8_t* p, uint32_t c) { put_pixel<decltype(b)::value>(p, c); };
const auto kXor = [](auto b, uint8_t* p, uint32_t c) { xor_pixel<decltype(b)::value>(p, c); };

}  // namespace

int32_t op_point(int32_t x, int32_t y) {
    write_pixel(x, y, true, kSet);
    return 0;
}

int32_t op_pointx(int32_t x, int32_t y) {
    write_pixel(x, y, true, kXor);
    return 0;
}

int32_t op_pointw(double x, double y) { return op_point(op_xscreen(x), op_yscreen(y)); }
int32_t op_pointxw(double x, double y) { return op_pointx(op_xscreen(x), op_yscreen(y)); }

int32_t op_putpixel(int32_t x, int32_t y) {
    write_pixel(x, y, false, kSet);
    return 0;
}

int32_t op_getpixel(int32_t x, int32_t y) {
    Surface s;
    if (!active_surface(s) || !s.bounds().contains(x, y)) return 0;
    return static_cast<int32_t>(
        with_pixel_size(s.bpp, [&](auto b) { return get_pixel<decltype(b)::value>(s.at(x, y)); }));
}

}  // namespace tl
