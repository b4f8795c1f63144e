// Device contexts: memory DCs holding a selected bitmap, palette, font and stretch
// mode; the screen DC; DCs of windows registered by the program.
#pragma once

#include "platform/win/win_types.h"

namespace win {

constexpr int OBJ_PAL = 5;
constexpr int OBJ_FONT = 6;
constexpr int OBJ_BITMAP = 7;

HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
HDC GetDC(HWND window);  // 0 = the screen
int ReleaseDC(HWND window, HDC hdc);

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC hdc, int type);
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);

int GetDeviceCaps(HDC hdc, int index);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);

BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics);

}  // namespace win
