// The one display: a configurable mode (size and depth, 32 bits unless set) that
// the program or a test chooses, with the display-mode calls over it.
#pragma once

#include "platform/win/win_types.h"

namespace win {

struct DisplayMode {
    int width = 1024;
    int height = 768;
    int bits = 32;  // 8, 15, 16, 24 or 32 (4 for a 16-colour display)
};

// Sets the mode the display offers, runs in and keeps in the registry.
void set_display_mode(const DisplayMode& mode);
DisplayMode display_mode();

// mode == nullptr: back to the mode kept in the registry.
LONG ChangeDisplaySettingsA(const DEVMODEA* mode, DWORD flags);
BOOL EnumDisplaySettingsA(const char* device, DWORD mode_number, DEVMODEA* mode);

}  // namespace win
