// What the printer service offers the rest of the platform layer: drawing on a
// printer DC's page, its device capabilities, and the end of the DC.
#pragma once

#include <cstdint>

#include "platform/win/win_types.h"

namespace win {

// Paints `argb` (width x height, premultiplied 0xAARRGGBB, rows top first) with
// its top-left corner at (x, y) in printer pixels, each pixel scale_x by scale_y
// printer pixels (negative: mirrored). A document without an open page starts
// the next page. False when the DC has no document.
bool paint_picture_on_page(HDC hdc, const uint32_t* argb, int width, int height, double x, double y, double scale_x,
                           double scale_y);
int printer_caps(HDC hdc, int index);
// The DC is deleted: an unfinished document is thrown away.
void printer_dc_deleted(HDC hdc);

}  // namespace win
