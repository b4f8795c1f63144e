// Where window transfers go: the caller's window DC (_TLsetdc@4), or else the
// platform's presentation target, whose DC is borrowed for one transfer.
#pragma once

#include <cstdint>

#include "platform/win/win_types.h"

namespace tl {

class WindowTarget {
public:
    WindowTarget();
    ~WindowTarget();
    WindowTarget(const WindowTarget&) = delete;
    WindowTarget& operator=(const WindowTarget&) = delete;

    win::HDC dc() const { return m_dc; }
    // The client rectangle of the window that has the focus, else of the target window.
    win::RECT client() const;

private:
    win::HDC m_dc = 0;
    win::HWND m_window = 0;
    bool m_borrowed = false;
};

// The sizes of a stretch of the active buffer's rectangle onto a destination
// rectangle (both inclusive), and the source's row counted from the bottom;
// `fit` is false when one of them does not fit 32 bits.
struct Extents {
    Extents(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax, int64_t dxmin, int64_t dxmax, int64_t dymin,
            int64_t dymax);
    bool fit = false;
    int32_t width = 0, height = 0, dest_width = 0, dest_height = 0, source_y = 0;
};

}  // namespace tl
