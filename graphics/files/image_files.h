// The still-image decoders, entered with a byte source positioned at the start
// of the image (a file, the I/O work buffer, caller memory or an entry of an
// image library), and the flags of their drawing operations.
#pragma once

#include <cstdint>

#include "graphics/files/byte_source.h"

namespace tl {

// Flags of the drawing operations (low 16 bits).
constexpr int32_t kImageKeepPalette = 1;
constexpr int32_t kImageAtCursor = 2;
constexpr int32_t kImageInMemory = 4;
constexpr int32_t kImageNoReduce = 8;

// BMP: draws into the active buffer; the 54-byte header (0, or -2 when short or
// not "BM"); the colour table's colours (count, -2).
int32_t show_bmp(ByteSource& source, int32_t flags);
int32_t bmp_header(ByteSource& source, uint8_t* header);
int32_t bmp_palette(ByteSource& source, uint8_t* triplets);

// PCX: draws into the active buffer; the 128-byte header (0, -2); the palette
// (16 or 256 colours, 0 for true colour, -2).
int32_t show_pcx(ByteSource& source, int32_t flags);
int32_t pcx_header(ByteSource& source, uint8_t* header);
int32_t pcx_palette(ByteSource& source, uint8_t* triplets);

// Pixel runs: draws every run the source holds, rows of `width` pixels from the
// graphics cursor upward.
enum class RunFormat { standard, packed };
void show_pixel_runs(ByteSource& source, int32_t width, RunFormat format);

// JPEG (baseline, one scan): draws into the active buffer at 16, 24 or 32 bits
// (0; 2 no SOI; 3 a file the decoder does not take, or damaged; 4 no memory);
// the 10-byte header record (0, or -2 without SOI or SOF0 before the end).
int32_t show_jpeg(ByteSource& source, int32_t flags);
int32_t jpeg_header(ByteSource& source, uint8_t* record);

// The 256 colours of a file (red, green, blue triples, 768 bytes) into an 8-bit
// buffer: its colours first reduced to 236 from entry 10 (unless `reduce` is
// false), then entries 10 to 245 set.
void set_file_colours_8bit(uint8_t* triplets, bool reduce);

}  // namespace tl
