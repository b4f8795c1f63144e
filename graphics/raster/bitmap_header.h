// The Windows bitmap header of a picture in the library's pixel layout.
#pragma once

#include <cstdint>

#include "platform/win/win_types.h"

namespace tl {

// Size field `header_size` (40 or 108), the picture's width and height (positive:
// rows bottom first), planes 1 and the depth. 16- and 32-bit pixels are bit
// fields (RGB 5-6-5; red, green, blue and alpha bytes), and on the NT family
// their size field says 40 with the masks following it.
win::BITMAPV4HEADER bitmap_header(int32_t depth, int32_t header_size, int32_t width, int32_t height);

// The header of the active buffer's layout for a width x height picture, written
// to `out`; returns its bytes: 40 or 108, or 52 (40 and the three masks) for bit
// fields on the NT family.
size_t active_header(int32_t width, int32_t height, uint8_t (&out)[108]);

}  // namespace tl
