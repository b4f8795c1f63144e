// Bitmap fonts of the fonts add-on, loaded from an image in memory (the form
// a font file has), for the tests and the fuzz target of the font loader.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tl {

// As _TLFload@4 with the file's bytes in memory: the handle (1..256) of the
// font, now current, or 0 when the image is short or no slot is free.
int32_t load_bitmap_font(const uint8_t* image, size_t size);

}  // namespace tl
