// The clock in 55 ms ticks of the classic PC timer, busy waits on it, and the
// calibrated busy loop.
#include <algorithm>

#include "graphics/api/operations.h"
#include "graphics/raster/tick_wait.h"
#include "platform/win/tick_count.h"

namespace tl {
namespace {

constexpr uint32_t kTickMs = 55;
constexpr uint32_t kCallsPerPass = 50;
constexpr uint32_t kMeasuredPasses = 65535;

// An empty routine the compiler must call: it cannot see through the asm.
__attribute__((noinline)) void empty_routine() { asm volatile("" ::: "memory"); }

void run_passes(uint32_t passes) {
    for (uint32_t pass = 0; pass < passes; ++pass)
        for (uint32_t call = 0; call < kCallsPerPass; ++call) empty_routine();
}

}  // namespace

int32_t op_getclock() { return static_cast<int32_t>(win::GetTickCount() / kTickMs); }

int32_t op_waitfor(int32_t ticks) {
    if (ticks <= 0) return 0;
    // ticks x 55 in 64 bits; a wait longer than the counter's range is its whole range.
    busy_wait_ms(static_cast<uint32_t>(std::min<uint64_t>(uint64_t(ticks) * kTickMs, UINT32_MAX)));
    return 0;
}

int32_t op_stall(int32_t passes) {
    if (passes > 0) run_passes(static_cast<uint32_t>(passes));
    return 0;
}

uint32_t op_measure() {
    // Start on a tick edge.
    const uint32_t first = win::GetTickCount();
    uint32_t start = first;
    while (start == first) start = win::GetTickCount();
    run_passes(kMeasuredPasses);
    const uint32_t elapsed = win::GetTickCount() - start;
    if (elapsed == 0) return 0xFFFFFFFFu;
    // Under one whole tick the loop counts as taking one.
    const uint32_t ticks = std::max(elapsed / kTickMs, 1u);
    return kMeasuredPasses / ticks;
}

}  // namespace tl
