// The line core: solid and XOR lines from the graphics cursor, clipped as a whole,
// shared by the line operations and the polygon outlines.
#pragma once

#include <cstdint>

namespace tl {

enum class LineMode { set, exclusive_or };

// A line from the graphics cursor to (x, y); the cursor ends at (x, y).
void line_to(int32_t x, int32_t y, LineMode mode);

}  // namespace tl
