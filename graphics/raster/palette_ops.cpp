// The library palette: made from the default table or the caller's colours,
// realized into the window DC, changed entry by entry, read back and searched.
#include <algorithm>
#include <cstring>

#include "graphics/api/operations.h"
#include "graphics/raster/conversions.h"
#include "graphics/raster/palette_forms.h"
#include "graphics/raster/tl_state.h"
#include "platform/win/device_context.h"
#include "platform/win/palette.h"

namespace tl {

int32_t display_depth() {
    win::HDC screen = win::GetDC(0);
    int32_t depth = win::GetDeviceCaps(screen, win::BITSPIXEL) * win::GetDeviceCaps(screen, win::PLANES);
    win::ReleaseDC(0, screen);
    return depth == 15 ? 16 : depth;
}

EntryRange clamp_entries(int32_t first, int64_t count) {
    if (count <= 0) return {0, 0};
    const int64_t begin = std::max<int64_t>(first, 0);
    const int64_t end = std::min<int64_t>(static_cast<int64_t>(first) + count, 256);
    if (begin >= end) return {0, 0};
    return {static_cast<int>(begin), static_cast<int>(end)};
}

void rebuild_rgbquad() {
    for (int i = 0; i < 256; ++i) {
        const win::PALETTEENTRY& e = tl_state.logpalette.palPalEntry[i];
        tl_state.palette_rgbquad[i] = win::RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
    }
}

void set_direct_entry(int i, uint8_t alpha) {
    const win::PALETTEENTRY& e = tl_state.logpalette.palPalEntry[i];
    if (tl_state.depth == 16) {
        set_palette_direct16(i, rgb565(e.peRed, e.peGreen, e.peBlue));
    } else if (tl_state.depth >= 24) {
        const uint8_t bytes[4] = {alpha, e.peRed, e.peGreen, e.peBlue};
        std::memcpy(&tl_state.palette_direct[i], bytes, 4);
    }
}

void copy_palette_to_active_buffer() {
    // Only buffers laid out with a 256-colour table (1,064 reserved bytes) have one.
    if (tl_state.active < 0 || tl_state.depth != 8 || tl_state.active_bmi_size < 1064) return;
    std::memcpy(tl_state.bmi + tl_state.active_header_size, tl_state.palette_rgbquad, sizeof tl_state.palette_rgbquad);
}

int32_t nearest_entry(int32_t red, int32_t green, int32_t blue) {
    int64_t best = INT64_MAX;
    int32_t best_index = 0;
    for (int i = 0; i < 256 && best != 0; ++i) {
        const win::PALETTEENTRY& e = tl_state.logpalette.palPalEntry[i];
        int64_t d = int64_t{e.peRed} - red;
        int64_t sum = d * d;
        if (sum >= best) continue;
        d = int64_t{e.peGreen} - green;
        sum += d * d;
        if (sum >= best) continue;
        d = int64_t{e.peBlue} - blue;
        sum += d * d;
        if (sum >= best) continue;
        best = sum;
        best_index = i;
    }
    return best_index;
}

namespace {

void set_library_entry(int i, const win::PALETTEENTRY& source) {
    tl_state.logpalette.palPalEntry[i] =
        win::PALETTEENTRY{source.peRed, source.peGreen, source.peBlue, win::PC_RESERVED};
}

// Reads the system palette's own entries into the logical palette, flags as reported.
void take_system_entries(int count_low, int first_high, int system_high) {
    win::HDC screen = win::GetDC(0);
    win::PALETTEENTRY* entries = tl_state.logpalette.palPalEntry;
    win::GetSystemPaletteEntries(screen, 0, count_low, entries);
    win::GetSystemPaletteEntries(screen, system_high, 256 - first_high, entries + first_high);
    win::ReleaseDC(0, screen);
}

// The fixed entries at both ends, by the display depth: the system palette's on a
// palette display, otherwise the default table's.
void set_system_colours(int32_t depth) {
    const win::PALETTEENTRY* fixed = default_palette();
    if (depth == 8) {
        take_system_entries(10, 246, 246);
    } else if (depth < 8) {
        take_system_entries(8, 248, 8);
    } else {
        for (int i = 0; i < 10; ++i) set_library_entry(i, fixed[i]);
        for (int i = 246; i < 256; ++i) set_library_entry(i, fixed[i]);
    }
}

win::HPALETTE make_platform_palette() {
    tl_state.logpalette.palVersion = 0x300;
    tl_state.logpalette.palNumEntries = 256;
    rebuild_rgbquad();
    return win::CreatePalette(&tl_state.logpalette);
}

// The palette change reaches the active buffer's forms and a palette display.
void publish_entries(EntryRange range, bool whole_table_to_buffer) {
    if (whole_table_to_buffer) copy_palette_to_active_buffer();
    if (tl_state.palette != 0)
        win::AnimatePalette(tl_state.palette, range.begin, range.end - range.begin,
                            tl_state.logpalette.palPalEntry + range.begin);
    for (int i = range.begin; i < range.end; ++i) set_direct_entry(i, tl_state.alpha);
}

}  // namespace

uint32_t op_defpal() {
    const int32_t depth = display_depth();
    const win::PALETTEENTRY* fixed = default_palette();
    set_system_colours(depth);
    const int lo = depth == 8 ? 10 : depth < 8 ? 8 : 0;
    const int hi = depth == 8 ? 246 : depth < 8 ? 248 : 256;
    for (int i = lo; i < hi; ++i) set_library_entry(i, fixed[i]);
    return make_platform_palette();
}

uint32_t op_logpal(int32_t first, int32_t count, const uint8_t* triplets) {
    set_system_colours(display_depth());
    const EntryRange given = clamp_entries(first, count);
    for (int i = given.begin; i < given.end; ++i) {
        const uint8_t* t = triplets + 3 * (static_cast<int64_t>(i) - first);
        set_library_entry(i, win::PALETTEENTRY{t[0], t[1], t[2], 0});
    }
    if (count < 236) {
        const EntryRange black = clamp_entries(wrap_add(first, std::max(count, 0)), 236 - std::max(count, 0));
        for (int i = black.begin; i < black.end; ++i) set_library_entry(i, win::PALETTEENTRY{0, 0, 0, 0});
    }
    return make_platform_palette();
}

int32_t op_realize(uint32_t palette) {
    tl_state.palette = palette;
    win::HPALETTE displaced = win::SelectPalette(tl_state.window_dc, palette, win::FALSE);
    win::RealizePalette(tl_state.window_dc);
    if (tl_state.displaced_palette == 0) tl_state.displaced_palette = displaced;
    return 0;
}

int32_t op_setdacs(int32_t first, int32_t count, const uint8_t* triplets) {
    if (tl_state.active < 0 || count == 0) return 0;
    const EntryRange range = clamp_entries(first, count);
    if (range.begin == range.end) return 0;
    for (int i = range.begin; i < range.end; ++i) {
        const uint8_t* t = triplets + 3 * (static_cast<int64_t>(i) - first);
        set_library_entry(i, win::PALETTEENTRY{t[0], t[1], t[2], 0});
        tl_state.palette_rgbquad[i] = win::RGBQUAD{t[2], t[1], t[0], 0};
    }
    publish_entries(range, true);
    return 0;
}

int32_t op_setrgb(int32_t index, int32_t red, int32_t green, int32_t blue) {
    if (tl_state.active < 0) return 0;
    const int i = index & 0xFF;
    // The flags byte and the colour table's fourth byte stay as they are.
    win::PALETTEENTRY& e = tl_state.logpalette.palPalEntry[i];
    e.peRed = static_cast<uint8_t>(red), e.peGreen = static_cast<uint8_t>(green), e.peBlue = static_cast<uint8_t>(blue);
    win::RGBQUAD& q = tl_state.palette_rgbquad[i];
    q.rgbRed = e.peRed, q.rgbGreen = e.peGreen, q.rgbBlue = e.peBlue;
    publish_entries(EntryRange{i, i + 1}, true);
    return 0;
}

int32_t op_getdacs(int32_t first, int32_t count, uint8_t* triplets) {
    const EntryRange range = clamp_entries(first, count);
    for (int i = range.begin; i < range.end; ++i) {
        uint8_t* t = triplets + 3 * (static_cast<int64_t>(i) - first);
        const win::PALETTEENTRY& e = tl_state.logpalette.palPalEntry[i];
        t[0] = e.peRed, t[1] = e.peGreen, t[2] = e.peBlue;
    }
    return 0;
}

int32_t op_getrgb(int32_t index, int32_t* red, int32_t* green, int32_t* blue) {
    const win::PALETTEENTRY& e = tl_state.logpalette.palPalEntry[index & 0xFF];
    *red = e.peRed;
    *green = e.peGreen;
    *blue = e.peBlue;
    return 0;
}

int32_t op_findrgb(int32_t red, int32_t green, int32_t blue) { return nearest_entry(red, green, blue); }

int32_t op_mapdacs(const uint8_t* source, uint8_t* destination, int32_t count) {
    for (int64_t i = 0; i < 3 * static_cast<int64_t>(count); ++i)
        destination[i] = static_cast<uint8_t>(widen_rounded(source[i] & 0x3F, 6));
    return 0;
}

}  // namespace tl
