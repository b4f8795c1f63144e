// Device-independent bitmaps: checking a format record, row sizes, and the
// reduction of direct-colour rows to RGB555.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/avifile/avifil32.h"

namespace avi {

// Largest picture handled: keeps every frame buffer well below 2 GiB.
constexpr int32_t kMaxDimension = 32767;
constexpr int64_t kMaxPixels = int64_t(1) << 26;

struct DibFormat {
    int32_t width = 0;
    int32_t height = 0;     // rows, positive
    bool top_down = false;  // an uncompressed picture stored top row first (negative height)
    int bits = 0;
    uint32_t compression = 0;
    uint32_t header_size = 0;          // the header's own size field (>= 40)
    uint32_t colours = 0;              // colour-table entries (0 above 8 bits)
    const RgbQuad* palette = nullptr;  // into the checked format bytes
    size_t row_bytes = 0;              // uncompressed row, padded to 4 bytes
    size_t image_bytes = 0;            // row_bytes * height
};

// Bytes of one row of `width` pixels at `bits`, padded to a multiple of 4.
constexpr uint64_t dib_row_bytes(uint64_t width, unsigned bits) { return (width * bits + 31) / 32 * 4; }

// Checks a format record (header and, at 8 bits or fewer, its colour table of
// clr_used entries, or 2^bits when that is 0) lying in `size` bytes.
bool parse_dib_format(const void* data, size_t size, DibFormat& out);

constexpr uint16_t rgb555(unsigned r5, unsigned g5, unsigned b5) { return uint16_t(r5 << 10 | g5 << 5 | b5); }

// 8-bit component to 5 bits, rounded to nearest.
constexpr uint8_t reduce_to_5(unsigned v) { return uint8_t((v * 31 + 127) / 255); }

// One row of a 16 (RGB555), 24 (B,G,R) or 32 (B,G,R,x) bit picture to RGB555.
void row_to_rgb555(const uint8_t* src, int bits, int width, uint16_t* dst);

}  // namespace avi
