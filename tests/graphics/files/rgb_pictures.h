// Reference pictures of the image-file tests (what djpeg or ffmpeg decode) and
// their comparison with what the library drew into the active buffer.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "graphics/raster/tl_state.h"

namespace rgb_pictures {

// A picture of top row first, packed rows of `channels` bytes a pixel (1 grey, 3 RGB).
struct Picture {
    int width = 0, height = 0, channels = 3;
    std::vector<uint8_t> pixels;
    const uint8_t* at(int x, int y) const { return pixels.data() + (size_t(y) * width + x) * channels; }
};

// The active buffer's pixel at (x, y) as red, green, blue (5-6-5 fields shifted up).
inline std::array<int, 3> buffer_rgb(int x, int y) {
    const tl::TlState& s = tl::tl_state;
    const uint8_t* p = s.bits + s.rowbytes * (s.maxy - y) + x * (s.depth / 8);
    if (s.depth == 16) {
        const int v = p[0] | p[1] << 8;
        return {(v >> 11) << 3, ((v >> 5) & 63) << 2, (v & 31) << 3};
    }
    return {p[2], p[1], p[0]};
}

// Largest difference of any channel between the buffer's picture at (x0, y0) and
// the reference. At 16 bits a channel differs by the least change of the
// reference's value that gives the buffer's 5 or 6 bits.
inline int largest_difference(const Picture& ref, int x0 = 0, int y0 = 0) {
    int worst = 0;
    for (int y = 0; y < ref.height; ++y)
        for (int x = 0; x < ref.width; ++x) {
            const auto got = buffer_rgb(x0 + x, y0 + y);
            const uint8_t* s = ref.at(x, y);
            for (int c = 0; c < 3; ++c) {
                const int want = s[ref.channels == 1 ? 0 : c];
                int d = 0;
                if (tl::tl_state.depth != 16) {
                    d = std::abs(got[c] - want);
                } else {
                    const int mask = c == 1 ? 0xFC : 0xF8;
                    while (d < 256 && (std::clamp(want - d, 0, 255) & mask) != got[c] &&
                           (std::clamp(want + d, 0, 255) & mask) != got[c])
                        ++d;
                }
                worst = std::max(worst, d);
            }
        }
    return worst;
}

}  // namespace rgb_pictures
