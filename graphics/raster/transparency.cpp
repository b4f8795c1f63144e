// Per-index transparency flags read by the flag-transparent buffer copy; the
// first sixteen are mirrored in a 16-bit mask.
#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"

namespace tl {

int32_t op_tcdefine(int32_t index, int32_t flag) {
    const int i = index & 0xFF;
    const uint8_t f = static_cast<uint8_t>((flag & 0xFF) | ((flag >> 8) & 0xFF));
    tl_state.transparent[i] = f;
    if (i < 16) {
        const uint16_t bit = static_cast<uint16_t>(1u << i);
        tl_state.transparent_mask = f != 0 ? tl_state.transparent_mask | bit : tl_state.transparent_mask & ~bit;
    }
    return 0;
}

int32_t op_tcmask(int32_t mask) {
    tl_state.transparent_mask = static_cast<uint16_t>(mask);
    for (int i = 0; i < 16; ++i) tl_state.transparent[i] = static_cast<uint8_t>((mask >> i) & 1);
    return 0;
}

}  // namespace tl
