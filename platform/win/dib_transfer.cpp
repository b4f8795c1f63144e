#include "platform/win/dib_transfer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win/gdi_objects.h"
#include "platform/win/printer_pages.h"
#include "platform/win/window_objects.h"

namespace win {
namespace {

// A bitmap handed to a transfer, read through its header.
struct Dib {
    int width = 0, height = 0;  // height: rows, positive
    bool top_down = false;
    int bpp = 0;
    size_t stride = 0;
    const uint8_t* bits = nullptr;  // row first_row
    int first_row = 0, rows = 0;    // the rows the bits hold, in source coordinates
    std::vector<uint32_t> colours;  // 0x00RRGGBB
    DWORD masks[3]{};
};

uint32_t channel(uint32_t value, DWORD mask) {
    if (mask == 0) return 0;
    const int shift = __builtin_ctz(mask);
    const uint32_t field = mask >> shift;
    const uint32_t v = (value & mask) >> shift;
    const int width = __builtin_popcount(field);
    return width >= 8 ? v >> (width - 8) : (v * 255 + field / 2) / field;
}

bool read_dib(HDC hdc, const void* bitmap_info, const void* bits, UINT usage, Dib& dib) {
    if (!bitmap_info || !bits) return false;
    const auto* raw = static_cast<const uint8_t*>(bitmap_info);
    BITMAPINFOHEADER h;
    std::memcpy(&h, raw, sizeof h);
    if (h.biSize < 40 || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN || h.biPlanes != 1) return false;
    dib.bpp = h.biBitCount;
    if (dib.bpp != 1 && dib.bpp != 4 && dib.bpp != 8 && dib.bpp != 16 && dib.bpp != 24 && dib.bpp != 32) return false;
    const bool bitfields = h.biCompression == BI_BITFIELDS;
    if (h.biCompression != BI_RGB && !(bitfields && (dib.bpp == 16 || dib.bpp == 32))) return false;
    dib.width = h.biWidth;
    dib.top_down = h.biHeight < 0;
    dib.height = dib.top_down ? -h.biHeight : h.biHeight;
    dib.stride = (static_cast<size_t>(dib.width) * dib.bpp + 31) / 32 * 4;
    dib.bits = static_cast<const uint8_t*>(bits);
    size_t table = h.biSize;
    if (bitfields) {
        std::memcpy(dib.masks, raw + 40, sizeof dib.masks);
        if (h.biSize == 40) table += sizeof dib.masks;
    } else if (dib.bpp == 16) {
        dib.masks[0] = 0x7C00, dib.masks[1] = 0x03E0, dib.masks[2] = 0x001F;
    } else {
        dib.masks[0] = 0xFF0000, dib.masks[1] = 0xFF00, dib.masks[2] = 0xFF;
    }
    if (dib.bpp <= 8) {
        const uint32_t full = 1u << dib.bpp;
        const uint32_t count = h.biClrUsed != 0 ? std::min(h.biClrUsed, full) : full;
        dib.colours.assign(full, 0);
        std::vector<PALETTEENTRY> entries;
        if (usage == DIB_PAL_COLORS) {
            auto* dc = gdi::get<gdi::DeviceContext>(hdc);
            if (auto* palette = dc ? gdi::get<gdi::Palette>(dc->palette) : nullptr) entries = palette->entries;
        }
        for (uint32_t i = 0; i < count; ++i) {
            if (usage == DIB_PAL_COLORS) {
                uint16_t index;
                std::memcpy(&index, raw + table + 2 * i, 2);
                if (index < entries.size())
                    dib.colours[i] = uint32_t{entries[index].peRed} << 16 | uint32_t{entries[index].peGreen} << 8 |
                                     entries[index].peBlue;
            } else {
                RGBQUAD q;
                std::memcpy(&q, raw + table + 4 * i, 4);
                dib.colours[i] = uint32_t{q.rgbRed} << 16 | uint32_t{q.rgbGreen} << 8 | q.rgbBlue;
            }
        }
    }
    dib.first_row = 0;
    dib.rows = dib.height;
    return true;
}

// Pixel (x, y) of the bitmap, y counted from its bottom row (bottom-up) or top
// row (top-down); false where the bitmap holds none.
bool fetch(const Dib& dib, int64_t x, int64_t y, uint32_t& colour) {
    if (x < 0 || x >= dib.width || y < dib.first_row || y >= dib.first_row + dib.rows || y >= dib.height) return false;
    const uint8_t* row = dib.bits + static_cast<size_t>(y - dib.first_row) * dib.stride;
    switch (dib.bpp) {
        case 1: colour = dib.colours[(row[x / 8] >> (7 - x % 8)) & 1]; return true;
        case 4: colour = dib.colours[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF]; return true;
        case 8: colour = dib.colours[row[x]]; return true;
        case 24: colour = uint32_t{row[3 * x + 2]} << 16 | uint32_t{row[3 * x + 1]} << 8 | row[3 * x]; return true;
        default: {
            uint32_t v = 0;
            std::memcpy(&v, row + x * (dib.bpp / 8), static_cast<size_t>(dib.bpp / 8));
            colour = channel(v, dib.masks[0]) << 16 | channel(v, dib.masks[1]) << 8 | channel(v, dib.masks[2]);
            return true;
        }
    }
}

// The source rectangle (sx, sy, sw, sh) as the destination sees it: column u and
// row v (from its top) of the rectangle.
struct SourceRect {
    int64_t x, y, width, height;
    bool top_down;
    int64_t source_y(int64_t v) const { return top_down ? y + v : y + height - 1 - v; }
};

// Draws the rectangle stretched over (dx, dy, dw, dh) of a window's picture.
int paint_on_window(Window& window, int64_t dx, int64_t dy, int64_t dw, int64_t dh, const SourceRect& src,
                    const Dib& dib) {
    int width = 0, height = 0;
    uint32_t* picture = window_picture(window, width, height);
    const int64_t x0 = std::max<int64_t>(0, std::min(dx, dx + dw + (dw < 0 ? 1 : -1)));
    const int64_t x1 = std::min<int64_t>(width - 1, std::max(dx, dx + dw + (dw < 0 ? 1 : -1)));
    const int64_t y0 = std::max<int64_t>(0, std::min(dy, dy + dh + (dh < 0 ? 1 : -1)));
    const int64_t y1 = std::min<int64_t>(height - 1, std::max(dy, dy + dh + (dh < 0 ? 1 : -1)));
    const int64_t aw = dw < 0 ? -dw : dw, ah = dh < 0 ? -dh : dh;
    for (int64_t y = y0; y <= y1; ++y) {
        const int64_t j = dh < 0 ? dy - y : y - dy;  // destination row within the rectangle
        const int64_t v = j * src.height / ah;
        for (int64_t x = x0; x <= x1; ++x) {
            const int64_t i = dw < 0 ? dx - x : x - dx;
            uint32_t colour;
            if (fetch(dib, src.x + i * src.width / aw, src.source_y(v), colour))
                picture[static_cast<size_t>(y) * width + x] = colour;
        }
    }
    if (x0 <= x1 && y0 <= y1)
        picture_changed(window, RECT{static_cast<LONG>(x0), static_cast<LONG>(y0), static_cast<LONG>(x1 + 1),
                                     static_cast<LONG>(y1 + 1)});
    return static_cast<int>(src.height);
}

// Draws the part of the rectangle that lies in the bitmap onto a printer's page.
int paint_on_page(HDC hdc, int64_t dx, int64_t dy, int64_t dw, int64_t dh, const SourceRect& src, const Dib& dib) {
    const int64_t u0 = std::max<int64_t>(0, -src.x), u1 = std::min<int64_t>(src.width, dib.width - src.x);
    // Rows of the rectangle that the bitmap holds.
    const int64_t low = std::max<int64_t>(src.y, std::max(dib.first_row, 0));
    const int64_t high = std::min<int64_t>(src.y + src.height, std::min(dib.first_row + dib.rows, dib.height));
    if (high <= low) return static_cast<int>(src.height);
    const int64_t v0 = src.top_down ? low - src.y : src.y + src.height - high;
    const int64_t v1 = src.top_down ? high - src.y : src.y + src.height - low;
    if (u1 <= u0 || v1 <= v0) return static_cast<int>(src.height);
    const int w = static_cast<int>(u1 - u0), h = static_cast<int>(v1 - v0);
    std::vector<uint32_t> argb(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) {
            uint32_t colour;
            if (fetch(dib, src.x + u0 + u, src.source_y(v0 + v), colour))
                argb[static_cast<size_t>(v) * w + u] = 0xFF000000u | colour;
        }
    const double scale_x = static_cast<double>(dw) / static_cast<double>(src.width);
    const double scale_y = static_cast<double>(dh) / static_cast<double>(src.height);
    if (!paint_picture_on_page(hdc, argb.data(), w, h, static_cast<double>(dx) + scale_x * static_cast<double>(u0),
                               static_cast<double>(dy) + scale_y * static_cast<double>(v0), scale_x, scale_y))
        return 0;
    return static_cast<int>(src.height);
}

int transfer(HDC hdc, int64_t dx, int64_t dy, int64_t dw, int64_t dh, const SourceRect& src, const Dib& dib) {
    if (src.width <= 0 || src.height <= 0 || dw == 0 || dh == 0) return 0;
    auto* dc = gdi::get<gdi::DeviceContext>(hdc);
    if (!dc) return 0;
    switch (dc->kind) {
        case gdi::DcKind::Window:
            if (auto* window = handles().get<Window>(dc->window))
                return paint_on_window(*window, dx, dy, dw, dh, src, dib);
            return 0;
        case gdi::DcKind::Printer: return paint_on_page(hdc, dx, dy, dw, dh, src, dib);
        default: return 0;  // memory and screen DCs take no transfers here
    }
}

}  // namespace

int SetDIBitsToDevice(HDC hdc, int x_dest, int y_dest, DWORD width, DWORD height, int x_src, int y_src, UINT start_scan,
                      UINT scan_lines, const void* bits, const void* bitmap_info, UINT usage) {
    Dib dib;
    if (!read_dib(hdc, bitmap_info, bits, usage, dib)) return 0;
    dib.first_row = static_cast<int>(std::min<UINT>(start_scan, static_cast<UINT>(dib.height)));
    dib.rows = static_cast<int>(std::min<UINT>(scan_lines, static_cast<UINT>(dib.height - dib.first_row)));
    const SourceRect src{x_src, y_src, width, height, dib.top_down};
    const int64_t w = width, h = height;
    return transfer(hdc, x_dest, y_dest, w, h, src, dib) != 0 ? dib.rows : 0;
}

int StretchDIBits(HDC hdc, int x_dest, int y_dest, int dest_width, int dest_height, int x_src, int y_src, int src_width,
                  int src_height, const void* bits, const void* bitmap_info, UINT usage, DWORD rop) {
    if (rop != SRCCOPY) return 0;
    Dib dib;
    if (!read_dib(hdc, bitmap_info, bits, usage, dib)) return 0;
    // A negative source extent mirrors like a negative destination extent.
    int64_t dw = dest_width, dh = dest_height, sx = x_src, sy = y_src, sw = src_width, sh = src_height;
    if (sw < 0) sx += sw + 1, sw = -sw, dw = -dw, x_dest = static_cast<int>(x_dest + dest_width - 1);
    if (sh < 0) sy += sh + 1, sh = -sh, dh = -dh, y_dest = static_cast<int>(y_dest + dest_height - 1);
    return transfer(hdc, x_dest, y_dest, dw, dh, SourceRect{sx, sy, sw, sh, dib.top_down}, dib);
}

}  // namespace win
