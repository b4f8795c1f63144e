// Objects behind window handles, shared by the platform layer's own files (the
// input store, window DCs and transfers, the presentation target).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/win/handle_table.h"
#include "platform/win/input_state.h"

namespace win {

struct Window : HandleObject {
    static constexpr HandleType kType = HandleType::Window;
    WindowInfo info;
    std::vector<uint32_t> picture;  // client area, 0x00RRGGBB, rows top first
    int picture_width = 0, picture_height = 0;
    uint32_t x_window = 0;  // a window of the platform's own on the X server, else 0
    std::function<void(std::vector<uint32_t>&, int&, int&)> rendering;  // set_window_rendering
};

// The window's picture at its current client size (kept where it overlaps).
uint32_t* window_picture(Window& window, int& width, int& height);
// Shows the changed part: the program's repaint, or the platform's own X window.
void picture_changed(Window& window, const RECT& changed);

}  // namespace win
