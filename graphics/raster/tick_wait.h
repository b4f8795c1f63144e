// Busy waits on the platform's millisecond tick count (no message processing).
#pragma once

#include <cstdint>

namespace tl {

void busy_wait_ms(uint32_t ms);

}  // namespace tl
