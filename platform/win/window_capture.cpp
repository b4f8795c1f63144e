#include "platform/win/window_capture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/win/device_context.h"
#include "platform/win/dib_section.h"
#include "platform/win/display.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/window_objects.h"

namespace win {
namespace {

// A DIB section described by a header with masks or a colour table.
HBITMAP make_bitmap(int width, int height, int bits, const DWORD* masks, const std::vector<RGBQUAD>& colours) {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD table[256];
    } info{};
    info.header = BITMAPINFOHEADER{40, width, height, 1, static_cast<WORD>(bits), BI_RGB, 0, 0, 0, 0, 0};
    if (masks) {
        info.header.biCompression = BI_BITFIELDS;
        std::memcpy(info.table, masks, 3 * sizeof(DWORD));
    } else if (bits <= 8) {
        std::copy_n(colours.begin(), std::min<size_t>(colours.size(), size_t{1} << bits), info.table);
    }
    return CreateDIBSection(0, &info, DIB_RGB_COLORS, nullptr, 0, 0);
}

std::vector<RGBQUAD> palette_colours(const gdi::DeviceContext& dc) {
    std::vector<RGBQUAD> colours;
    if (auto* palette = gdi::get<gdi::Palette>(dc.palette))
        for (const PALETTEENTRY& e : palette->entries) colours.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
    return colours;
}

// Writes rows of 0x00RRGGBB pixels into a bitmap in its pixel form.
class PixelWriter {
public:
    explicit PixelWriter(gdi::Bitmap& b) : m_b(b) {
        const int bpp = b.bits_per_pixel;
        if (bpp == 32 && b.masks[0] == 0xFF0000 && b.masks[1] == 0xFF00 && b.masks[2] == 0xFF)
            m_form = Form::kBgrx;
        else if (bpp == 24)
            m_form = Form::kBgr;
        else if (bpp == 16 || bpp == 32)
            m_form = Form::kMasked;
        for (int c = 0; c < 3; ++c) m_fields[c] = Field(b.masks[c]);
    }

    // count pixels from source to the row's pixels x, x + 1, ...
    void put(uint8_t* row, int x, const uint32_t* source, int count) {
        switch (m_form) {
            case Form::kBgrx: {
                auto* out = reinterpret_cast<uint32_t*>(row) + x;
                for (int i = 0; i < count; ++i) out[i] = source[i] & 0xFFFFFF;
                return;
            }
            case Form::kBgr:
                for (int i = 0; i < count; ++i) {
                    uint8_t* p = row + 3 * static_cast<size_t>(x + i);
                    p[0] = static_cast<uint8_t>(source[i]), p[1] = static_cast<uint8_t>(source[i] >> 8);
                    p[2] = static_cast<uint8_t>(source[i] >> 16);
                }
                return;
            case Form::kMasked: {
                const size_t bytes = static_cast<size_t>(m_b.bits_per_pixel / 8);
                for (int i = 0; i < count; ++i) {
                    const uint32_t c = source[i];
                    const uint32_t v =
                        m_fields[0].pack(c >> 16 & 0xFF) | m_fields[1].pack(c >> 8 & 0xFF) | m_fields[2].pack(c & 0xFF);
                    std::memcpy(row + static_cast<size_t>(x + i) * bytes, &v, bytes);
                }
                return;
            }
            case Form::kIndexed:
                for (int i = 0; i < count; ++i) put_index(row, x + i, nearest(source[i] & 0xFFFFFF));
                return;
        }
    }

private:
    enum class Form { kBgrx, kBgr, kMasked, kIndexed };

    // An 8-bit channel value in the field of a mask.
    struct Field {
        Field() = default;
        explicit Field(DWORD mask) : mask(mask) {
            if (mask == 0) return;
            shift = __builtin_ctz(mask);
            width = __builtin_popcount(mask >> shift);
        }
        uint32_t pack(uint32_t value) const {
            if (mask == 0) return 0;
            return (width >= 8 ? value << (width - 8) : value >> (8 - width)) << shift & mask;
        }
        DWORD mask = 0;
        int shift = 0, width = 0;
    };

    void put_index(uint8_t* row, int x, uint32_t index) {
        const int bpp = m_b.bits_per_pixel;
        const int per_byte = 8 / bpp;
        const int shift = (per_byte - 1 - x % per_byte) * bpp;
        uint8_t& byte = row[x / per_byte];
        byte = static_cast<uint8_t>((byte & ~(((1 << bpp) - 1) << shift)) | index << shift);
    }

    // The entry of the colour table nearest to the colour (charts hold few colours, so they are kept).
    uint32_t nearest(uint32_t colour) {
        auto known = m_nearest.find(colour);
        if (known != m_nearest.end()) return known->second;
        uint32_t best = 0;
        int64_t best_distance = INT64_MAX;
        const size_t entries = std::min(m_b.colors.size(), size_t{1} << m_b.bits_per_pixel);
        for (size_t i = 0; i < entries; ++i) {
            const RGBQUAD& q = m_b.colors[i];
            const int64_t dr = int64_t{q.rgbRed} - (colour >> 16 & 0xFF),
                          dg = int64_t{q.rgbGreen} - (colour >> 8 & 0xFF), db = int64_t{q.rgbBlue} - (colour & 0xFF);
            const int64_t distance = dr * dr + dg * dg + db * db;
            if (distance < best_distance) best_distance = distance, best = static_cast<uint32_t>(i);
        }
        return m_nearest[colour] = best;
    }

    gdi::Bitmap& m_b;
    Form m_form = Form::kIndexed;
    Field m_fields[3];
    std::unordered_map<uint32_t, uint32_t> m_nearest;
};

}  // namespace

BOOL set_window_rendering(HWND id, WindowRendering rendering) {
    auto* window = handles().get<Window>(id);
    if (!window) return FALSE;
    window->rendering = std::move(rendering);
    return TRUE;
}

HDC GetWindowDC(HWND window) { return GetDC(window); }

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    auto* dc = gdi::get<gdi::DeviceContext>(hdc);
    if (!dc || width < 1 || height < 1) return 0;
    if (dc->kind == gdi::DcKind::Memory) {
        const gdi::Bitmap* selected = gdi::get<gdi::Bitmap>(dc->bitmap);
        if (!selected) return 0;
        const bool masked = selected->bits_per_pixel == 16 || selected->bits_per_pixel == 32;
        return make_bitmap(width, height, selected->bits_per_pixel, masked ? selected->masks : nullptr,
                           selected->colors);
    }
    static constexpr DWORD k565[3] = {0xF800, 0x07E0, 0x001F};
    const int bits = display_mode().bits;
    if (bits == 16) return make_bitmap(width, height, 16, k565, {});
    if (bits == 15) return make_bitmap(width, height, 16, nullptr, {});
    return make_bitmap(width, height, bits, nullptr, palette_colours(*dc));
}

BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int x_src, int y_src, DWORD rop) {
    auto* dc = gdi::get<gdi::DeviceContext>(hdc);
    auto* from = gdi::get<gdi::DeviceContext>(source);
    if (rop != SRCCOPY || !dc || !from || dc->kind != gdi::DcKind::Memory || from->kind != gdi::DcKind::Window)
        return FALSE;
    auto* bitmap = gdi::get<gdi::Bitmap>(dc->bitmap);
    auto* window = handles().get<Window>(from->window);
    if (!bitmap || bitmap->stock || !bitmap->pixels || !window) return FALSE;

    // Kept from one copy to the next: pictures come one after another at the same size.
    thread_local std::vector<uint32_t> rendered;
    int source_width = 0, source_height = 0;
    const uint32_t* pixels = nullptr;
    if (window->rendering) {
        window->rendering(rendered, source_width, source_height);
        if (source_width < 0 || source_height < 0 ||
            rendered.size() < static_cast<size_t>(source_width) * static_cast<size_t>(source_height))
            return FALSE;
        pixels = rendered.data();
    } else {
        pixels = window_picture(*window, source_width, source_height);
    }

    // The part of the rectangle inside both pictures.
    const int64_t u0 = std::max({int64_t{0}, -int64_t{x_src}, -int64_t{x}});
    const int64_t u1 = std::min({int64_t{width}, int64_t{source_width} - x_src, int64_t{bitmap->width} - x});
    PixelWriter writer(*bitmap);
    for (int64_t v = 0; v < height && u0 < u1; ++v) {
        const int64_t sy = int64_t{y_src} + v, dy = int64_t{y} + v;
        if (sy < 0 || sy >= source_height || dy < 0 || dy >= bitmap->height) continue;
        const int64_t stored_row = bitmap->top_down ? dy : bitmap->height - 1 - dy;
        uint8_t* row = bitmap->pixels.get() + static_cast<size_t>(stored_row) * static_cast<size_t>(bitmap->stride);
        const uint32_t* source_row = pixels + static_cast<size_t>(sy) * static_cast<size_t>(source_width);
        writer.put(row, static_cast<int>(x + u0), source_row + x_src + u0, static_cast<int>(u1 - u0));
    }
    return TRUE;
}

}  // namespace win
