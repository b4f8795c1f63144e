#include "platform/win/clipboard.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/win/gdi_objects.h"
#include "platform/win/global_memory.h"

namespace win {
namespace {

struct Store {
    bool open = false;
    HWND opener = 0;
    std::map<UINT, HANDLE> data;
    bool dib_from_bitmap = false;  // the CF_DIB was made from the CF_BITMAP
};

Store& store() {
    static Store s;
    return s;
}

HandleType kind_of(UINT format) {
    switch (format) {
        case CF_BITMAP: return HandleType::Bitmap;
        case CF_DIB: return HandleType::GlobalMemory;
        case CF_PALETTE: return HandleType::Palette;
        default: return HandleType::None;
    }
}

void free_data(UINT format, HANDLE data) {
    if (format == CF_DIB)
        GlobalFree(data);
    else
        gdi::delete_when_unselected(data);
}

// The data of a format, forgetting it when its owner freed it behind our back.
HANDLE live_data(UINT format) {
    Store& s = store();
    auto it = s.data.find(format);
    if (it == s.data.end()) return 0;
    if (handles().type_of(it->second) != kind_of(format)) {
        s.data.erase(it);
        return 0;
    }
    return it->second;
}

void drop(UINT format) {
    Store& s = store();
    auto it = s.data.find(format);
    if (it == s.data.end()) return;
    free_data(format, it->second);
    s.data.erase(it);
}

bool default_masks(const gdi::Bitmap& b) {
    if (b.bits_per_pixel == 16) return b.masks[0] == 0x7C00 && b.masks[1] == 0x03E0 && b.masks[2] == 0x001F;
    if (b.bits_per_pixel == 32) return b.masks[0] == 0xFF0000 && b.masks[1] == 0xFF00 && b.masks[2] == 0xFF;
    return true;
}

// A packed DIB of the bitmap at its depth: a 40-byte header, the masks when they
// are not the depth's usual ones, the colour table at 8 bits or fewer, then the
// rows bottom first. At 8 bits or fewer without a colour table of its own the
// bitmap takes its colours from the clipboard's palette.
HGLOBAL dib_from_bitmap(const gdi::Bitmap& b) {
    const int bpp = b.bits_per_pixel;
    const bool bitfields = (bpp == 16 || bpp == 32) && !default_masks(b);
    const size_t table = bpp <= 8 ? (size_t{1} << bpp) : 0;
    const size_t head = 40 + (bitfields ? 12 : 0) + table * sizeof(RGBQUAD);
    const size_t stride = static_cast<size_t>(b.stride);
    const size_t rows = static_cast<size_t>(b.height);
    if (!b.pixels || stride * rows > b.pixel_bytes) return 0;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, head + stride * rows);
    auto* out = block ? static_cast<uint8_t*>(GlobalLock(block)) : nullptr;
    if (!out) {
        if (block) GlobalFree(block);
        return 0;
    }
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = b.width;
    h.biHeight = b.height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bpp);
    h.biCompression = bitfields ? BI_BITFIELDS : BI_RGB;
    h.biSizeImage = static_cast<DWORD>(stride * rows);
    std::memcpy(out, &h, sizeof h);
    uint8_t* at = out + sizeof h;
    if (bitfields) {
        std::memcpy(at, b.masks, sizeof b.masks);
        at += sizeof b.masks;
    }
    if (table) {
        std::vector<RGBQUAD> colours(table, RGBQUAD{0, 0, 0, 0});
        if (!b.colors.empty()) {
            std::copy_n(b.colors.begin(), std::min(table, b.colors.size()), colours.begin());
        } else if (auto* palette = gdi::get<gdi::Palette>(live_data(CF_PALETTE))) {
            for (size_t i = 0; i < std::min(table, palette->entries.size()); ++i) {
                const PALETTEENTRY& e = palette->entries[i];
                colours[i] = RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
            }
        }
        std::memcpy(at, colours.data(), table * sizeof(RGBQUAD));
        at += table * sizeof(RGBQUAD);
    }
    for (size_t y = 0; y < rows; ++y) {
        const size_t source_row = b.top_down ? rows - 1 - y : y;
        std::memcpy(at + y * stride, b.pixels.get() + source_row * stride, stride);
    }
    GlobalUnlock(block);
    return block;
}

}  // namespace

BOOL OpenClipboard(HWND window) {
    if (window != 0 && handles().type_of(window) != HandleType::Window) return FALSE;
    Store& s = store();
    if (s.open && s.opener != window) return FALSE;
    s.open = true;
    s.opener = window;
    return TRUE;
}

BOOL CloseClipboard() {
    Store& s = store();
    if (!s.open) return FALSE;
    s.open = false;
    s.opener = 0;
    return TRUE;
}

BOOL EmptyClipboard() {
    Store& s = store();
    if (!s.open) return FALSE;
    for (const auto& [format, data] : s.data)
        if (handles().type_of(data) == kind_of(format)) free_data(format, data);
    s.data.clear();
    s.dib_from_bitmap = false;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    Store& s = store();
    const HandleType kind = kind_of(format);
    if (!s.open || kind == HandleType::None || data == 0 || handles().type_of(data) != kind) return 0;
    if (live_data(format) != data) drop(format);
    s.data[format] = data;
    if (format == CF_DIB) {
        s.dib_from_bitmap = false;
    } else if (format == CF_BITMAP && s.dib_from_bitmap) {
        drop(CF_DIB);  // made from the bitmap this one replaces
        s.dib_from_bitmap = false;
    }
    return data;
}

HANDLE GetClipboardData(UINT format) {
    Store& s = store();
    if (!s.open) return 0;
    if (HANDLE data = live_data(format)) return data;
    if (format != CF_DIB) return 0;
    auto* bitmap = gdi::get<gdi::Bitmap>(live_data(CF_BITMAP));
    if (!bitmap) return 0;
    HGLOBAL dib = dib_from_bitmap(*bitmap);
    if (dib == 0) return 0;
    s.data[CF_DIB] = dib;
    s.dib_from_bitmap = true;
    return dib;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    if (live_data(format) != 0) return TRUE;
    return format == CF_DIB && live_data(CF_BITMAP) != 0 ? TRUE : FALSE;
}

}  // namespace win
