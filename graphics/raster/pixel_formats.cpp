// Direct-colour pixels converted between the 15-bit (5-5-5), 16-bit (5-6-5) and
// 24-bit (blue, green, red bytes) formats.
#include <cstring>

#include "graphics/api/operations.h"
#include "graphics/raster/caller_images.h"
#include "graphics/raster/conversions.h"

namespace tl {
namespace {

int bytes_of(int32_t bits) { return bits == 24 ? 3 : bits == 15 || bits == 16 ? 2 : 0; }

struct Rgb {
    uint8_t red, green, blue;
};

uint16_t word_at(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// 15 or 16 bits to 8-bit channels: each field truncated, v x 255 / (2^b - 1).
Rgb widen(uint16_t v, int32_t bits) {
    const int green_bits = bits == 16 ? 6 : 5;
    return {static_cast<uint8_t>(widen_truncated((v >> (5 + green_bits)) & 31, 5)),
            static_cast<uint8_t>(widen_truncated((v >> 5) & ((1 << green_bits) - 1), green_bits)),
            static_cast<uint8_t>(widen_truncated(v & 31, 5))};
}

uint16_t narrow(const uint8_t* bgr, int32_t bits) {
    const unsigned red = bgr[2], green = bgr[1], blue = bgr[0];
    if (bits == 16) return static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3);
    return static_cast<uint16_t>((red >> 3) << 10 | (green >> 3) << 5 | blue >> 3);
}

}  // namespace

int32_t op_transdcb(const uint8_t* source, uint8_t* destination, int32_t from, int32_t to, int32_t count) {
    const int in = bytes_of(from), out = bytes_of(to);
    if (in == 0 || out == 0 || source == nullptr || destination == nullptr) return 0;
    const Extent e = extent_of(count, 1, 3);
    if (e != Extent::fits) return e == Extent::too_large ? kTooLarge : 0;
    const size_t n = static_cast<size_t>(count);
    if (from == to) {
        if (source != destination) std::memmove(destination, source, n * in);
        return 0;
    }
    for (size_t k = 0; k < n; ++k) {
        const uint8_t* p = source + k * in;
        uint8_t* q = destination + k * out;
        if (out == 3) {
            const Rgb c = widen(word_at(p), from);
            q[0] = c.blue, q[1] = c.green, q[2] = c.red;
            continue;
        }
        uint16_t v;
        if (in == 3) {
            v = narrow(p, to);
        } else {
            const uint16_t w = word_at(p);
            // 15 to 16: red and green up a bit, green's new low bit 0; 16 to 15: that bit dropped.
            v = to == 16 ? static_cast<uint16_t>((w & 0x7FE0) << 1 | (w & 0x1F))
                         : static_cast<uint16_t>(((w >> 1) & 0x7FE0) | (w & 0x1F));
        }
        std::memcpy(q, &v, 2);
    }
    return 0;
}

}  // namespace tl
