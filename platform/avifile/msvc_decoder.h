// MS Video 1 decoder: applies one coded picture to the previous one (skipped
// blocks keep it; uncoded edge rows and columns are never written).
#pragma once

#include <cstddef>
#include <cstdint>

namespace avi::msvc {

struct DecodeStats {
    uint32_t skipped_blocks = 0;
};

// `picture`: rows bottom first, `row_bytes` apart; 16-bit pixels are RGB555
// (bit 15 clear), 8-bit pixels palette indexes.  false when the data ends
// before the last block.
bool decode_rgb555(const uint8_t* data, size_t size, uint8_t* picture, size_t row_bytes, int width, int height,
                   DecodeStats* stats = nullptr);
bool decode_indexed(const uint8_t* data, size_t size, uint8_t* picture, size_t row_bytes, int width, int height,
                    DecodeStats* stats = nullptr);

}  // namespace avi::msvc
