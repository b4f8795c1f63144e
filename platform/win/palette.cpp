#include "platform/win/palette.h"

#include <algorithm>

#include "platform/win/display.h"
#include "platform/win/gdi_objects.h"

namespace win {
namespace {

std::vector<PALETTEENTRY> system_palette() {
    const auto& fixed = static_colours();
    if (display_mode().bits > 4) {
        std::vector<PALETTEENTRY> entries(256, PALETTEENTRY{0, 0, 0, 0});
        std::copy(fixed.begin(), fixed.begin() + 10, entries.begin());
        std::copy(fixed.begin() + 10, fixed.end(), entries.begin() + 246);
        return entries;
    }
    // A 16-colour display: the eight dark colours, then grey and the eight bright ones.
    return {{0, 0, 0, 0},       {128, 0, 0, 0},   {0, 128, 0, 0},   {128, 128, 0, 0},
            {0, 0, 128, 0},     {128, 0, 128, 0}, {0, 128, 128, 0}, {192, 192, 192, 0},
            {128, 128, 128, 0}, {255, 0, 0, 0},   {0, 255, 0, 0},   {255, 255, 0, 0},
            {0, 0, 255, 0},     {255, 0, 255, 0}, {0, 255, 255, 0}, {255, 255, 255, 0}};
}

}  // namespace

const std::vector<PALETTEENTRY>& static_colours() {
    static const std::vector<PALETTEENTRY> colours = {
        {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
        {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {164, 200, 240, 0},
        {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
        {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0}};
    return colours;
}

HPALETTE CreatePalette(const LOGPALETTE* logpalette) {
    if (!logpalette || logpalette->palVersion != 0x300 || logpalette->palNumEntries == 0) return 0;
    auto palette = std::make_unique<gdi::Palette>();
    UINT count = std::min<UINT>(logpalette->palNumEntries, 256);
    palette->entries.assign(logpalette->palPalEntry, logpalette->palPalEntry + count);
    return handles().add(HandleType::Palette, std::move(palette));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL) {
    auto* dc = gdi::get<gdi::DeviceContext>(hdc);
    if (!dc || !gdi::get<gdi::Palette>(palette)) return 0;
    HPALETTE previous = dc->palette;
    gdi::reselect(dc->palette, palette);
    return previous;
}

UINT RealizePalette(HDC hdc) {
    auto* dc = gdi::get<gdi::DeviceContext>(hdc);
    if (!dc) return 0;
    auto* palette = gdi::get<gdi::Palette>(dc->palette);
    if (!palette) return 0;
    ++palette->realizations;
    // Only a palette display maps entries into its hardware palette.
    return display_mode().bits <= 8 ? static_cast<UINT>(palette->entries.size()) : 0;
}

BOOL AnimatePalette(HPALETTE id, UINT start, UINT count, const PALETTEENTRY* entries) {
    auto* palette = gdi::get<gdi::Palette>(id);
    if (!palette || !entries) return FALSE;
    // Only entries reserved for animation change.
    for (UINT i = 0; i < count && start + i < palette->entries.size(); ++i) {
        PALETTEENTRY& entry = palette->entries[start + i];
        if (entry.peFlags & PC_RESERVED) entry = entries[i];
    }
    return TRUE;
}

UINT GetPaletteEntries(HPALETTE id, UINT start, UINT count, PALETTEENTRY* entries) {
    auto* palette = gdi::get<gdi::Palette>(id);
    if (!palette) return 0;
    if (!entries) return static_cast<UINT>(palette->entries.size());
    UINT copied = 0;
    for (; copied < count && start + copied < palette->entries.size(); ++copied)
        entries[copied] = palette->entries[start + copied];
    return copied;
}

UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries) {
    if (!gdi::get<gdi::DeviceContext>(hdc) || display_mode().bits > 8) return 0;
    std::vector<PALETTEENTRY> system = system_palette();
    if (!entries) return static_cast<UINT>(system.size());
    UINT copied = 0;
    for (; copied < count && start + copied < system.size(); ++copied) entries[copied] = system[start + copied];
    return copied;
}

}  // namespace win
