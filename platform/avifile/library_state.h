// Settings of the whole library that are not reached through the bound entry
// points.
#pragma once

#include <cstdint>

namespace avi {

// Size limit of movie files opened from now on (default 2 GiB).
void set_file_size_limit(uint64_t bytes);
uint64_t file_size_limit();

}  // namespace avi
