// Lines from the graphics cursor: solid and XOR lines clipped as a whole by
// outcodes and traced from their upper end, and dashed lines whose 16-bit
// pattern rotates along the line, clipped pixel by pixel.
#include "graphics/raster/lines.h"

#include <algorithm>
#include <cstdlib>

#include "graphics/api/operations.h"
#include "graphics/raster/conversions.h"
#include "graphics/raster/pixel_surface.h"
#include "graphics/raster/segment_clip.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

struct Point {
    int64_t x, y;
    void move_to(int64_t nx, int64_t ny) { x = nx, y = ny; }
};

template <int B, LineMode M>
inline void plot(uint8_t* p, uint32_t c) {
    if constexpr (M == LineMode::set)
        put_pixel<B>(p, c);
    else
        xor_pixel<B>(p, c);
}

// Bresenham from (x0, y0) down to (x1, y1), y0 <= y1, both inside the buffer.
template <int B, LineMode M>
void trace(const Surface& s, uint32_t c, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const int32_t dx = std::abs(x1 - x0), dy = y1 - y0;
    const ptrdiff_t sx = x1 >= x0 ? B : -B;
    const ptrdiff_t down = -static_cast<ptrdiff_t>(s.rowbytes);
    uint8_t* p = s.at(x0, y0);
    if (dy == 0) {
        uint8_t* left = s.at(std::min(x0, x1), y0);
        if constexpr (M == LineMode::set)
            fill_span(left, dx + 1, B, c);
        else
            xor_span(left, dx + 1, B, c);
        return;
    }
    if (dx < dy) {
        int64_t e = 2 * int64_t{dx} - dy;
        for (int32_t i = 0; i <= dy; ++i, p += down) {
            plot<B, M>(p, c);
            if (e >= 0) {
                p += sx;
                e += 2 * int64_t{dx} - 2 * int64_t{dy};
            } else {
                e += 2 * int64_t{dx};
            }
        }
    } else {
        int64_t e = 2 * int64_t{dy} - dx;
        for (int32_t i = 0; i <= dx; ++i, p += sx) {
            plot<B, M>(p, c);
            if (e >= 0) {
                p += down;
                e += 2 * int64_t{dy} - 2 * int64_t{dx};
            } else {
                e += 2 * int64_t{dy};
            }
        }
    }
}

// The pattern's bit for pixel k: bit 15 first, bit 0 at the sixteenth.
bool dash_bit(uint32_t pattern, int64_t k) { return (pattern >> (15 - k % 16)) & 1; }

void dash_to(int32_t x, int32_t y, int32_t pattern) {
    const int64_t x0 = tl_state.xpos, y0 = tl_state.ypos;
    tl_state.xpos = x;
    tl_state.ypos = y;
    Surface s;
    if (!active_surface(s)) return;
    const ClipBox clip = s.clip();
    if (clip.empty()) return;
    const int64_t ddx = x - x0, ddy = y - y0;
    const int64_t sx = ddx >= 0 ? 1 : -1, sy = ddy >= 0 ? 1 : -1;
    const bool x_major = std::llabs(ddx) >= std::llabs(ddy);
    const int64_t major = x_major ? std::llabs(ddx) : std::llabs(ddy);
    const int64_t minor = x_major ? std::llabs(ddy) : std::llabs(ddx);
    const int64_t major0 = x_major ? x0 : y0, minor0 = x_major ? y0 : x0;
    const int64_t major_step = x_major ? sx : sy, minor_step = x_major ? sy : sx;
    const int64_t lo = x_major ? clip.xmin : clip.ymin, hi = x_major ? clip.xmax : clip.ymax;

    // Only the steps whose major coordinate lies inside the clip can draw: start
    // there, with the error term and minor offset the steps before would leave.
    int64_t first = major_step > 0 ? lo - major0 : major0 - hi;
    int64_t last = major_step > 0 ? hi - major0 : major0 - lo;
    first = std::max<int64_t>(first, 0);
    last = std::min(last, major);
    if (first > last) return;
    // After k steps d = floor((2 minor k + major) / (2 major)) were diagonal.
    const auto diagonals = [&](int64_t k) -> int64_t {
        if (major == 0) return 0;
        return static_cast<int64_t>((static_cast<__int128>(2 * minor) * k + major) / (2 * major));
    };
    int64_t d = diagonals(first);
    __int128 e = static_cast<__int128>(2 * minor) * (first + 1) - major - static_cast<__int128>(2 * major) * d;
    const uint32_t colour = pen_colour(s.bpp);
    const uint32_t bits = static_cast<uint32_t>(pattern) & 0xFFFF;
    with_pixel_size(s.bpp, [&](auto b) {
        constexpr int B = decltype(b)::value;
        for (int64_t k = first; k <= last; ++k) {
            const int64_t a = major0 + major_step * k, m = minor0 + minor_step * d;
            const int64_t px = x_major ? a : m, py = x_major ? m : a;
            if (dash_bit(bits, k) && clip.contains(px, py))
                put_pixel<B>(s.at(static_cast<int32_t>(px), static_cast<int32_t>(py)), colour);
            if (e < 0) {
                e += 2 * minor;
            } else {
                ++d;
                e += 2 * minor - 2 * major;
            }
        }
    });
}

}  // namespace

void line_to(int32_t x, int32_t y, LineMode mode) {
    Point a{tl_state.xpos, tl_state.ypos}, b{x, y};
    tl_state.xpos = x;
    tl_state.ypos = y;
    Surface s;
    if (!active_surface(s)) return;
    const ClipBox clip = s.clip();
    if (clip.empty() || !clip_segment(a, b, clip)) return;
    if (a.y > b.y) std::swap(a, b);
    const uint32_t c = pen_colour(s.bpp);
    const auto x0 = static_cast<int32_t>(a.x), y0 = static_cast<int32_t>(a.y);
    const auto x1 = static_cast<int32_t>(b.x), y1 = static_cast<int32_t>(b.y);
    with_pixel_size(s.bpp, [&](auto bytes) {
        constexpr int B = decltype(bytes)::value;
        if (mode == LineMode::set)
            trace<B, LineMode::set>(s, c, x0, y0, x1, y1);
        else
            trace<B, LineMode::exclusive_or>(s, c, x0, y0, x1, y1);
    });
}

int32_t op_draw(int32_t x, int32_t y) {
    line_to(x, y, LineMode::set);
    return 0;
}

int32_t op_drawx(int32_t x, int32_t y) {
    line_to(x, y, LineMode::exclusive_or);
    return 0;
}

int32_t op_drawrel(int32_t dx, int32_t dy) { return op_draw(wrap_add(tl_state.xpos, dx), wrap_add(tl_state.ypos, dy)); }

int32_t op_drawrelx(int32_t dx, int32_t dy) {
    return op_drawx(wrap_add(tl_state.xpos, dx), wrap_add(tl_state.ypos, dy));
}

int32_t op_draww(double x, double y) {
    tl_state.world_xpos = x;
    tl_state.world_ypos = y;
    return op_draw(op_xscreen(x), op_yscreen(y));
}

int32_t op_drawxw(double x, double y) {
    tl_state.world_xpos = x;
    tl_state.world_ypos = y;
    return op_drawx(op_xscreen(x), op_yscreen(y));
}

int32_t op_drawrw(double dx, double dy) {
    tl_state.world_xpos += dx;
    tl_state.world_ypos += dy;
    return op_draw(op_xscreen(tl_state.world_xpos), op_yscreen(tl_state.world_ypos));
}

int32_t op_drawrxw(double dx, double dy) {
    tl_state.world_xpos += dx;
    tl_state.world_ypos += dy;
    return op_drawx(op_xscreen(tl_state.world_xpos), op_yscreen(tl_state.world_ypos));
}

int32_t op_dash(int32_t x, int32_t y, int32_t pattern) {
    dash_to(x, y, pattern);
    return 0;
}

int32_t op_dashrel(int32_t dx, int32_t dy, int32_t pattern) {
    return op_dash(wrap_add(tl_state.xpos, dx), wrap_add(tl_state.ypos, dy), pattern);
}

int32_t op_dashw(double x, double y, int32_t pattern) {
    tl_state.world_xpos = x;
    tl_state.world_ypos = y;
    return op_dash(op_xscreen(x), op_yscreen(y), pattern);
}

int32_t op_dashrw(double dx, double dy, int32_t pattern) {
    tl_state.world_xpos += dx;
    tl_state.world_ypos += dy;
    return op_dash(op_xscreen(tl_state.world_xpos), op_yscreen(tl_state.world_ypos), pattern);
}

}  // namespace tl
