#include "platform/win/input_state.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/win/window_objects.h"
#include "platform/win/x_display.h"

namespace win {
namespace {

// Virtual key of each scan code of set 1 (the codes of a PC keyboard's main
// block, function keys and keypad; 0 = none). X servers number their keys as
// these codes + 8 (evdev), so the same table reads the server's keys.
constexpr std::array<BYTE, 0x59> kScanToVk = {
    0,    0x1B, '1',  '2',  '3',  '4',  '5',  '6',  '7',  '8',  '9',  '0',  0xBD, 0xBB, 0x08, 0x09,  // 00-0F
    'Q',  'W',  'E',  'R',  'T',  'Y',  'U',  'I',  'O',  'P',  0xDB, 0xDD, 0x0D, 0x11, 'A',  'S',   // 10-1F
    'D',  'F',  'G',  'H',  'J',  'K',  'L',  0xBA, 0xDE, 0xC0, 0x10, 0xDC, 'Z',  'X',  'C',  'V',   // 20-2F
    'B',  'N',  'M',  0xBC, 0xBE, 0xBF, 0x10, 0x6A, 0x12, 0x20, 0x14, 0x70, 0x71, 0x72, 0x73, 0x74,  // 30-3F
    0x75, 0x76, 0x77, 0x78, 0x79, 0x90, 0x91, 0x24, 0x26, 0x21, 0x6D, 0x25, 0x0C, 0x27, 0x6B, 0x23,  // 40-4F
    0x28, 0x22, 0x2D, 0x2E, 0x2C, 0,    0xE2, 0x7A, 0x7B,                                            // 50-58
};

// The extended keys as the X server numbers them (evdev codes from 96).
BYTE extended_vk(unsigned code) {
    switch (code) {
        case 96: return 0x0D;   // keypad Enter
        case 97: return 0x11;   // right Ctrl
        case 98: return 0x6F;   // keypad /
        case 99: return 0x2C;   // Print Screen
        case 100: return 0x12;  // right Alt
        case 102: return 0x24;  // Home
        case 103: return 0x26;  // Up
        case 104: return 0x21;  // Page Up
        case 105: return 0x25;  // Left
        case 106: return 0x27;  // Right
        case 107: return 0x23;  // End
        case 108: return 0x28;  // Down
        case 109: return 0x22;  // Page Down
        case 110: return 0x2D;  // Insert
        case 111: return 0x2E;  // Delete
        case 119: return 0x13;  // Pause
        case 125: return 0x5B;  // left Windows key
        case 126: return 0x5C;  // right Windows key
        case 127: return 0x5D;  // menu key
        default: return 0;
    }
}

BYTE vk_of_x_keycode(unsigned keycode) {
    if (keycode < 8) return 0;
    const unsigned code = keycode - 8;
    return code < kScanToVk.size() ? kScanToVk[code] : extended_vk(code);
}

struct Cursor : HandleObject {
    static constexpr HandleType kType = HandleType::Cursor;
    CursorShape shape;
};

struct InputState {
    BYTE keys[256]{};
    POINT cursor{0, 0};
    bool clipped = false;
    RECT clip{0, 0, 0, 0};
    int show_count = 0;
    bool mouse_present = false;
    HCURSOR current_cursor = 0;
    HWND focus = 0;
    // What the X server reported at the last reading; changes since then are taken in.
    bool have_x = false;
    bool x_down[256]{};
    POINT x_pointer{0, 0};
};

InputState& input() {
    static InputState state;
    return state;
}

POINT clamped(POINT p) {
    const InputState& s = input();
    if (!s.clipped) return p;
    p.x = std::clamp(p.x, s.clip.left, std::max(s.clip.left, s.clip.right - 1));
    p.y = std::clamp(p.y, s.clip.top, std::max(s.clip.top, s.clip.bottom - 1));
    return p;
}

// Takes in the keys, buttons and pointer moves the X server reports.
void feed_from_display() {
    InputState& s = input();
    uint8_t keymap[32];
    int x = 0, y = 0;
    unsigned buttons = 0;
    if (!x11::query_keymap(keymap) || !x11::query_pointer(x, y, buttons)) {
        s.have_x = false;
        return;
    }
    bool down[256]{};
    for (unsigned keycode = 0; keycode < 256; ++keycode)
        if (keymap[keycode / 8] & (1u << (keycode % 8)))
            if (BYTE vk = vk_of_x_keycode(keycode)) down[vk] = true;
    down[VK_LBUTTON] = buttons & 1;
    down[VK_MBUTTON] = buttons & 2;
    down[VK_RBUTTON] = buttons & 4;
    for (int vk = 1; vk < 256; ++vk)
        if (!s.have_x || down[vk] != s.x_down[vk]) {
            if (s.have_x || down[vk]) set_key_down(vk, down[vk]);
            s.x_down[vk] = down[vk];
        }
    const POINT pointer{x, y};
    if (!s.have_x || pointer.x != s.x_pointer.x || pointer.y != s.x_pointer.y) s.cursor = clamped(pointer);
    s.x_pointer = pointer;
    s.have_x = true;
}

}  // namespace

BOOL SetKeyboardState(const BYTE* state) {
    if (!state) return FALSE;
    std::memcpy(input().keys, state, sizeof input().keys);
    return TRUE;
}

BOOL GetKeyboardState(BYTE* state) {
    if (!state) return FALSE;
    feed_from_display();
    std::memcpy(state, input().keys, sizeof input().keys);
    return TRUE;
}

short GetAsyncKeyState(int virtual_key) {
    if (virtual_key < 0 || virtual_key > 255) return 0;
    feed_from_display();
    return (input().keys[virtual_key] & 0x80) ? static_cast<short>(0x8000) : 0;
}

void set_key_down(int virtual_key, bool down) {
    if (virtual_key < 0 || virtual_key > 255) return;
    BYTE& key = input().keys[virtual_key];
    key = down ? static_cast<BYTE>(key | 0x80) : static_cast<BYTE>(key & 0x7F);
}

UINT MapVirtualKeyA(UINT code, UINT map_type) {
    if (map_type == MAPVK_VSC_TO_VK) return code < kScanToVk.size() ? kScanToVk[code] : 0;
    if (map_type == MAPVK_VK_TO_VSC) {
        for (UINT scan = 1; scan < kScanToVk.size(); ++scan)
            if (kScanToVk[scan] == code && code != 0) return scan;
    }
    return 0;
}

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_MOUSEPRESENT: return input().mouse_present || x_display_available() ? 1 : 0;
        case SM_CXCURSOR:
        case SM_CYCURSOR: return 32;
        default: return 0;
    }
}

void set_mouse_present(bool present) { input().mouse_present = present; }

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    feed_from_display();
    *point = input().cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    input().cursor = clamped(POINT{x, y});
    if (x11::warp_pointer(input().cursor.x, input().cursor.y)) input().x_pointer = input().cursor;
    return TRUE;
}

BOOL ClipCursor(const RECT* rect) {
    InputState& s = input();
    s.clipped = rect != nullptr;
    if (rect) {
        s.clip = *rect;
        SetCursorPos(s.cursor.x, s.cursor.y);
    }
    return TRUE;
}

BOOL GetClipCursor(RECT* rect) {
    if (!rect) return FALSE;
    // Unconfined, the cursor may go anywhere on the screen.
    *rect = input().clipped ? input().clip : RECT{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    return TRUE;
}

int ShowCursor(BOOL show) { return show ? ++input().show_count : --input().show_count; }

HCURSOR CreateCursor(HINSTANCE, int hot_x, int hot_y, int width, int height, const void* and_plane,
                     const void* xor_plane) {
    if (width <= 0 || height <= 0 || width > 256 || height > 256 || width % 8 != 0 || !and_plane || !xor_plane)
        return 0;
    auto cursor = std::make_unique<Cursor>();
    const size_t bytes = static_cast<size_t>(width / 8) * static_cast<size_t>(height);
    cursor->shape.width = width, cursor->shape.height = height;
    cursor->shape.hot_x = hot_x, cursor->shape.hot_y = hot_y;
    cursor->shape.and_plane.assign(static_cast<const BYTE*>(and_plane), static_cast<const BYTE*>(and_plane) + bytes);
    cursor->shape.xor_plane.assign(static_cast<const BYTE*>(xor_plane), static_cast<const BYTE*>(xor_plane) + bytes);
    return handles().add(HandleType::Cursor, std::move(cursor));
}

BOOL DestroyCursor(HCURSOR cursor) {
    if (!handles().remove(cursor, HandleType::Cursor)) return FALSE;
    if (input().current_cursor == cursor) input().current_cursor = 0;
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
    if (cursor != 0 && !handles().get<Cursor>(cursor)) return 0;
    const HCURSOR previous = input().current_cursor;
    input().current_cursor = cursor;
    return previous;
}

HCURSOR GetCursor() { return input().current_cursor; }

bool cursor_shape(HCURSOR id, CursorShape& shape) {
    auto* cursor = handles().get<Cursor>(id);
    if (!cursor) return false;
    shape = cursor->shape;
    return true;
}

HWND register_window(const WindowInfo& info) {
    auto window = std::make_unique<Window>();
    window->info = info;
    return handles().add(HandleType::Window, std::move(window));
}

BOOL update_window(HWND id, const RECT& client, const POINT& screen_origin) {
    auto* window = handles().get<Window>(id);
    if (!window) return FALSE;
    window->info.client = client;
    window->info.screen_origin = screen_origin;
    return TRUE;
}

BOOL DestroyWindow(HWND id) {
    auto* window = handles().get<Window>(id);
    if (!window) return FALSE;
    if (window->x_window) x11::destroy_window(window->x_window);
    handles().remove(id, HandleType::Window);
    if (input().focus == id) input().focus = 0;
    return TRUE;
}

HWND GetFocus() { return input().focus; }

HWND SetFocus(HWND id) {
    if (id != 0 && !handles().get<Window>(id)) return 0;
    HWND previous = input().focus;
    input().focus = id;
    return previous;
}

BOOL GetClientRect(HWND id, RECT* rect) {
    auto* window = handles().get<Window>(id);
    if (!window || !rect) return FALSE;
    *rect = window->info.client;
    return TRUE;
}

BOOL ClientToScreen(HWND id, POINT* point) {
    auto* window = handles().get<Window>(id);
    if (!window || !point) return FALSE;
    point->x += window->info.screen_origin.x;
    point->y += window->info.screen_origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND id, POINT* point) {
    auto* window = handles().get<Window>(id);
    if (!window || !point) return FALSE;
    point->x -= window->info.screen_origin.x;
    point->y -= window->info.screen_origin.y;
    return TRUE;
}

LONG GetWindowLongA(HWND id, int index) {
    auto* window = handles().get<Window>(id);
    if (!window || index != GWL_HINSTANCE) return 0;
    return static_cast<LONG>(window->info.instance);
}

}  // namespace win
