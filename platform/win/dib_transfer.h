// Device-independent bitmaps drawn onto device contexts: 1:1 (SetDIBitsToDevice)
// or stretched (StretchDIBits, nearest pixel: the colour-on-colour mode drops
// eliminated rows and columns). Window DCs change the window's picture; printer
// DCs draw onto the page. Source coordinates of a bottom-up bitmap count from
// its bottom row. Source pixels outside the bitmap leave the destination as it is.
#pragma once

#include "platform/win/win_types.h"

namespace win {

constexpr DWORD SRCCOPY = 0x00CC0020;

// Returns the scan lines set, 0 on failure.
int SetDIBitsToDevice(HDC hdc, int x_dest, int y_dest, DWORD width, DWORD height, int x_src, int y_src, UINT start_scan,
                      UINT scan_lines, const void* bits, const void* bitmap_info, UINT usage);
int StretchDIBits(HDC hdc, int x_dest, int y_dest, int dest_width, int dest_height, int x_src, int y_src, int src_width,
                  int src_height, const void* bits, const void* bitmap_info, UINT usage, DWORD rop);

}  // namespace win
