// The input store: keyboard by virtual key (with the scan-code mapping of a PC
// keyboard), mouse buttons, pointer position, confinement and cursors, and the
// windows the program registers with their focus. The program or a test sets
// the state; when the X server is in use (x_display.h) every reading first takes
// in the changes the server reports, so a program polling the keys sees real ones.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/win/win_types.h"

namespace win {

using HCURSOR = HANDLE;

// Virtual keys.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_CANCEL = 0x03;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;

// Keyboard: 256 key states, top bit = key down.
BOOL SetKeyboardState(const BYTE* state);
BOOL GetKeyboardState(BYTE* state);
short GetAsyncKeyState(int virtual_key);
void set_key_down(int virtual_key, bool down);

constexpr UINT MAPVK_VK_TO_VSC = 0;
constexpr UINT MAPVK_VSC_TO_VK = 1;
// Scan code (set 1) <-> virtual key; 0 when there is none.
UINT MapVirtualKeyA(UINT code, UINT map_type);

// Mouse and cursor.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_MOUSEPRESENT = 19;
int GetSystemMetrics(int index);
// A pointing device without an X server (tests); with one there always is one.
void set_mouse_present(bool present);

BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
// Confines the cursor to the rectangle (right and bottom outside it); null frees it.
BOOL ClipCursor(const RECT* rect);
BOOL GetClipCursor(RECT* rect);
// The show counter: the cursor shows while it is 0 or more. Returns the new count.
int ShowCursor(BOOL show);

// Cursors made from an AND and an XOR plane of (width / 8) x height bytes each.
HCURSOR CreateCursor(HINSTANCE instance, int hot_x, int hot_y, int width, int height, const void* and_plane,
                     const void* xor_plane);
BOOL DestroyCursor(HCURSOR cursor);
HCURSOR SetCursor(HCURSOR cursor);  // returns the previous one
HCURSOR GetCursor();
struct CursorShape {
    int width = 0, height = 0, hot_x = 0, hot_y = 0;
    std::vector<BYTE> and_plane, xor_plane;
};
// The shape of a cursor, for the program that shows it; false for no cursor.
bool cursor_shape(HCURSOR cursor, CursorShape& shape);

// A window's picture: 0x00RRGGBB pixels of its client area, rows top first.
struct WindowPicture {
    int width = 0, height = 0;
    const uint32_t* pixels = nullptr;
    RECT changed{0, 0, 0, 0};
};

// Windows the program registers: a client rectangle as the window reports it and
// the screen position of the client area's origin. Transfers into the window's
// DC change its picture and then call `repaint` (the program shows the picture).
struct WindowInfo {
    RECT client{0, 0, 0, 0};
    POINT screen_origin{0, 0};
    HINSTANCE instance = 0;
    std::function<void(const WindowPicture&)> repaint;
};
HWND register_window(const WindowInfo& info);
// The program reports a move or a resize.
BOOL update_window(HWND window, const RECT& client, const POINT& screen_origin);
BOOL DestroyWindow(HWND window);

HWND GetFocus();
HWND SetFocus(HWND window);  // returns the window that had the focus
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);

constexpr int GWL_HINSTANCE = -6;
LONG GetWindowLongA(HWND window, int index);

}  // namespace win
