// FLI and FLC animations played into the active buffer: the 128-byte header, the
// caller's 20-byte context, frames of chunks decoded line by line into palette
// indexes, and the fit of a file's 256 colours into the 236 free entries of an
// 8-bit palette.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/files/byte_source.h"

namespace tl {

// Flags of the playing operations (low 16 bits).
constexpr int32_t kFlicNoWait = 1;
constexpr int32_t kFlicAtCursor = 2;
constexpr int32_t kFlicInMemory = 4;
constexpr int32_t kFlicDirectColours = 8;
constexpr int32_t kFlicIgnoreColours = 16;

constexpr size_t kFlicHeaderSize = 128;

// The 128-byte header from the source's start into `header` (as far as there
// are bytes): 0, or -2 when it is short or its magic is neither FLI nor FLC.
int32_t flic_header(ByteSource& source, uint8_t* header);

// Opens the animation that lies in `length` bytes of the open file `fd` from
// `offset` on, for the playing operations: 0 and the context filled (positions
// count from the animation's first byte), or -2 for a bad header. The file stays
// the caller's when `owns_fd` is false; otherwise _TLflicdone@4 closes it.
int32_t flic_open_stream(int fd, bool owns_fd, uint64_t offset, uint64_t length, int32_t* context);

// Plays an opened animation into the window with the keyboard focus, one frame
// at a time stretched onto its client area, until Escape or the end of the last
// pass (repeat 0: no end; the later passes skip the first frame), then closes it.
void play_flic(int32_t* context, int32_t repeat, int32_t flags);

// Fits 256 colours (red, green, blue) into 236: the closest pair of colours in
// use is merged (the lower index into the higher) until 236 are left, and those
// are renumbered in order from 10. `map` takes each colour's new index, `fitted`
// the 236 colours.
void fit_colours(const uint8_t colours[256][3], uint8_t map[256], uint8_t fitted[236][3]);

}  // namespace tl
