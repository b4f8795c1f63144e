// The X server the platform meets when the program has a display (DISPLAY):
// keyboard and pointer state are read from it, and a window of the platform's
// own is shown there when the program has registered none. Without a display
// (or with its use switched off) the platform runs on its own state alone.
#pragma once

#include <cstdint>

namespace win {

// Switches the use of the X server on (the default) or off; off closes the connection.
void use_x_display(bool on);
// True when the X server is in use and could be reached.
bool x_display_available();

namespace x11 {

// Keys down now by X keycode (32 bytes, one bit a key); false without a display.
bool query_keymap(uint8_t keys[32]);
// Pointer position on the screen and buttons down (bit 0 left, 1 middle, 2 right).
bool query_pointer(int& x, int& y, unsigned& buttons);
bool warp_pointer(int x, int y);

// A plain top-level window of the given client size; 0 when none can be made.
uint32_t create_window(int width, int height, const char* title);
void destroy_window(uint32_t window);
// Shows 0x00RRGGBB pixels (rows top first) in the window's client area.
void put_picture(uint32_t window, const uint32_t* pixels, int width, int height);

// What happened to a window since the last look.
struct WindowEvents {
    bool exposed = false;
    bool closed = false;
    int width = 0, height = 0;  // new client size, 0 when unchanged
    int x = 0, y = 0;           // client origin on the screen
    bool moved = false;
};
WindowEvents take_events(uint32_t window);

}  // namespace x11
}  // namespace win
