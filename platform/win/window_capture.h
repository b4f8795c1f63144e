// Pictures of the program's windows taken into bitmaps: the DC of a whole
// window, bitmaps compatible with a DC, and block copies (SRCCOPY) from a
// window's DC into a bitmap selected into a memory DC.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/win/dib_transfer.h"  // SRCCOPY
#include "platform/win/win_types.h"

namespace win {

// What a window shows now, as the program renders it: its client area in
// 0x00RRGGBB pixels, rows top first, and the size in width and height.
using WindowRendering = std::function<void(std::vector<uint32_t>& pixels, int& width, int& height)>;
// Copies out of the window's DCs read its rendering; without one (or with an
// empty function) they read the picture that transfers into the window drew.
BOOL set_window_rendering(HWND window, WindowRendering rendering);

// The platform's windows have no frame of their own, so the whole window is
// its client area; window 0 is the screen. Given back with ReleaseDC.
HDC GetWindowDC(HWND window);

// A zeroed bitmap of the DC's kind: at the display's depth for a window or
// the screen (16 bits as 5-6-5, 15 as 5-5-5 in 16 bits, 8 bits or fewer with
// the colours of the palette selected into the DC), at the depth, masks and
// colours of its selected bitmap for a memory DC. 0 for a size below 1.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);

// Copies width x height pixels at (x_src, y_src) of a window's picture (see
// set_window_rendering) to (x, y) of the bitmap selected into a memory DC, in
// the bitmap's pixel form (at 8 bits or fewer the nearest colour of its
// table). Pixels outside either picture are left alone. Only SRCCOPY.
BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int x_src, int y_src, DWORD rop);

}  // namespace win
