#include "platform/win/dib_section.h"

#include <algorithm>
#include <cstring>

#include "platform/win/gdi_objects.h"
#include "platform/win/global_memory.h"

namespace win {

HBITMAP CreateDIBSection(HDC hdc, const void* bitmap_info, UINT usage, void** bits, HANDLE section, DWORD) {
    if (bits) *bits = nullptr;
    if (!bitmap_info || section != 0 || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)) return 0;
    const auto* raw = static_cast<const uint8_t*>(bitmap_info);
    BITMAPINFOHEADER header;
    std::memcpy(&header, raw, sizeof header);
    if (header.biSize != 40 && header.biSize != 108 && header.biSize != 124) return 0;
    const int bpp = header.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return 0;
    if (header.biPlanes != 1 || header.biWidth <= 0 || header.biHeight == 0 || header.biHeight == INT32_MIN) return 0;
    const bool bitfields = header.biCompression == BI_BITFIELDS;
    if (header.biCompression != BI_RGB && !(bitfields && (bpp == 16 || bpp == 32))) return 0;

    const uint64_t stride = (static_cast<uint64_t>(header.biWidth) * bpp + 31) / 32 * 4;
    const uint64_t rows = header.biHeight < 0 ? -static_cast<int64_t>(header.biHeight) : header.biHeight;
    if (stride * rows > kMaxGlobalBlock) return 0;

    auto bitmap = std::make_unique<gdi::Bitmap>();
    bitmap->header = header;
    bitmap->width = header.biWidth;
    bitmap->height = static_cast<int>(rows);
    bitmap->top_down = header.biHeight < 0;
    bitmap->bits_per_pixel = bpp;
    bitmap->stride = static_cast<int>(stride);
    bitmap->pixel_bytes = static_cast<size_t>(stride * rows);

    size_t table_offset = header.biSize;
    if (bitfields) {
        // Masks lie right after a 40-byte header, or inside the larger headers at the same place.
        std::memcpy(bitmap->masks, raw + 40, sizeof bitmap->masks);
        if (header.biSize == 40) table_offset += sizeof bitmap->masks;
    } else if (bpp == 16) {
        bitmap->masks[0] = 0x7C00, bitmap->masks[1] = 0x03E0, bitmap->masks[2] = 0x001F;
    } else if (bpp == 24 || bpp == 32) {
        bitmap->masks[0] = 0xFF0000, bitmap->masks[1] = 0xFF00, bitmap->masks[2] = 0xFF;
    }
    if (bpp <= 8) {
        const uint32_t full = 1u << bpp;
        const uint32_t count = header.biClrUsed != 0 ? std::min(header.biClrUsed, full) : full;
        bitmap->colors.assign(full, RGBQUAD{0, 0, 0, 0});
        if (usage == DIB_RGB_COLORS) {
            std::memcpy(bitmap->colors.data(), raw + table_offset, count * sizeof(RGBQUAD));
        } else {
            std::vector<PALETTEENTRY> entries;
            auto* dc = gdi::get<gdi::DeviceContext>(hdc);
            if (auto* palette = dc ? gdi::get<gdi::Palette>(dc->palette) : nullptr) entries = palette->entries;
            for (uint32_t i = 0; i < count; ++i) {
                uint16_t index;
                std::memcpy(&index, raw + table_offset + 2 * i, sizeof index);
                if (index < entries.size())
                    bitmap->colors[i] = RGBQUAD{entries[index].peBlue, entries[index].peGreen, entries[index].peRed, 0};
            }
        }
    }

    bitmap->pixels.reset(new (std::nothrow) uint8_t[std::max<size_t>(bitmap->pixel_bytes, 1)]());
    if (!bitmap->pixels) return 0;
    void* pixels = bitmap->pixels.get();
    HBITMAP id = handles().add(HandleType::Bitmap, std::move(bitmap));
    if (bits) *bits = pixels;
    return id;
}

int GetObjectA(HGDIOBJ object, int size, void* out) {
    if (auto* bitmap = gdi::get<gdi::Bitmap>(object)) {
        if (!out || size < static_cast<int>(sizeof(BITMAP))) return 0;
        BITMAP bm{0,
                  bitmap->width,
                  bitmap->height,
                  bitmap->stride,
                  1,
                  static_cast<WORD>(bitmap->bits_per_pixel),
                  bitmap->stock ? nullptr : bitmap->pixels.get()};
        if (size < static_cast<int>(sizeof(DIBSECTION)) || bitmap->stock) {
            std::memcpy(out, &bm, sizeof bm);
            return sizeof bm;
        }
        DIBSECTION ds{};
        ds.dsBm = bm;
        ds.dsBmih = bitmap->header;
        std::memcpy(ds.dsBitfields, bitmap->masks, sizeof ds.dsBitfields);
        std::memcpy(out, &ds, sizeof ds);
        return sizeof ds;
    }
    if (auto* palette = gdi::get<gdi::Palette>(object)) {
        if (!out || size < 2) return 0;
        WORD count = static_cast<WORD>(palette->entries.size());
        std::memcpy(out, &count, sizeof count);
        return sizeof count;
    }
    return 0;
}

UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors) {
    auto* dc = gdi::get<gdi::DeviceContext>(hdc);
    auto* bitmap = dc ? gdi::get<gdi::Bitmap>(dc->bitmap) : nullptr;
    if (!bitmap || !colors) return 0;
    UINT copied = 0;
    for (; copied < count && start + copied < bitmap->colors.size(); ++copied)
        colors[copied] = bitmap->colors[start + copied];
    return copied;
}

}  // namespace win
