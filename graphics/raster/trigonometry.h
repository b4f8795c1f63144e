// Cosine and sine of angles in tenths of a degree, from the two 901-entry
// tables (a quarter turn): 16.16 fixed point and double.
#pragma once

#include <cstdint>

namespace tl {

struct FixedCosSin {
    int32_t cos, sin;
};
struct CosSin {
    double cos, sin;
};

// Any angle: reduced to 0..3600 and folded into the first quadrant.
FixedCosSin fixed_cos_sin(int32_t angle);
CosSin cos_sin(int32_t angle);

// a x b in 16.16 with the product in 64 bits, rounded half up.
inline int32_t fixed_multiply(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>((static_cast<int64_t>(a) * b + 0x8000) >> 16));
}

}  // namespace tl
