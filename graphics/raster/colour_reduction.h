// Reducing the palette indexes an 8-bit picture uses to a given number of
// palette entries: the buffer operation and the image readers that fit a
// picture's colours into part of the palette.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tl {

// Rows of palette indexes: `rows` rows of `width` bytes, the next row
// `row_step` bytes after the last.
struct IndexRows {
    uint8_t* first;
    ptrdiff_t row_step;
    int32_t width, rows;
};

// Merges the closest pairs of the colours the pixels use (by the squared
// distance of their palette triples, red first) until at most `colours` remain,
// numbers the remaining ones from `offset` up in the order of their old indexes,
// moves their triples there in `palette` (256 triples; the entries below offset
// and above offset + colours become black) and rewrites the pixels. The offset is
// taken into 0..255 and the count into 1..256 - offset, so that every index
// stays within the palette. Returns the number of colours the pixels use after.
int32_t reduce_colours(const IndexRows& pixels, uint8_t* palette, int32_t colours, int32_t offset);

}  // namespace tl
