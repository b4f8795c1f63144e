#include "app/animation/animation_graphics.h"

#include <algorithm>
#include <cstring>

#include "app/animation/tl_win.h"
#include "platform/win/clipboard.h"
#include "platform/win/device_context.h"
#include "platform/win/dib_section.h"
#include "platform/win/display.h"
#include "platform/win/window_capture.h"

namespace sedtrace {
namespace {

constexpr int32_t kMsVideo1 = 0x4D535643;  // "MSVC"
constexpr int32_t kQuality = 10000;
constexpr int32_t kPicturesPerSecond = 10;

size_t row_stride(int32_t width, int32_t bits) { return (static_cast<size_t>(width) * bits + 31) / 32 * 4; }

}  // namespace

using namespace TLWin;

void AnimationGraphics::start(win::HWND page) {
    m_page = page;
    m_page_dc = win::GetDC(page);
    TLsetdc(m_page_dc);
    m_palette = TLdefpal();
    TLrealize(m_palette);
    TLvbinit();
    m_colour_depth = static_cast<int16_t>(TLcolors());
    if (m_colour_depth == 16) m_colour_depth = 24;
    TLvbdepth(m_colour_depth);
    m_buffer = TLvballoc(32, 32);
    TLvbopen(m_buffer);
    TLvbcolors();
    TLsetcolor(-1);
    TLfillpage();
}

void AnimationGraphics::end() {
    TLvbclose();
    TLvbfree(m_buffer);
    TLvbfin();
    // The library gave the page's DC its palette back as it ended.
    win::ReleaseDC(m_page, m_page_dc);
    m_page_dc = 0;
    m_buffer = -1;
}

int32_t AnimationGraphics::begin_movie(const std::string& file, int32_t width, int32_t height) {
    m_context.fill(0);
    const int32_t made =
        TLavimake(file.c_str(), m_context.data(), kMsVideo1, width, height, movie_bits(), kQuality, kPicturesPerSecond);
    if (made < 0) return made;
    TLvbclose();
    TLvbfree(m_buffer);
    m_buffer = TLvballoc(width, height);
    TLvbopen(m_buffer);
    TLvbcolors();
    m_width = width;
    m_height = height;
    // The capture writes packed rows, the writer reads rows of whole words: room for both.
    const size_t packed = static_cast<size_t>(std::max(0, TLimagesiz(width, height))) + 1;
    m_frame.assign(std::max(packed, row_stride(width, movie_bits()) * static_cast<size_t>(height)), 0);
    TLfontdc(TLgetdc());
    return 0;
}

win::HBITMAP AnimationGraphics::picture_bitmap() const {
    if (m_colour_depth == win::display_mode().bits) return win::CreateCompatibleBitmap(m_page_dc, m_width, m_height);
    const win::BITMAPINFOHEADER header{40, m_width, m_height, 1, static_cast<win::WORD>(m_colour_depth), win::BI_RGB, 0,
                                       0,  0,       0,        0};
    return win::CreateDIBSection(m_page_dc, &header, win::DIB_RGB_COLORS, nullptr, 0, 0);
}

bool AnimationGraphics::add_picture() {
    const win::HDC window_dc = win::GetWindowDC(m_page);
    const win::HDC memory = win::CreateCompatibleDC(m_page_dc);
    const win::HBITMAP bitmap = picture_bitmap();
    const win::HGDIOBJ previous = win::SelectObject(memory, bitmap);
    win::BitBlt(memory, 0, 0, m_width, m_height, window_dc, 0, 0, win::SRCCOPY);
    bool on_clipboard = false;
    if (win::OpenClipboard(m_page)) {
        on_clipboard = win::SetClipboardData(win::CF_BITMAP, bitmap) != 0;
        win::CloseClipboard();
    }

    TLclip2vb(0, m_width - 1, 0, m_height - 1, 0);
    TLmove(0, m_height - 1);
    if (m_colour_depth == 8)
        TLgetimage(m_frame.data(), m_width, m_height);
    else
        TLgetdcb(m_frame.data(), m_width, m_height);
    pad_rows();
    const bool written = TLaviframe(m_context.data(), m_frame.data()) == 0;

    // Nothing of one picture outlives it; the clipboard frees the bitmap once it lets go of it.
    win::SelectObject(memory, previous);
    if (!on_clipboard) win::DeleteObject(bitmap);
    win::DeleteDC(memory);
    win::ReleaseDC(m_page, window_dc);
    return written;
}

void AnimationGraphics::pad_rows() {
    const size_t packed = static_cast<size_t>(m_width) * static_cast<size_t>(movie_bits()) / 8;
    const size_t stride = row_stride(m_width, movie_bits());
    if (stride == packed) return;
    // From the top row down, so that no row is overwritten before it has moved.
    for (size_t r = static_cast<size_t>(m_height); r-- > 1;)
        std::memmove(m_frame.data() + r * stride, m_frame.data() + r * packed, packed);
    for (size_t r = 0; r < static_cast<size_t>(m_height); ++r)
        std::memset(m_frame.data() + r * stride + packed, 0, stride - packed);
}

void AnimationGraphics::end_movie() {
    TLavidone(m_context.data());
    m_frame.clear();
    m_frame.shrink_to_fit();
}

}  // namespace sedtrace
