// Doubles to integers as the 3D code converts them.
#pragma once

#include <cmath>
#include <cstdint>

namespace tl {

// To nearest, ties to even (the processor's default mode); outside the 32-bit
// range, or NaN, the processor's "integer indefinite" 0x80000000.
inline int32_t round_to_int32(double v) {
    const double r = std::nearbyint(v);
    if (!(r > -2147483649.0 && r < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(r);
}

// To nearest in 64 bits; 0 where the value has no such integer.
inline int64_t round_to_int64(double v) {
    const double r = std::nearbyint(v);
    if (!(r > -9.2e18 && r < 9.2e18)) return 0;
    return static_cast<int64_t>(r);
}

}  // namespace tl
