// Whole-buffer erase, fill and copy.
#include <cstring>

#include "api/operations.h"
#include "raster/tl_state.h"

namespace tl {
namespace {

// 48 bytes hold a whole number of pixels at every depth (16 at 24 bits, 12 words
// otherwise), so the fill writes one fixed pattern in large stores.
constexpr size_t kPattern = 48;

void fill_with_pattern(uint8_t* bits, size_t size, const uint8_t* pattern) {
  uint8_t* p = bits;
  size_t left = size;
  while (left >= kPattern) {
    std::memcpy(p, pattern, kPattern);
    p += kPattern;
    left -= kPattern;
  }
  std::memcpy(p, pattern, left);
}

}  // namespace

int32_t op_erase() {
  if (tl_state.active >= 0) std::memset(tl_state.bits, 0, static_cast<size_t>(tl_state.size));
  return 0;
}

int32_t op_fillpage() {
  if (tl_state.active < 0) return 0;
  alignas(16) uint8_t pattern[kPattern];
  const uint32_t color = tl_state.color;
  size_t size = static_cast<size_t>(tl_state.size);
  if (tl_state.depth == 24) {
    // Blue, green, red: the colour's bytes from the low end, size / 3 pixels.
    const uint8_t pixel[3] = {uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16)};
    for (size_t i = 0; i < kPattern; ++i) pattern[i] = pixel[i % 3];
    size -= size % 3;
  } else {
    for (size_t i = 0; i < kPattern; i += 4) std::memcpy(pattern + i, &color, 4);
    size -= size % 4;
  }
  fill_with_pattern(tl_state.bits, size, pattern);
  return 0;
}

int32_t op_copypage(int32_t source, int32_t destination) {
  const TlState& s = tl_state;
  if (static_cast<uint32_t>(source) >= kSlots || static_cast<uint32_t>(destination) >= kSlots) return 0;
  if (!s.slot_bits[source] || !s.slot_bits[destination]) return 0;
  if (s.slot_rowbytes[source] != s.slot_rowbytes[destination] || s.slot_height[source] != s.slot_height[destination])
    return 0;
  // Buffers of different depths with equal bytes per row are copied byte for byte.
  std::memmove(s.slot_bits[destination], s.slot_bits[source],
               static_cast<size_t>(s.slot_rowbytes[source]) * static_cast<size_t>(s.slot_height[source]));
  return 0;
}

}  // namespace tl
