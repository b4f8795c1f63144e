// The active buffer to the window: 1:1 and stretched. Without a window DC of the
// caller's the pictures go to the platform's presentation target.
#include "graphics/raster/window_transfers.h"

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"
#include "platform/win/device_context.h"
#include "platform/win/dib_transfer.h"
#include "platform/win/input_state.h"
#include "platform/win/palette.h"
#include "platform/win/presentation.h"

namespace tl {

WindowTarget::WindowTarget() {
    m_dc = tl_state.window_dc;
    if (m_dc != 0) return;
    m_window = win::presentation_window(tl_state.width, tl_state.height);
    if (m_window == 0) return;
    m_dc = win::GetDC(m_window);
    m_borrowed = true;
    if (tl_state.palette != 0) win::SelectPalette(m_dc, tl_state.palette, win::FALSE);
}

WindowTarget::~WindowTarget() {
    if (m_borrowed) win::ReleaseDC(m_window, m_dc);
}

win::RECT WindowTarget::client() const {
    win::RECT rect{0, 0, 0, 0};
    if (!win::GetClientRect(win::GetFocus(), &rect)) win::GetClientRect(m_window, &rect);
    return rect;
}

Extents::Extents(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax, int64_t dxmin, int64_t dxmax, int64_t dymin,
                 int64_t dymax) {
    const int64_t values[5] = {int64_t{xmax} - xmin + 1, int64_t{ymax} - ymin + 1, dxmax - dxmin + 1, dymax - dymin + 1,
                               int64_t{tl_state.height} - 1 - ymax};
    for (int64_t v : values)
        if (v < INT32_MIN || v > INT32_MAX) return;
    width = static_cast<int32_t>(values[0]), height = static_cast<int32_t>(values[1]);
    dest_width = static_cast<int32_t>(values[2]), dest_height = static_cast<int32_t>(values[3]);
    source_y = static_cast<int32_t>(values[4]);
    fit = true;
}

namespace {

// 8-bit buffers laid out with palette indices hand them to the platform as such.
win::UINT colour_use() {
    return tl_state.depth == 8 && tl_state.active_bmi_size < 1064 ? win::DIB_PAL_COLORS : win::DIB_RGB_COLORS;
}

}  // namespace

int32_t op_vbpaste(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax, int32_t x, int32_t y) {
    if (tl_state.active < 0) return 0;
    const WindowTarget target;
    const int64_t w = int64_t{xmax} - xmin + 1, h = int64_t{ymax} - ymin + 1;
    if (target.dc() == 0 || w <= 0 || h <= 0) return 0;
    win::SetDIBitsToDevice(target.dc(), x, static_cast<int>(int64_t{y} - (int64_t{ymax} - ymin)),
                           static_cast<win::DWORD>(w), static_cast<win::DWORD>(h), xmin, tl_state.height - 1 - ymax, 0,
                           static_cast<win::UINT>(tl_state.height), tl_state.bits, tl_state.bmi, colour_use());
    return 0;
}

int32_t op_vbscale(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax, int32_t wxmin, int32_t wxmax, int32_t wymin,
                   int32_t wymax) {
    if (tl_state.active < 0) return 0;
    const WindowTarget target;
    if (target.dc() == 0) return 0;
    const Extents e(xmin, xmax, ymin, ymax, wxmin, wxmax, wymin, wymax);
    if (!e.fit) return 0;
    win::StretchDIBits(target.dc(), wxmin, wymin, e.dest_width, e.dest_height, xmin, e.source_y, e.width, e.height,
                       tl_state.bits, tl_state.bmi, colour_use(), win::SRCCOPY);
    return 0;
}

}  // namespace tl
