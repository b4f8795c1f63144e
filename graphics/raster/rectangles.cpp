// Filled, XOR and dithered rectangles, and rectangle outlines of a settable
// border width.
#include "graphics/raster/rectangles.h"

#include <algorithm>

#include "graphics/api/operations.h"
#include "graphics/raster/lines.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

ClipBox limits(int64_t x1, int64_t x2, int64_t y1, int64_t y2) {
    const auto cut = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return {cut(x1), cut(x2), cut(y1), cut(y2)};
}

// Clipped fill: nothing when the rectangle misses the clip, else its clamped part.
void clipped_fill(int64_t x1, int64_t x2, int64_t y1, int64_t y2, bool exclusive_or) {
    Surface s;
    if (!active_surface(s)) return;
    const ClipBox c = s.clip();
    if (x1 > c.xmax || x2 < c.xmin || y1 > c.ymax || y2 < c.ymin) return;
    fill_rect(s, intersect(limits(x1, x2, y1, y2), c), exclusive_or);
}

void unclipped_fill(int32_t x1, int32_t x2, int32_t y1, int32_t y2, bool exclusive_or) {
    Surface s;
    if (active_surface(s)) fill_rect(s, {x1, x2, y1, y2}, exclusive_or);
}

// A horizontal XOR line that leaves the graphics cursor where it was.
void xor_row(int64_t x1, int64_t x2, int64_t y) {
    tl_state.xpos = static_cast<int32_t>(x1);
    tl_state.ypos = static_cast<int32_t>(y);
    line_to(static_cast<int32_t>(x2), static_cast<int32_t>(y), LineMode::exclusive_or);
}

}  // namespace

void fill_rect(const Surface& s, ClipBox r, bool exclusive_or) {
    r = intersect(r, s.bounds());
    if (r.empty()) return;
    const uint32_t c = fill_colour(s.bpp);
    const size_t count = static_cast<size_t>(r.xmax) - r.xmin + 1;
    const size_t rows = static_cast<size_t>(r.ymax) - r.ymin + 1;
    const SpanFill fill(s.bpp, c);
    // Rows are stored bottom-up, so the rectangle's bottom row comes first in
    // memory; whole rows of a tight buffer are one block.
    uint8_t* p = s.at(r.xmin, r.ymax);
    if (!exclusive_or && count == static_cast<size_t>(s.width) && s.width * s.bpp == s.rowbytes) {
        fill(p, count * rows);
        return;
    }
    for (size_t i = 0; i < rows; ++i, p += s.rowbytes) {
        if (exclusive_or)
            xor_span(p, count, s.bpp, c);
        else
            fill(p, count);
    }
}

int32_t op_rect(int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
    unclipped_fill(x1, x2, y1, y2, false);
    return 0;
}

int32_t op_rectx(int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
    unclipped_fill(x1, x2, y1, y2, true);
    return 0;
}

int32_t op_rectw(double x1, double x2, double y1, double y2) {
    return op_rect(op_xscreen(x1), op_xscreen(x2), op_yscreen(y2), op_yscreen(y1));
}

int32_t op_clprect(int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
    clipped_fill(x1, x2, y1, y2, false);
    return 0;
}

int32_t op_clprectx(int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
    clipped_fill(x1, x2, y1, y2, true);
    return 0;
}

int32_t op_clprectw(double x1, double x2, double y1, double y2) {
    return op_clprect(op_xscreen(x1), op_xscreen(x2), op_yscreen(y2), op_yscreen(y1));
}

int32_t op_box(int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
    const int64_t bx = tl_state.box_x, by = tl_state.box_y;
    // Four bands; they overlap at the corners, harmless for a plain fill.
    clipped_fill(x1, x2, y1, std::min<int64_t>(y2, y1 + by - 1), false);
    clipped_fill(x1, x2, std::max<int64_t>(y1, y2 - by + 1), y2, false);
    clipped_fill(x1, std::min<int64_t>(x2, x1 + bx - 1), y1, y2, false);
    clipped_fill(std::max<int64_t>(x1, x2 - bx + 1), x2, y1, y2, false);
    return 0;
}

int32_t op_boxw(double x1, double x2, double y1, double y2) {
    return op_box(op_xscreen(x1), op_xscreen(x2), op_yscreen(y2), op_yscreen(y1));
}

int32_t op_boxx(int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
    Surface s;
    if (!active_surface(s)) return 0;
    const int32_t saved_x = tl_state.xpos, saved_y = tl_state.ypos;
    const int64_t bx = tl_state.box_x, by = tl_state.box_y;
    const int64_t bottom_start = int64_t{y2} - by + 1;
    // Bands that meet or overlap make the whole rectangle one band: its rows are
    // inverted once each, the bottom band's included.
    const bool bands_apart = y1 + by - 1 < bottom_start;
    const int64_t top = bands_apart ? std::min<int64_t>(y1 + by - 1, y2) : y2;
    // Rows outside the clip draw nothing: only the rows inside are visited.
    const ClipBox clip = s.clip();
    const auto rows = [&](int64_t from, int64_t to, auto each) {
        for (int64_t y = std::max<int64_t>(from, clip.ymin); y <= std::min<int64_t>(to, clip.ymax); ++y) each(y);
    };
    rows(y1, top, [&](int64_t y) { xor_row(x1, x2, y); });
    if (bands_apart) rows(bottom_start, y2, [&](int64_t y) { xor_row(x1, x2, y); });
    const int64_t left_end = x1 + bx - 1, right_start = int64_t{x2} - bx + 1;
    rows(top + 1, bottom_start - 1, [&](int64_t y) {
        if (left_end < right_start) {
            xor_row(x1, left_end, y);
            xor_row(right_start, x2, y);
        } else {
            xor_row(x1, x2, y);
        }
    });
    tl_state.xpos = saved_x;
    tl_state.ypos = saved_y;
    return 0;
}

int32_t op_boxxw(double x1, double x2, double y1, double y2) {
    return op_boxx(op_xscreen(x1), op_xscreen(x2), op_yscreen(y2), op_yscreen(y1));
}

int32_t op_boxdepth(int32_t width_x, int32_t width_y) {
    tl_state.box_x = width_x;
    tl_state.box_y = width_y;
    return 0;
}

int32_t op_getxbox() { return tl_state.box_x; }
int32_t op_getybox() { return tl_state.box_y; }

int32_t op_drect(int32_t x1, int32_t x2, int32_t y1, int32_t y2, const uint8_t* pattern) {
    Surface s;
    if (!active_surface(s) || tl_state.depth > 8 || pattern == nullptr) return 0;
    const ClipBox r = intersect({x1, x2, y1, y2}, s.bounds());
    if (r.empty()) return 0;
    for (int32_t y = r.ymin; y <= r.ymax; ++y) {
        // Anchored to the buffer's memory rows; the pair alternates from x1.
        const uint8_t* pair = pattern + 2 * ((s.height - 1 - y) % 4);
        uint8_t* p = s.at(r.xmin, y);
        for (int32_t x = r.xmin; x <= r.xmax; ++x) *p++ = pair[(static_cast<int64_t>(x) - x1) & 1];
    }
    return 0;
}

int32_t op_drectw(double x1, double x2, double y1, double y2, const uint8_t* pattern) {
    return op_drect(op_xscreen(x1), op_xscreen(x2), op_yscreen(y2), op_yscreen(y1), pattern);
}

}  // namespace tl
