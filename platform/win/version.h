// Version of the platform, reported as a member of the NT family.
#pragma once

#include "platform/win/win_types.h"

namespace win {

// Low byte major, next byte minor, high word build; the top bit clear means NT.
DWORD GetVersion();

}  // namespace win
