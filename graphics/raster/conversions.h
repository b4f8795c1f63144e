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

// The two rules that widen a 5- or 6-bit colour field to 8 bits; both take the
// top value (31, 63) to 255. Rounded, v x 255 / (2^bits - 1) to nearest (no ties
// arise): palette colours, blending and the colour effects. Truncated: the
// pixel-format conversion.
constexpr int widen_rounded(int v, int bits) {
    const int top = (1 << bits) - 1;
    return (v * 255 + top / 2) / top;
}
constexpr int widen_truncated(int v, int bits) { return v * 255 / ((1 << bits) - 1); }

inline uint16_t rgb565(int red, int green, int blue) {
    return static_cast<uint16_t>(((red & 0xF8) << 8) | (((green & 0xFF) >> 2) << 5) | ((blue & 0xFF) >> 3));
}

}  // namespace tl
