// Objects behind GDI handles. Shared by the platform layer's own files (device
// contexts, DIB sections, palettes, fonts, and later the clipboard and window
// transfers); callers outside platform/win use the Windows-named functions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win/handle_table.h"

namespace win::gdi {

struct GdiObject : HandleObject {
    int selections = 0;                   // device contexts that currently hold this object
    bool delete_when_unselected = false;  // deleted as soon as the last DC lets go of it
};

struct Bitmap : GdiObject {
    static constexpr HandleType kType = HandleType::Bitmap;
    BITMAPINFOHEADER header{};    // copied from the caller, size field as given
    DWORD masks[3]{};             // bit-field masks (16 and 32 bits)
    std::vector<RGBQUAD> colors;  // colour table (8 bits or fewer)
    int width = 0;
    int height = 0;  // rows, always positive
    bool top_down = false;
    int bits_per_pixel = 0;
    int stride = 0;  // bytes per row, padded to 4
    std::unique_ptr<uint8_t[]> pixels;
    size_t pixel_bytes = 0;
};

struct Palette : GdiObject {
    static constexpr HandleType kType = HandleType::Palette;
    std::vector<PALETTEENTRY> entries;
    int realizations = 0;
};

// A face of the font service (platform/win/font_service.cpp) at one size.
struct FontFace;

struct Font : GdiObject {
    static constexpr HandleType kType = HandleType::Font;
    std::shared_ptr<FontFace> face;
};

enum class DcKind { Memory, Screen, Window, Printer };

struct DeviceContext : HandleObject {
    static constexpr HandleType kType = HandleType::DeviceContext;
    DcKind kind = DcKind::Memory;
    HWND window = 0;
    HBITMAP bitmap = 0;
    HPALETTE palette = 0;
    HFONT font = 0;
    int stretch_mode = BLACKONWHITE;
};

template <typename T>
T* get(HANDLE id) {
    return handles().get<T>(id);
}

// Stock objects, made on first use and never deleted (the fonts by the font service).
HBITMAP stock_bitmap();
HPALETTE stock_palette();
HFONT stock_font(int index);

// Moves a selection from one object to another in a DC slot.
void reselect(HANDLE& slot, HANDLE object);

// Deletes a bitmap, palette or font now, or, while a DC still holds it, as soon
// as the last DC lets go of it (an owner such as the clipboard frees objects
// whose maker may not have deselected them yet).
void delete_when_unselected(HGDIOBJ object);

}  // namespace win::gdi
