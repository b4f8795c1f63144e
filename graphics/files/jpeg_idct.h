// The integer inverse DCT of baseline JPEG blocks: the Loeffler-Ligtenberg-
// Moschytz butterflies with 13-bit constants, columns descaled by 11 bits and
// rows by 18, level-shifted by 128 and clamped to 0..255.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tl {

// The 64 dequantised coefficients (natural order) as 8 rows of 8 samples, `stride` bytes apart.
void idct_8x8(const int16_t* coefficients, uint8_t* out, size_t stride);

// The same for a block whose AC coefficients are all 0: one sample value throughout.
void idct_dc_only(int16_t dc, uint8_t* out, size_t stride);

}  // namespace tl
