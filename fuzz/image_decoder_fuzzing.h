// What the image-decoder fuzz targets share: the library started once, and a
// small buffer at each depth to decode into, opened in turn.
#pragma once

#include <cstdint>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"

namespace image_fuzzing {

// Calls draw() once with each buffer (8, 16, 24 and 32 bits, 37 x 23) active;
// the placements and flags are the target's.
template <typename Draw>
void at_every_depth(Draw draw) {
    static int32_t slots[4] = {-1, -1, -1, -1};
    static bool started = false;
    if (!started) {
        tl::op_vbinit();
        const int32_t depths[4] = {8, 16, 24, 32};
        for (int i = 0; i < 4; ++i) {
            tl::op_vbdepth(depths[i]);
            slots[i] = tl::op_vballoc(37, 23);
        }
        started = true;
    }
    for (int32_t slot : slots) {
        if (tl::op_vbopen(slot) != 0) continue;
        draw();
        tl::op_vbclose();
    }
}

}  // namespace image_fuzzing
