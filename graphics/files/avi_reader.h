// Movie files read: facts straight from the file's first bytes, and the reader
// context that the playback works with.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tl {

// Words of the reader context.
enum AviReaderWord {
    kAviWidth,
    kAviHeight,
    kAviDepth,  // of the delivered pictures
    kAviCurrent,
    kAviFirst,
    kAviLast,
    kAviStream,
    kAviGetter,
    kAviFormatLength,
    kAviFormat,  // the format record's memory block
    kAviDelay,   // ticks of 55 ms
    kAviReserved,
};

constexpr size_t kAviMainHeaderBytes = 56;
constexpr size_t kAviPaletteWindow = 4096;

// From a file's first bytes: 0 and the 56-byte main header, or -2 when they are no
// AVI file's or too few.
int32_t avi_main_header(const uint8_t* data, size_t size, uint8_t* header);
// From a file's first bytes (at most 4,096 are looked at): the number of colours of
// the first stream's format (0 above 8 bits or without colours), written as
// triplets when `triplets` is not null; -2 when the bytes are no AVI file's or the
// format lies beyond them.
int32_t avi_palette(const uint8_t* data, size_t size, uint8_t* triplets);

// Colours of a format record of `length` bytes: its count (or 2^bits) capped at
// 2^bits, 256 and the entries the record holds; 0 above 8 bits.
uint32_t format_colours(const uint8_t* format, size_t length);

// Closes a reader context (word 0 is its width, never 0).
int32_t close_reader(int32_t* context);

}  // namespace tl
