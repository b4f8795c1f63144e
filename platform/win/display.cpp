#include "platform/win/display.h"

#include <cstring>

namespace win {
namespace {

struct DisplayState {
    DisplayMode offered;  // the one mode the display offers
    DisplayMode current;
    DisplayMode registry;
};

DisplayState& state() {
    static DisplayState display;
    return display;
}

bool matches(const DEVMODEA& wanted, const DisplayMode& mode) {
    if ((wanted.dmFields & DM_BITSPERPEL) && wanted.dmBitsPerPel != static_cast<DWORD>(mode.bits)) return false;
    if ((wanted.dmFields & DM_PELSWIDTH) && wanted.dmPelsWidth != static_cast<DWORD>(mode.width)) return false;
    if ((wanted.dmFields & DM_PELSHEIGHT) && wanted.dmPelsHeight != static_cast<DWORD>(mode.height)) return false;
    return true;
}

}  // namespace

void set_display_mode(const DisplayMode& mode) { state() = DisplayState{mode, mode, mode}; }

DisplayMode display_mode() { return state().current; }

LONG ChangeDisplaySettingsA(const DEVMODEA* mode, DWORD flags) {
    DisplayState& display = state();
    if (!mode) {
        display.current = display.registry;
        return DISP_CHANGE_SUCCESSFUL;
    }
    if (!matches(*mode, display.offered)) return DISP_CHANGE_BADMODE;
    if (flags & CDS_TEST) return DISP_CHANGE_SUCCESSFUL;
    display.current = display.offered;
    if (flags & CDS_UPDATEREGISTRY) display.registry = display.offered;
    return DISP_CHANGE_SUCCESSFUL;
}

BOOL EnumDisplaySettingsA(const char*, DWORD mode_number, DEVMODEA* mode) {
    if (!mode || mode_number != 0) return FALSE;
    WORD size = mode->dmSize;
    std::memset(mode, 0, sizeof(DEVMODEA));
    mode->dmSize = size;
    const DisplayMode& offered = state().offered;
    mode->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    mode->dmBitsPerPel = static_cast<DWORD>(offered.bits);
    mode->dmPelsWidth = static_cast<DWORD>(offered.width);
    mode->dmPelsHeight = static_cast<DWORD>(offered.height);
    return TRUE;
}

}  // namespace win
