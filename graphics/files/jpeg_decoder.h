// Baseline JPEG images read from a byte source positioned at their first byte (a
// file, the I/O work buffer, caller memory or an entry of an image library).
#pragma once

#include <cstdint>

#include "graphics/files/byte_source.h"

namespace tl {

// Flags of the drawing operation (low 16 bits).
constexpr int32_t kJpegAtCursor = 2;
constexpr int32_t kJpegInMemory = 4;

// Draws the image into the active buffer: 0 done (also when nothing is drawn); 2
// no SOI; 3 a file this decoder does not take, or damaged data; 4 no memory.
int32_t show_jpeg(ByteSource& source, int32_t flags);

// Fills the 10-byte header record: the marker word 0xFFD8, width, height, the
// component count and each component's sampling byte by id. 0, or -2 without SOI
// or SOF0 before the end.
int32_t jpeg_header(ByteSource& source, uint8_t* record);

}  // namespace tl
