#include <gtest/gtest.h>

#include "platform/win/winplat.h"

using namespace win;

TEST(Display, ConfiguredModeIsReportedAndOffered) {
    HDC screen = GetDC(0);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);  // the default
    for (int bits : {8, 15, 16, 24}) {
        set_display_mode(DisplayMode{800, 600, bits});
        EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), bits);
        EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 800);
    }
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    ASSERT_EQ(EnumDisplaySettingsA(nullptr, 0, &mode), TRUE);
    EXPECT_EQ(mode.dmSize, 124);
    EXPECT_EQ(mode.dmBitsPerPel, 24u);
    EXPECT_EQ(mode.dmPelsWidth, 800u);
    EXPECT_EQ(EnumDisplaySettingsA(nullptr, 1, &mode), FALSE);

    DEVMODEA wanted{};
    wanted.dmSize = sizeof wanted;
    wanted.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    wanted.dmBitsPerPel = 24, wanted.dmPelsWidth = 800, wanted.dmPelsHeight = 600;
    EXPECT_EQ(ChangeDisplaySettingsA(&wanted, CDS_TEST), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(ChangeDisplaySettingsA(&wanted, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    wanted.dmPelsWidth = 1600;
    EXPECT_EQ(ChangeDisplaySettingsA(&wanted, 0), DISP_CHANGE_BADMODE);
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(display_mode().width, 800);
    set_display_mode(DisplayMode{});
    ReleaseDC(0, screen);
}

TEST(Version, IsOfTheNtFamily) {
    DWORD version = GetVersion();
    EXPECT_EQ(version & 0x80000000u, 0u);
    EXPECT_GE(version & 0xFF, 4u);
}

TEST(TickCount, ReplaceableAndMonotonic) {
    DWORD fake = 110;
    set_tick_source([&] { return fake; });
    EXPECT_EQ(GetTickCount(), 110u);
    fake = 0xFFFFFFFF;
    EXPECT_EQ(GetTickCount(), 0xFFFFFFFFu);
    set_tick_source(nullptr);
    DWORD a = GetTickCount();
    DWORD b = GetTickCount();
    EXPECT_LE(b - a, 1000u);  // the system clock again, moving forward
}

TEST(Keyboard, StateIsFedAndReadBack) {
    BYTE keys[256]{};
    keys[0x1B] = 0x80;
    keys[0x41] = 0x01;  // toggled, not down
    ASSERT_EQ(SetKeyboardState(keys), TRUE);
    EXPECT_NE(GetAsyncKeyState(0x1B) & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState(0x41), 0);
    set_key_down(0x41, true);
    BYTE read[256]{};
    ASSERT_EQ(GetKeyboardState(read), TRUE);
    EXPECT_EQ(read[0x41], 0x81);
    set_key_down(0x41, false);
    EXPECT_EQ(GetAsyncKeyState(0x41), 0);
    EXPECT_EQ(GetAsyncKeyState(300), 0);
    BYTE none[256]{};
    SetKeyboardState(none);
}

TEST(Windows, FocusClientRectAndScreenPositions) {
    HWND window = register_window(WindowInfo{{0, 0, 320, 200}, {40, 30}, 99, {}});
    EXPECT_EQ(SetFocus(window), 0u);
    EXPECT_EQ(GetFocus(), window);
    RECT rect{};
    ASSERT_EQ(GetClientRect(window, &rect), TRUE);
    EXPECT_EQ(rect.right, 320);
    EXPECT_EQ(rect.bottom, 200);
    POINT p{5, 6};
    ClientToScreen(window, &p);
    EXPECT_EQ(p.x, 45);
    EXPECT_EQ(p.y, 36);
    ScreenToClient(window, &p);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(GetWindowLongA(window, GWL_HINSTANCE), 99);
    SetCursorPos(-3, 7);
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, -3);
    EXPECT_EQ(cursor.y, 7);
    EXPECT_EQ(SetFocus(4242), 0u);  // not a window: focus unchanged
    EXPECT_EQ(GetFocus(), window);
    EXPECT_EQ(DestroyWindow(window), TRUE);
    EXPECT_EQ(GetFocus(), 0u);
    EXPECT_EQ(GetClientRect(window, &rect), FALSE);
}
