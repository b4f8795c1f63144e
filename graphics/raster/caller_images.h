// Images in caller memory: whether their sizes make sense, and which of their
// pixels land inside the active buffer when drawn at the graphics cursor (the
// first stored row on the cursor row, each further row one row up the screen).
#pragma once

#include <algorithm>
#include <cstdint>

#include "graphics/raster/pixel_surface.h"
#include "graphics/raster/tl_state.h"

namespace tl {

// What an operation returns when the bytes of an image do not fit 32 bits: the
// library's code for no memory, as every other size check gives.
constexpr int32_t kTooLarge = -2;

enum class Extent { empty, fits, too_large };

// width x height elements of `bytes` bytes each: empty when a size is below 1.
inline Extent extent_of(int64_t width, int64_t height, int64_t bytes = 1) {
    if (width < 1 || height < 1 || bytes < 1) return Extent::empty;
    if (width > INT32_MAX || height > INT32_MAX || width * height > INT32_MAX / bytes) return Extent::too_large;
    return Extent::fits;
}

// The stored rows and the columns of a stored row of a width x height image at
// the cursor whose pixels fall inside `box`. Column c of a row lies at xpos + c,
// or at xpos + width - 1 - c when the rows are mirrored; stored row r at ypos - r.
struct Placement {
    int64_t first_row = 0, last_row = -1;
    int64_t first_column = 0, last_column = -1;
    bool empty() const { return first_row > last_row || first_column > last_column; }
    int64_t columns() const { return last_column - first_column + 1; }
};

inline Placement place_at_cursor(int64_t width, int64_t height, const ClipBox& box, bool mirrored = false) {
    const int64_t xpos = tl_state.xpos, ypos = tl_state.ypos;
    Placement p;
    p.first_row = std::max<int64_t>(0, ypos - box.ymax);
    p.last_row = std::min<int64_t>(height - 1, ypos - box.ymin);
    if (mirrored) {
        p.first_column = std::max<int64_t>(0, xpos + width - 1 - box.xmax);
        p.last_column = std::min<int64_t>(width - 1, xpos + width - 1 - box.xmin);
    } else {
        p.first_column = std::max<int64_t>(0, box.xmin - xpos);
        p.last_column = std::min<int64_t>(width - 1, box.xmax - xpos);
    }
    return p;
}

// Screen position of stored row r and of column c of a placed image.
inline int32_t placed_y(int64_t r) { return static_cast<int32_t>(tl_state.ypos - r); }
inline int32_t placed_x(int64_t c, int64_t width, bool mirrored) {
    return static_cast<int32_t>(mirrored ? tl_state.xpos + width - 1 - c : tl_state.xpos + c);
}

}  // namespace tl
