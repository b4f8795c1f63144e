// The mouse cursor relative to the active buffer, and the key test by scan code.
#include <cstring>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"
#include "platform/win/input_state.h"

namespace tl {
namespace {

bool mouse_missing() { return tl_state.mouse_present == 0; }

// Buffer pixels -> the focus window's client area -> the screen.
win::POINT screen_point(int32_t x, int32_t y) {
    win::POINT p{op_xclient(x), op_yclient(y)};
    win::ClientToScreen(win::GetFocus(), &p);
    return p;
}

}  // namespace

int32_t op_mouseini() {
    TlState& s = tl_state;
    s.mouse_instance = static_cast<win::HINSTANCE>(win::GetWindowLongA(win::GetFocus(), win::GWL_HINSTANCE));
    if (win::GetSystemMetrics(win::SM_MOUSEPRESENT) == 0) {
        s.mouse_present = 0;
        return -1;
    }
    s.mouse_cursor_w = win::GetSystemMetrics(win::SM_CXCURSOR);
    s.mouse_cursor_h = win::GetSystemMetrics(win::SM_CYCURSOR);
    s.mouse_present = 1;
    s.mouse_visible = 1;
    s.mouse_size = 16;
    return 1;
}

int32_t op_mousevis(int32_t state) {
    if (mouse_missing()) return 0;
    const uint8_t show = static_cast<uint8_t>(state & 1);
    if (show != tl_state.mouse_visible) {
        tl_state.mouse_visible = show;
        win::ShowCursor(show ? win::TRUE : win::FALSE);
    }
    return 0;
}

int32_t op_mousepos(int32_t* px, int32_t* py) {
    *px = *py = -1;
    if (mouse_missing()) return 0;
    win::POINT p{0, 0};
    win::RECT client{0, 0, 0, 0};
    const win::HWND focus = win::GetFocus();
    if (!win::GetCursorPos(&p) || !win::ScreenToClient(focus, &p) || !win::GetClientRect(focus, &client)) return 0;
    // Outside the window the cursor is over no buffer pixel.
    if (p.x < client.left || p.x >= client.right || p.y < client.top || p.y >= client.bottom) return 0;
    const int32_t x = op_xvb(p.x), y = op_yvb(p.y);
    if (x >= 0 && x < tl_state.width && y >= 0 && y < tl_state.height) {
        *px = x;
        *py = y;
    }
    return 0;
}

int32_t op_mousemov(int32_t x, int32_t y) {
    if (mouse_missing()) return 0;
    const win::POINT p = screen_point(x, y);
    win::SetCursorPos(p.x, p.y);
    return 0;
}

int32_t op_mouselim(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax) {
    if (mouse_missing()) return 0;
    if (xmin > xmax || ymin > ymax) {
        win::ClipCursor(nullptr);
        return 0;
    }
    const win::POINT low = screen_point(xmin, ymin), high = screen_point(xmax, ymax);
    const win::RECT rect{low.x, low.y, high.x, high.y};
    win::ClipCursor(&rect);
    return 0;
}

int32_t op_mousesiz(int32_t size) {
    if (size == 16 || size == 32) tl_state.mouse_size = size;
    return 0;
}

uint32_t op_mouseptr(const void* masks, int32_t hot_x, int32_t hot_y) {
    if (mouse_missing()) return 0;
    TlState& s = tl_state;
    const int32_t width = s.mouse_cursor_w, height = s.mouse_cursor_h;
    const size_t row_bytes = static_cast<size_t>(width / 8);
    const size_t plane = row_bytes * static_cast<size_t>(height);
    if (width <= 0 || height <= 0 || 2 * plane > sizeof s.scratch) return 0;
    uint8_t* and_plane = s.scratch;
    uint8_t* xor_plane = s.scratch + plane;
    std::memset(and_plane, 0xFF, plane);  // transparent
    std::memset(xor_plane, 0, plane);
    // Rows of 16 or 32 bits, the most significant bit the leftmost pixel.
    const int rows = s.mouse_size == 32 ? 32 : 16, bytes = rows / 8;
    const auto* in = static_cast<const uint8_t*>(masks);
    for (int p = 0; p < 2; ++p) {
        uint8_t* target = p == 0 ? and_plane : xor_plane;
        for (int r = 0; r < rows && r < height; ++r) {
            uint32_t value = 0;
            std::memcpy(&value, in + (p * rows + r) * bytes, static_cast<size_t>(bytes));
            for (int b = 0; b < bytes && static_cast<size_t>(b) < row_bytes; ++b)
                target[static_cast<size_t>(r) * row_bytes + b] = static_cast<uint8_t>(value >> (8 * (bytes - 1 - b)));
        }
    }
    return win::CreateCursor(s.mouse_instance, hot_x, hot_y, width, height, and_plane, xor_plane);
}

int32_t op_mousecur(uint32_t cursor) {
    if (!mouse_missing()) win::SetCursor(cursor);
    return 0;
}

int32_t op_kbtest(int32_t code) {
    if (code != 0) {
        const win::UINT key = win::MapVirtualKeyA(static_cast<win::UINT>(code), win::MAPVK_VSC_TO_VK);
        return key != 0 && (win::GetAsyncKeyState(static_cast<int>(key)) & 0x8000) ? 1 : 0;
    }
    uint8_t keys[256];
    win::GetKeyboardState(keys);
    // Entries 0 to 3 (the left and right mouse buttons and the break key) are not looked at.
    for (int i = 4; i < 256; ++i)
        if (keys[i] & 0x80) return 1;
    return 0;
}

}  // namespace tl
