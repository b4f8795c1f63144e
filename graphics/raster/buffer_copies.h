// Copies of rectangles between virtual buffers. (x, y) names where the source's
// lower-left pixel (xmin, ymax) lands; the destination's depth sets the pixel size
// of both buffers. Rows and columns that fall outside either buffer are left out.
#pragma once

#include <cstdint>

namespace tl {

enum class CopyRule {
    Plain,              // every pixel
    TransparentColour,  // all but the pixels of one colour
    TransparentFlags,   // all but the pixels whose colour index is flagged transparent
    TransparentZero,    // all but the pixels of value zero
};

void copy_between_buffers(CopyRule rule, int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax, int32_t x, int32_t y,
                          int32_t source, int32_t destination, uint32_t colour = 0);

// The masked copies use AVX-512 (level 2) or AVX2 (1) where the processor has
// them, else portable vector code (0). Tests choose a lower level; the level is
// capped at what the processor has. Returns the previous level.
int use_kernels(int level);

}  // namespace tl
