// The current colour and conversions between colour values and RGB by the
// active depth.
#include "graphics/api/operations.h"
#include "graphics/raster/conversions.h"
#include "graphics/raster/palette_forms.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

void set_index_colour(int32_t index) {
    tl_state.color_raw = static_cast<uint8_t>(index);
    tl_state.color_index = tl_state.index_map[tl_state.color_raw];
    // Replicated so that fills write whole words.
    tl_state.color = tl_state.color_index * 0x01010101u;
}

uint32_t direct_rgb(int32_t red, int32_t green, int32_t blue) {
    return (uint32_t{tl_state.alpha} << 24) | (uint32_t(red & 0xFF) << 16) | (uint32_t(green & 0xFF) << 8) |
           uint32_t(blue & 0xFF);
}

}  // namespace

int32_t op_colors() { return display_depth(); }

int32_t op_setcolor(int32_t value) {
    const int32_t depth = tl_state.depth;
    if (depth >= 24)
        tl_state.color = static_cast<uint32_t>(value);
    else if (depth == 16)
        tl_state.color = (static_cast<uint32_t>(value) & 0xFFFF) * 0x00010001u;
    else
        set_index_colour(value & 0xFF);
    return 0;
}

int32_t op_setcolorrgb(int32_t red, int32_t green, int32_t blue) {
    const int32_t depth = tl_state.depth;
    if (depth >= 24)
        tl_state.color = direct_rgb(red, green, blue);
    else if (depth == 16)
        tl_state.color = rgb565(red, green, blue) * 0x00010001u;
    else
        set_index_colour(nearest_entry(red & 0xFF, green & 0xFF, blue & 0xFF));
    return 0;
}

int32_t op_getcolor() {
    const int32_t depth = tl_state.depth;
    if (depth >= 24) return static_cast<int32_t>(tl_state.color);
    if (depth == 16) return static_cast<int32_t>(tl_state.color & 0xFFFF);
    return tl_state.color_raw;
}

int32_t op_defcolor(int32_t index, int32_t value) {
    tl_state.index_map[index & 0xFF] = static_cast<uint8_t>(value);
    return 0;
}

int32_t op_getindex(int32_t index) { return tl_state.index_map[index & 0xFF]; }

int32_t op_maprgb(int32_t red, int32_t green, int32_t blue) {
    const int32_t depth = tl_state.depth;
    if (depth >= 24) return static_cast<int32_t>(direct_rgb(red, green, blue));
    if (depth == 16) return rgb565(red, green, blue);
    return nearest_entry(red, green, blue);
}

int32_t op_unmaprgb(int32_t value, int32_t* red, int32_t* green, int32_t* blue) {
    const int32_t depth = tl_state.depth;
    const uint32_t v = static_cast<uint32_t>(value);
    if (depth >= 24) {
        *red = (v >> 16) & 0xFF;
        *green = (v >> 8) & 0xFF;
        *blue = v & 0xFF;
    } else if (depth == 16) {
        *red = widen_rounded((v >> 11) & 0x1F, 5);
        *green = widen_rounded((v >> 5) & 0x3F, 6);
        *blue = widen_rounded(v & 0x1F, 5);
    }
    return 0;
}

}  // namespace tl
