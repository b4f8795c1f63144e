// Keeping the library palette's forms in step, and the display depth they depend on.
#pragma once

#include <cstdint>

#include "platform/win/win_types.h"

namespace tl {

// Bits per pixel x planes of the screen, with 15 reported as 16.
int32_t display_depth();

// The fixed 256-colour default palette.
const win::PALETTEENTRY* default_palette();

// palette_rgbquad from every entry of the logical palette.
void rebuild_rgbquad();
// Entry i of palette_direct in the active depth's pixel form (16: RGB565; 24 and
// 32: alpha, red, green, blue in memory order).
void set_direct_entry(int i, uint8_t alpha);
// Copies the library palette into the active 8-bit buffer's own colour table,
// when it has one (buffers with palette indices have none).
void copy_palette_to_active_buffer();
// Index of the nearest logical-palette entry; ties go to the lower index.
int32_t nearest_entry(int32_t red, int32_t green, int32_t blue);

// Clamps the entry range [first, first + count) to the 256 entries.
struct EntryRange {
    int begin;
    int end;
};
EntryRange clamp_entries(int32_t first, int64_t count);

}  // namespace tl
