// Keyboard, cursor and focus-window state. Nothing here reads real devices: the
// program (or a test) feeds the state, and the library reads it back.
#pragma once

#include "platform/win/win_types.h"

namespace win {

// Keyboard: 256 key states, top bit = key down.
BOOL SetKeyboardState(const BYTE* state);
BOOL GetKeyboardState(BYTE* state);
short GetAsyncKeyState(int virtual_key);
void set_key_down(int virtual_key, bool down);

// Cursor position in screen coordinates.
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);

// Windows the program registers: a client rectangle as the window reports it and
// the screen position of the client area's origin.
struct WindowInfo {
    RECT client{0, 0, 0, 0};
    POINT screen_origin{0, 0};
    HINSTANCE instance = 0;
};
HWND register_window(const WindowInfo& info);
BOOL DestroyWindow(HWND window);

HWND GetFocus();
HWND SetFocus(HWND window);  // returns the window that had the focus
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);

constexpr int GWL_HINSTANCE = -6;
LONG GetWindowLongA(HWND window, int index);

}  // namespace win
