// What the still-image decoders share once a row is decoded: where the picture
// lands in the active buffer (cut at all four edges), and the conversion of a
// decoded row into the buffer's pixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/raster/pixel_surface.h"

namespace tl {

// The visible part of a width x height picture whose top-left corner is at
// (left, top): picture columns first_column.. and rows first_row.. (from the
// picture's top), landing at buffer column x and row y.
struct Placement {
    int32_t first_column, columns, x;
    int32_t first_row, rows, y;
};
// False when nothing of the picture lies in the buffer.
bool place_picture(const Surface& s, int64_t left, int64_t top, int64_t width, int64_t height, Placement& p);

// Palette indexes into the buffer's pixels: copied at 8 bits, deeper looked up in
// the palette's pixel form as it is when the converter is made.
class IndexPixels {
public:
    explicit IndexPixels(int bpp);
    void operator()(uint8_t* to, const uint8_t* indexes, size_t count) const;

private:
    int m_bpp;
    uint32_t m_pixel[256];
    // Byte k of every pixel word, for look-ups many pixels a step.
    alignas(64) uint8_t m_planes[4][256];
};

// Blue, green, red triples into pixels of bpp 2, 3 or 4 bytes: RGB 5-6-5 (the top
// bits), copied, or copied with each pixel's fourth byte left as it is.
void bgr_pixels(int bpp, uint8_t* to, const uint8_t* bgr, size_t count);
// Red, green and blue planes, plane_bytes apart, into pixels of bpp 2, 3 or 4
// bytes: RGB 5-6-5, blue, green, red, or blue, green, red, 0.
void plane_pixels(int bpp, uint8_t* to, const uint8_t* red, size_t plane_bytes, size_t count);

// A row of 2-, 3- or 4-byte pixels as blue, green, red triples, for writing: 5-
// and 6-bit fields widened as c x 255 / 31 and c x 255 / 63, a fourth byte dropped.
void pixels_bgr(int bpp, const uint8_t* pixels, size_t count, uint8_t* bgr);

}  // namespace tl
