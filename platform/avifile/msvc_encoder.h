// MS Video 1 encoder.  Every picture is coded whole (a key frame: no skip
// codes), exactly wherever a 2x2 quadrant holds at most two colours, and ends
// with two zero bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/avifile/avifil32.h"

namespace avi::msvc {

// `pixels`: RGB555 values, rows bottom first, `stride` pixels apart.
void encode_rgb555(const uint16_t* pixels, size_t stride, int width, int height, std::vector<uint8_t>& out);

// `pixels`: palette indexes, rows bottom first, `stride` bytes apart; the
// palette (`colours` entries) chooses the pair for quadrants of 3 or 4 colours.
void encode_indexed(const uint8_t* pixels, size_t stride, int width, int height, const RgbQuad* palette,
                    unsigned colours, std::vector<uint8_t>& out);

}  // namespace avi::msvc
