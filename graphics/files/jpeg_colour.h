// Decoded JPEG samples into the active buffer's pixels: grey, and Y, Cb, Cr
// through the four 256-entry colour tables, chroma replicated across.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tl {

// The colour tables: whole-number approximations of 1.402 (v - 128) (red from
// Cr), 0.34414 (v - 128) (green from Cb), 0.71414 (v - 128) (green from Cr) and
// 1.772 (v - 128) (blue from Cb).
struct JpegColourTables {
    int16_t red_cr[256], green_cb[256], green_cr[256], blue_cb[256];
};
extern const JpegColourTables kJpegColour;

// count grey samples as pixels (2 bytes: RGB 5-6-5; 3 and 4: the byte three
// times, the fourth byte of a 4-byte pixel left as it is).
using GreyRow = void (*)(uint8_t* to, const uint8_t* grey, size_t count);
GreyRow grey_row_for(int bpp);

// count pixels from one or two rows of luma that share their rows of chroma,
// whose samples each stand for `cb_step` and `cr_step` luma columns; `phase` is
// the first pixel's luma column counted from the chroma rows' start. 2-byte
// pixels are RGB 5-6-5, 3 and 4 bytes blue, green, red (a fourth byte left as it is).
struct LumaRows {
    uint8_t* to[2];  // to[1] null: one row
    const uint8_t* y[2];
};
struct ChromaRows {
    const uint8_t* cb;
    const uint8_t* cr;
    size_t phase;
    int cb_step, cr_step;
};
using ColourRows = void (*)(const LumaRows& luma, const ChromaRows& chroma, size_t count);
// The converters for one row and for two.
struct ColourConverter {
    ColourRows one, two;
};
ColourConverter colour_converter_for(int bpp, int cb_step, int cr_step);

}  // namespace tl
