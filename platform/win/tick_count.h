// Millisecond tick count: monotonic, wrapping at 2^32 like the platform's, and
// replaceable so that tests can drive time.
#pragma once

#include <functional>

#include "platform/win/win_types.h"

namespace win {

DWORD GetTickCount();

// An empty source restores the system clock.
void set_tick_source(std::function<DWORD()> source);

}  // namespace win
