// DIB sections: bitmaps whose pixels the caller addresses directly, bottom-up
// unless the header's height is negative, zeroed when made.
#pragma once

#include "platform/win/win_types.h"

namespace win {

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
};

// bitmap_info: a header (40 or 108 bytes) followed by masks or a colour table.
// Colours given as palette indices (DIB_PAL_COLORS) are looked up in the palette
// selected into hdc. Only header-described memory is ever read.
HBITMAP CreateDIBSection(HDC hdc, const void* bitmap_info, UINT usage, void** bits, HANDLE section, DWORD offset);

// Fills a BITMAP (size >= sizeof(BITMAP)) or a DIBSECTION (size >= sizeof(DIBSECTION)).
int GetObjectA(HGDIOBJ object, int size, void* out);

// The colour table of the DIB section selected into hdc (0 entries above 8 bits).
UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors);

}  // namespace win
