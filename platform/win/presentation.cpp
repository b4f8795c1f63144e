#include "platform/win/presentation.h"

#include <algorithm>

#include "platform/win/window_objects.h"
#include "platform/win/x_display.h"

namespace win {
namespace {

struct Target {
    HWND program = 0;
    HWND own = 0;
};

Target& target() {
    static Target t;
    return t;
}

// Takes in what happened to the platform's own window: exposures, resizes, moves, a close.
void look_after_own_window() {
    Target& t = target();
    auto* window = handles().get<Window>(t.own);
    if (!window) {
        t.own = 0;
        return;
    }
    const x11::WindowEvents events = x11::take_events(window->x_window);
    if (events.closed || !x_display_available()) {
        DestroyWindow(t.own);
        t.own = 0;
        return;
    }
    if (events.width > 0 && events.height > 0) window->info.client = RECT{0, 0, events.width, events.height};
    if (events.moved) window->info.screen_origin = POINT{events.x, events.y};
    if (events.exposed) picture_changed(*window, window->info.client);
}

}  // namespace

uint32_t* window_picture(Window& window, int& width, int& height) {
    width = std::max(0, window.info.client.right - window.info.client.left);
    height = std::max(0, window.info.client.bottom - window.info.client.top);
    if (width != window.picture_width || height != window.picture_height) {
        std::vector<uint32_t> resized(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        const int w = std::min(width, window.picture_width), h = std::min(height, window.picture_height);
        for (int y = 0; y < h; ++y)
            std::copy_n(window.picture.begin() + static_cast<ptrdiff_t>(y) * window.picture_width, w,
                        resized.begin() + static_cast<ptrdiff_t>(y) * width);
        window.picture = std::move(resized);
        window.picture_width = width;
        window.picture_height = height;
    }
    return window.picture.data();
}

void picture_changed(Window& window, const RECT& changed) {
    int width = 0, height = 0;
    const uint32_t* pixels = window_picture(window, width, height);
    if (window.x_window) x11::put_picture(window.x_window, pixels, width, height);
    if (window.info.repaint) window.info.repaint(WindowPicture{width, height, pixels, changed});
}

void set_presentation_window(HWND window) { target().program = window; }

HWND presentation_window(int width, int height) {
    Target& t = target();
    if (t.program != 0) {
        if (handles().get<Window>(t.program)) return t.program;
        t.program = 0;
    }
    if (t.own != 0) look_after_own_window();
    if (t.own == 0 && x_display_available()) {
        const uint32_t x_window = x11::create_window(std::max(width, 1), std::max(height, 1), "tlwvb32");
        if (x_window == 0) return 0;
        WindowInfo info;
        info.client = RECT{0, 0, std::max(width, 1), std::max(height, 1)};
        t.own = register_window(info);
        handles().get<Window>(t.own)->x_window = x_window;
        if (GetFocus() == 0) SetFocus(t.own);
        look_after_own_window();
    }
    return t.own;
}

}  // namespace win
