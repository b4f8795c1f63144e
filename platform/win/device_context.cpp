#include "platform/win/device_context.h"

#include "platform/win/display.h"
#include "platform/win/font_service.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/palette.h"
#include "platform/win/printer_pages.h"

namespace win {
namespace gdi {

HBITMAP stock_bitmap() {
    // The 1x1 monochrome bitmap every new memory DC starts with.
    static HBITMAP id = [] {
        auto bitmap = std::make_unique<Bitmap>();
        bitmap->stock = true;
        bitmap->width = bitmap->height = 1;
        bitmap->bits_per_pixel = 1;
        bitmap->stride = 4;
        bitmap->pixel_bytes = 4;
        bitmap->pixels = std::make_unique<uint8_t[]>(4);
        return handles().add(HandleType::Bitmap, std::move(bitmap));
    }();
    return id;
}

HPALETTE stock_palette() {
    static HPALETTE id = [] {
        auto palette = std::make_unique<Palette>();
        palette->stock = true;
        palette->entries = static_colours();
        return handles().add(HandleType::Palette, std::move(palette));
    }();
    return id;
}

void reselect(HANDLE& slot, HANDLE object) {
    const HANDLE previous = slot;
    const HandleType previous_type = handles().type_of(previous);
    if (auto* old = static_cast<GdiObject*>(handles().find(previous, previous_type))) {
        --old->selections;
        if (old->selections == 0 && old->delete_when_unselected && previous != object)
            handles().remove(previous, previous_type);
    }
    slot = object;
    if (auto* now = static_cast<GdiObject*>(handles().find(slot, handles().type_of(slot)))) ++now->selections;
}

void delete_when_unselected(HGDIOBJ object) {
    const HandleType type = handles().type_of(object);
    if (type != HandleType::Bitmap && type != HandleType::Palette && type != HandleType::Font) return;
    auto* gdi_object = static_cast<GdiObject*>(handles().find(object, type));
    if (gdi_object->stock) return;
    if (gdi_object->selections > 0)
        gdi_object->delete_when_unselected = true;
    else
        handles().remove(object, type);
}

}  // namespace gdi

namespace {

HDC make_dc(gdi::DcKind kind, HWND window) {
    auto dc = std::make_unique<gdi::DeviceContext>();
    dc->kind = kind;
    dc->window = window;
    HDC id = handles().add(HandleType::DeviceContext, std::move(dc));
    auto* made = gdi::get<gdi::DeviceContext>(id);
    if (kind == gdi::DcKind::Memory) gdi::reselect(made->bitmap, gdi::stock_bitmap());
    gdi::reselect(made->palette, gdi::stock_palette());
    gdi::reselect(made->font, gdi::stock_font(SYSTEM_FONT));
    return id;
}

void destroy_dc(HDC id) {
    auto* dc = gdi::get<gdi::DeviceContext>(id);
    if (dc->kind == gdi::DcKind::Printer) printer_dc_deleted(id);
    gdi::reselect(dc->bitmap, 0);
    gdi::reselect(dc->palette, 0);
    gdi::reselect(dc->font, 0);
    handles().remove(id, HandleType::DeviceContext);
}

}  // namespace

HDC CreateCompatibleDC(HDC hdc) {
    if (hdc != 0 && !gdi::get<gdi::DeviceContext>(hdc)) return 0;
    return make_dc(gdi::DcKind::Memory, 0);
}

BOOL DeleteDC(HDC hdc) {
    auto* dc = gdi::get<gdi::DeviceContext>(hdc);
    // Window and screen DCs are given back with ReleaseDC.
    if (!dc || (dc->kind != gdi::DcKind::Memory && dc->kind != gdi::DcKind::Printer)) return FALSE;
    destroy_dc(hdc);
    return TRUE;
}

HDC GetDC(HWND window) {
    if (window != 0 && handles().type_of(window) != HandleType::Window) return 0;
    return make_dc(window == 0 ? gdi::DcKind::Screen : gdi::DcKind::Window, window);
}

int ReleaseDC(HWND window, HDC hdc) {
    auto* dc = gdi::get<gdi::DeviceContext>(hdc);
    if (!dc || dc->kind == gdi::DcKind::Memory || dc->window != window) return 0;
    destroy_dc(hdc);
    return 1;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    auto* dc = gdi::get<gdi::DeviceContext>(hdc);
    if (!dc) return 0;
    switch (handles().type_of(object)) {
        case HandleType::Bitmap: {
            auto* bitmap = gdi::get<gdi::Bitmap>(object);
            // Only memory DCs hold bitmaps, and a bitmap sits in one DC at a time.
            if (dc->kind != gdi::DcKind::Memory) return 0;
            if (dc->bitmap == object) return object;
            if (bitmap->selections > 0 && !bitmap->stock) return 0;
            HBITMAP previous = dc->bitmap;
            gdi::reselect(dc->bitmap, object);
            return previous;
        }
        case HandleType::Font: {
            HFONT previous = dc->font;
            gdi::reselect(dc->font, object);
            return previous;
        }
        default: return 0;  // palettes go through SelectPalette
    }
}

HGDIOBJ GetCurrentObject(HDC hdc, int type) {
    auto* dc = gdi::get<gdi::DeviceContext>(hdc);
    if (!dc) return 0;
    switch (type) {
        case OBJ_PAL: return dc->palette;
        case OBJ_FONT: return dc->font;
        case OBJ_BITMAP: return dc->bitmap;
        default: return 0;
    }
}

BOOL DeleteObject(HGDIOBJ object) {
    HandleType type = handles().type_of(object);
    if (type != HandleType::Bitmap && type != HandleType::Palette && type != HandleType::Font) return FALSE;
    auto* gdi_object = static_cast<gdi::GdiObject*>(handles().find(object, type));
    if (gdi_object->stock) return TRUE;
    if (gdi_object->selections > 0) return FALSE;  // still selected into a DC
    handles().remove(object, type);
    return TRUE;
}

HGDIOBJ GetStockObject(int index) {
    if (index == DEFAULT_PALETTE) return gdi::stock_palette();
    return gdi::stock_font(index);
}

int GetDeviceCaps(HDC hdc, int index) {
    auto* dc = gdi::get<gdi::DeviceContext>(hdc);
    if (!dc) return 0;
    if (dc->kind == gdi::DcKind::Printer) return printer_caps(hdc, index);
    // Every other DC is compatible with the one display.
    DisplayMode mode = display_mode();
    switch (index) {
        case BITSPIXEL: return mode.bits;
        case PLANES: return 1;
        case HORZRES: return mode.width;
        case VERTRES: return mode.height;
        default: return 0;
    }
}

int SetStretchBltMode(HDC hdc, int mode) {
    auto* dc = gdi::get<gdi::DeviceContext>(hdc);
    if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
    int previous = dc->stretch_mode;
    dc->stretch_mode = mode;
    return previous;
}

int GetStretchBltMode(HDC hdc) {
    auto* dc = gdi::get<gdi::DeviceContext>(hdc);
    return dc ? dc->stretch_mode : 0;
}

BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics) {
    auto* dc = gdi::get<gdi::DeviceContext>(hdc);
    if (!dc || !metrics) return FALSE;
    return font_metrics(dc->font, metrics);
}

}  // namespace win
