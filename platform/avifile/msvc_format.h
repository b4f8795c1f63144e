// Shared facts of the MS Video 1 bit stream.
//
// A picture is coded in 4x4 blocks, block rows from the bottom of the picture
// up, each row left to right.  Only whole blocks are coded: the bottom h % 4
// rows (DIB rows 0 .. h%4-1) and the right w % 4 columns stay uncoded.  Each
// block starts with a little-endian word; bit i of a flag word is pixel
// (i % 4, i / 4) of the block counted from its bottom-left corner.
//   high byte 0x84..0x87      skip ((high - 0x84) << 8 | low) blocks
//   16-bit stream:
//     word < 0x8000            flags, then colours a, b; a with bit 15 set
//                              means 8 colours: a pair per 2x2 quadrant
//     otherwise                the word is the block's one colour
//   8-bit stream:
//     high byte < 0x80         flags, then bytes a, b
//     high byte >= 0x90        flags, then 8 bytes: a pair per quadrant
//     otherwise                the low byte is the block's one colour
// A flag bit of 1 selects the first colour of its pair.  Quadrants in colour
// order: bottom-left, bottom-right, top-left, top-right.
#pragma once

#include <cstdint>

namespace avi::msvc {

constexpr int kBlock = 4;

// Bottom row of block row k in DIB rows (row 0 = bottom of the picture).
constexpr int block_row_base(int height, int k) { return height % 4 + 4 * k; }

constexpr bool is_skip(uint8_t high) { return (high & 0xFC) == 0x84; }

// Index of the colour pair of pixel (x, y) of a block in an 8-colour block.
constexpr int quadrant_of(int x, int y) { return (y & 2) + ((x & 2) >> 1); }

}  // namespace avi::msvc
