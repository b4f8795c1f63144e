// Display-mode changes and tests, each after a 200 ms pause for the display.
#include "graphics/api/operations.h"
#include "graphics/raster/tick_wait.h"
#include "platform/win/display.h"

namespace tl {
namespace {

constexpr uint32_t kModePause = 200;

win::DEVMODEA mode_record() {
    win::DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    return mode;
}

}  // namespace

int32_t op_modeset(int32_t width, int32_t height, int32_t bits, int32_t full_screen) {
    if (bits == 0) {
        // Back to the mode kept in the registry.
        const int32_t result = win::ChangeDisplaySettingsA(nullptr, 0);
        busy_wait_ms(kModePause);
        return result;
    }
    win::DEVMODEA mode = mode_record();
    mode.dmBitsPerPel = static_cast<win::DWORD>(bits);
    mode.dmPelsWidth = static_cast<win::DWORD>(width);
    mode.dmPelsHeight = static_cast<win::DWORD>(height);
    mode.dmFields = win::DM_BITSPERPEL | win::DM_PELSWIDTH | win::DM_PELSHEIGHT;
    busy_wait_ms(kModePause);
    const win::DWORD flags = full_screen != 0 ? win::CDS_FULLSCREEN : 0;
    int32_t result = win::ChangeDisplaySettingsA(&mode, flags);
    if (result != 0) result = win::ChangeDisplaySettingsA(&mode, flags | win::CDS_UPDATEREGISTRY);
    return result;
}

int32_t op_modetest(int32_t width, int32_t height, int32_t bits) {
    busy_wait_ms(kModePause);
    win::DEVMODEA mode = mode_record();
    for (win::DWORD number = 0; win::EnumDisplaySettingsA(nullptr, number, &mode); ++number) {
        if (mode.dmPelsWidth == static_cast<win::DWORD>(width) &&
            mode.dmPelsHeight == static_cast<win::DWORD>(height) && mode.dmBitsPerPel == static_cast<win::DWORD>(bits))
            return win::ChangeDisplaySettingsA(&mode, win::CDS_TEST);
        mode = mode_record();
    }
    return -1;
}

}  // namespace tl
