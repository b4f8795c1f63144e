// Numeric helpers shared by the operations.
#pragma once

#include <cstdint>

namespace tl {

// Truncates toward zero; a value outside the 32-bit range (or NaN) gives the
// processor's "integer indefinite" 0x80000000 rather than undefined behaviour.
inline int32_t trunc_to_int32(long double v) {
    if (!(v > -2147483649.0L && v < 2147483648.0L)) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Wrapping 32-bit arithmetic, as the original's registers do it.
inline int32_t wrap_add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrap_sub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t wrap_mul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// 5- and 6-bit colour fields expanded to 8 bits, rounded (no ties arise).
inline int expand5(int v) { return (v * 255 + 15) / 31; }
inline int expand6(int v) { return (v * 255 + 31) / 63; }

inline uint16_t rgb565(int red, int green, int blue) {
    return static_cast<uint16_t>(((red & 0xF8) << 8) | (((green & 0xFF) >> 2) << 5) | ((blue & 0xFF) >> 3));
}

}  // namespace tl
