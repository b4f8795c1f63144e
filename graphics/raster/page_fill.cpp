// Whole-buffer erase, fill and copy.
#include <cstring>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

// 48 bytes hold a whole number of pixels at every depth (16 at 24 bits, 12 words
// otherwise). The pattern is written once, then copied from the buffer's start in
// growing blocks that stay in the cache, which runs at the speed of the
// platform's block copy.
constexpr size_t kPattern = 48;
constexpr size_t kBlock = kPattern * 128;

void fill_with_pattern(uint8_t* bits, size_t size, const uint8_t* pattern) {
    size_t done = size < kPattern ? size : kPattern;
    std::memcpy(bits, pattern, done);
    while (done < size) {
        const size_t block = done < kBlock ? done : kBlock;
        const size_t n = size - done < block ? size - done : block;
        std::memcpy(bits + done, bits, n);
        done += n;
    }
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
        size -= size % 4;
        // At 8 bits (and for some colours at 16 and 32) every byte is the same.
        if ((color & 0xFF) * 0x01010101u == color) {
            std::memset(tl_state.bits, static_cast<int>(color & 0xFF), size);
            return 0;
        }
        for (size_t i = 0; i < kPattern; i += 4) std::memcpy(pattern + i, &color, 4);
    }
    fill_with_pattern(tl_state.bits, size, pattern);
    return 0;
}

int32_t op_copypage(int32_t source, int32_t destination) {
    const TlState& s = tl_state;
    if (static_cast<uint32_t>(source) >= kSlots || static_cast<uint32_t>(destination) >= kSlots) return 0;
    if (!s.slots[source].bits || !s.slots[destination].bits) return 0;
    if (s.slots[source].rowbytes != s.slots[destination].rowbytes ||
        s.slots[source].height != s.slots[destination].height)
        return 0;
    // Buffers of different depths with equal bytes per row are copied byte for byte.
    std::memmove(s.slots[destination].bits, s.slots[source].bits,
                 static_cast<size_t>(s.slots[source].rowbytes) * static_cast<size_t>(s.slots[source].height));
    return 0;
}

}  // namespace tl
