#include "platform/win/input_state.h"

#include <cstring>

#include "platform/win/handle_table.h"

namespace win {
namespace {

struct InputState {
    BYTE keys[256]{};
    POINT cursor{0, 0};
    HWND focus = 0;
};

InputState& input() {
    static InputState state;
    return state;
}

struct Window : HandleObject {
    static constexpr HandleType kType = HandleType::Window;
    WindowInfo info;
};

}  // namespace

BOOL SetKeyboardState(const BYTE* state) {
    if (!state) return FALSE;
    std::memcpy(input().keys, state, sizeof input().keys);
    return TRUE;
}

BOOL GetKeyboardState(BYTE* state) {
    if (!state) return FALSE;
    std::memcpy(state, input().keys, sizeof input().keys);
    return TRUE;
}

short GetAsyncKeyState(int virtual_key) {
    if (virtual_key < 0 || virtual_key > 255) return 0;
    return (input().keys[virtual_key] & 0x80) ? static_cast<short>(0x8000) : 0;
}

void set_key_down(int virtual_key, bool down) {
    if (virtual_key < 0 || virtual_key > 255) return;
    BYTE& key = input().keys[virtual_key];
    key = down ? static_cast<BYTE>(key | 0x80) : static_cast<BYTE>(key & 0x7F);
}

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    *point = input().cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    input().cursor = POINT{x, y};
    return TRUE;
}

HWND register_window(const WindowInfo& info) {
    auto window = std::make_unique<Window>();
    window->info = info;
    return handles().add(HandleType::Window, std::move(window));
}

BOOL DestroyWindow(HWND id) {
    if (!handles().remove(id, HandleType::Window)) return FALSE;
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
