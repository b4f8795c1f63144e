// Logical palettes and the system palette with its 20 static colours.
#pragma once

#include <vector>

#include "platform/win/win_types.h"

namespace win {

HPALETTE CreatePalette(const LOGPALETTE* logpalette);
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL force_background);
UINT RealizePalette(HDC hdc);
BOOL AnimatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
// Only a palette display (8 bits or fewer) has a system palette; otherwise 0.
UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries);

// The 20 static colours: the first ten and the last ten of a 256-colour system palette.
const std::vector<PALETTEENTRY>& static_colours();

}  // namespace win
