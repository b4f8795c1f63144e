// World lengths (radii) in pixels: scaled by the buffer's full width or height,
// not by the width - 1 that positions use.
#pragma once

#include <cstdint>

namespace tl {

int32_t world_length_x(double r);
int32_t world_length_y(double r);

}  // namespace tl
