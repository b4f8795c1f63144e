#include "graphics/raster/tick_wait.h"

#include "platform/win/tick_count.h"

namespace tl {

void busy_wait_ms(uint32_t ms) {
    const uint32_t start = win::GetTickCount();
    // Unsigned difference: correct across the counter's wrap.
    while (win::GetTickCount() - start < ms) {}
}

}  // namespace tl
