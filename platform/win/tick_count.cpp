#include "platform/win/tick_count.h"

#include <time.h>

namespace win {
namespace {

std::function<DWORD()>& source() {
    static std::function<DWORD()> tick_source;
    return tick_source;
}

}  // namespace

DWORD GetTickCount() {
    if (source()) return source()();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned long long ms = static_cast<unsigned long long>(now.tv_sec) * 1000ull +
                            static_cast<unsigned long long>(now.tv_nsec) / 1000000ull;
    return static_cast<DWORD>(ms);
}

void set_tick_source(std::function<DWORD()> tick_source) { source() = std::move(tick_source); }

}  // namespace win
