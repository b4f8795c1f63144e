// Rectangles saved to and restored from the hidden page, transfers between
// buffers, and scrolling a band of the active buffer: all made of buffer copies,
// which leave out what lies outside either buffer and report nothing.
#include <algorithm>
#include <cstdlib>

#include "graphics/api/operations.h"
#include "graphics/raster/buffer_copies.h"
#include "graphics/raster/rectangles.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

// The rectangle to the same place of another buffer.
void copy_in_place(int32_t x1, int32_t x2, int32_t y1, int32_t y2, int32_t from, int32_t to) {
    copy_between_buffers(CopyRule::Plain, x1, x2, y1, y2, x1, y2, from, to);
}

// Rows y1..y2 of columns x1..x2 moved d rows down (up when d < 0) in the active buffer.
void move_rows(int32_t x1, int32_t x2, int64_t y1, int64_t y2, int64_t d) {
    if (y1 > y2) return;
    // A distance past the 32-bit range moves the rows out of any buffer all the same.
    const int32_t to = static_cast<int32_t>(std::clamp<int64_t>(y2 + d, INT32_MIN, INT32_MAX));
    copy_between_buffers(CopyRule::Plain, x1, x2, static_cast<int32_t>(y1), static_cast<int32_t>(y2), x1, to,
                         tl_state.active, tl_state.active);
}

// End-off: the band moves by d and the rows it leaves behind take the current colour.
void scroll_end_off(int32_t x1, int32_t x2, int32_t y1, int32_t y2, int64_t d) {
    move_rows(x1, x2, y1, y2, d);
    const int64_t from = std::max<int64_t>(d < 0 ? y2 + d + 1 : y1, y1);
    const int64_t to = std::min<int64_t>(d < 0 ? y2 : y1 + d - 1, y2);
    Surface s;
    if (active_surface(s) && from <= to)
        fill_rect(s, {x1, x2, static_cast<int32_t>(from), static_cast<int32_t>(to)}, false);
}

// Circular: the rows that would leave the band wait in rows 0.. of the hidden
// page and come back in at the band's other end.
void scroll_circular(int32_t x1, int32_t x2, int32_t y1, int32_t y2, int64_t d) {
    const int64_t band = int64_t{y2} - y1 + 1;
    // A whole band's turn is no turn: the rows never leave the band.
    d %= band;
    if (d == 0) return;
    const int64_t k = std::llabs(d);
    const int32_t hidden = tl_state.hidden_page, active = tl_state.active;
    const auto rows = [](int64_t v) { return static_cast<int32_t>(v); };
    if (d < 0) {
        copy_between_buffers(CopyRule::Plain, x1, x2, y1, rows(y1 + k - 1), x1, rows(k - 1), active, hidden);
        move_rows(x1, x2, y1 + k, y2, d);
        copy_between_buffers(CopyRule::Plain, x1, x2, 0, rows(k - 1), x1, y2, hidden, active);
    } else {
        copy_between_buffers(CopyRule::Plain, x1, x2, rows(y2 - k + 1), y2, x1, rows(k - 1), active, hidden);
        move_rows(x1, x2, y1, y2 - k, d);
        copy_between_buffers(CopyRule::Plain, x1, x2, 0, rows(k - 1), x1, rows(y1 + k - 1), hidden, active);
    }
}

}  // namespace

int32_t op_save(int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
    copy_in_place(x1, x2, y1, y2, tl_state.visual_page, tl_state.hidden_page);
    return 0;
}

int32_t op_restore(int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
    copy_in_place(x1, x2, y1, y2, tl_state.hidden_page, tl_state.visual_page);
    return 0;
}

int32_t op_savew(double x1, double x2, double y1, double y2) {
    return op_save(op_xscreen(x1), op_xscreen(x2), op_yscreen(y2), op_yscreen(y1));
}

int32_t op_restorew(double x1, double x2, double y1, double y2) {
    return op_restore(op_xscreen(x1), op_xscreen(x2), op_yscreen(y2), op_yscreen(y1));
}

int32_t op_transfer(int32_t x1, int32_t x2, int32_t y1, int32_t y2, int32_t x, int32_t y, int32_t source,
                    int32_t destination) {
    copy_between_buffers(CopyRule::Plain, x1, x2, y1, y2, x, y, source, destination);
    return 0;
}

int32_t op_scroll(int32_t x1, int32_t x2, int32_t y1, int32_t y2, int32_t distance, int32_t mode) {
    if (tl_state.active < 0 || x1 > x2 || y1 > y2) return 0;
    if (mode != 0)
        scroll_end_off(x1, x2, y1, y2, distance);
    else
        scroll_circular(x1, x2, y1, y2, distance);
    return 0;
}

}  // namespace tl
