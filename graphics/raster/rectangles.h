// Rectangle fills shared by the rectangle, box and ellipse operations.
#pragma once

#include "graphics/raster/pixel_surface.h"

namespace tl {

// Fills (or exclusive-ors) the rectangle with the current fill colour; only the
// part inside the buffer is written.
void fill_rect(const Surface& s, ClipBox r, bool exclusive_or);

}  // namespace tl
