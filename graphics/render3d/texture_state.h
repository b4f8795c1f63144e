// The texture state (eight words of tl_state.texture_state) as the texture
// fills read it. Words that name memory hold ids: the table is a global memory
// block, and the current texture and each table slot hold an id of the
// library's book of texture addresses, since caller addresses do not fit a
// 32-bit word on this platform.
#pragma once

#include <cstdint>

namespace tl {

enum TextureWord : int {
    kTextureCurrent = 0,
    kTextureTableSize = 1,
    kTextureExtra = 2,
    kTextureSpan = 3,
    kTextureTable = 4,
    kTextureTransparency = 5,
    kTextureUnits = 6,
    kTextureWidth = 7,
};

struct CurrentTexture {
    const uint8_t* texels = nullptr;
    int32_t width = 0;
    int32_t span = 32;
    bool transparency = false;
    bool float_units = false;
};

// The current texture and the settings; false when there is none to draw with.
bool current_texture(CurrentTexture& t);

// The address behind an id of the book (null for 0 or an id not in it).
const uint8_t* texture_address(int32_t id);

// Frees the texture table, as the library's end does.
void release_texture_table();

}  // namespace tl
