// The platform on a real X server (run under xvfb-run): keys, buttons and the
// pointer come from the server, and without a window of the program's the
// library's pictures appear in a window of the platform's own.
// The platform's headers come before Xlib's, whose macros (None, Window, ...) clash with their names.
#include <gtest/gtest.h>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"
#include "platform/win/window_objects.h"
#include "platform/win/winplat.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

class OnTheServer : public testing::Test {
protected:
    void SetUp() override {
        m_display = XOpenDisplay(nullptr);
        if (!m_display) GTEST_SKIP() << "no X server (run under xvfb-run)";
        int event, error, major, minor;
        if (!XTestQueryExtension(m_display, &event, &error, &major, &minor)) GTEST_SKIP() << "no XTEST extension";
        win::use_x_display(true);
        ASSERT_TRUE(win::x_display_available());
        tl::reset_state_to_load();
        tl::op_vbinit();
    }
    void TearDown() override {
        if (!m_display) return;
        tl::op_vbclose();
        tl::op_vbfree(-1);
        tl::op_vbfin();
        XCloseDisplay(m_display);
    }
    void key(unsigned keycode, bool down) {
        XTestFakeKeyEvent(m_display, keycode, down ? True : False, CurrentTime);
        XSync(m_display, False);
    }
    void button(unsigned number, bool down) {
        XTestFakeButtonEvent(m_display, number, down ? True : False, CurrentTime);
        XSync(m_display, False);
    }
    Display* m_display = nullptr;
};

}  // namespace

TEST_F(OnTheServer, KeysAndButtonsAreTheServersOwn) {
    constexpr unsigned kEscape = 9, kA = 38;  // X key codes: scan codes + 8
    EXPECT_EQ(tl::op_kbtest(1), 0);
    key(kEscape, true);
    EXPECT_EQ(tl::op_kbtest(1), 1);
    EXPECT_EQ(tl::op_kbtest(0), 1);
    key(kEscape, false);
    EXPECT_EQ(tl::op_kbtest(1), 0);
    EXPECT_EQ(tl::op_kbtest(0), 0);
    key(kA, true);
    EXPECT_EQ(tl::op_kbtest(0x1E), 1);
    key(kA, false);

    button(1, true);
    EXPECT_NE(win::GetAsyncKeyState(win::VK_LBUTTON) & 0x8000, 0);
    EXPECT_EQ(tl::op_kbtest(0), 0);  // the buttons are not keys
    button(1, false);
    EXPECT_EQ(win::GetAsyncKeyState(win::VK_LBUTTON) & 0x8000, 0);
    // A key the program set stays down until the server reports a change of it.
    win::set_key_down(win::VK_SPACE, true);
    EXPECT_EQ(tl::op_kbtest(0x39), 1);
    win::set_key_down(win::VK_SPACE, false);
}

TEST_F(OnTheServer, ThePointerIsTheServersOwn) {
    EXPECT_EQ(tl::op_mouseini(), 1);  // a server always has a pointer
    XTestFakeMotionEvent(m_display, -1, 123, 45, CurrentTime);
    XSync(m_display, False);
    win::POINT p{};
    ASSERT_EQ(win::GetCursorPos(&p), win::TRUE);
    EXPECT_EQ(p.x, 123);
    EXPECT_EQ(p.y, 45);
    win::SetCursorPos(200, 100);
    Window root, child;
    int x = 0, y = 0, wx, wy;
    unsigned mask;
    XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &x, &y, &wx, &wy, &mask);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 100);
}

TEST_F(OnTheServer, WithoutAWindowOfTheProgramsThePlatformShowsItsOwn) {
    tl::op_vbdepth(32);
    const int32_t slot = tl::op_vballoc(64, 48);
    ASSERT_GE(slot, 0);
    tl::op_vbopen(slot);
    tl::op_setcolor(0x00336699);
    tl::op_fillpage();
    tl::op_vbpaste(0, 63, 0, 47, 0, 47);
    const win::HWND own = win::presentation_window(64, 48);
    ASSERT_NE(own, 0u);
    EXPECT_EQ(win::GetFocus(), own);
    win::RECT client{};
    win::GetClientRect(own, &client);
    EXPECT_EQ(client.right, 64);
    const uint32_t x_window = win::handles().get<win::Window>(own)->x_window;
    ASSERT_NE(x_window, 0u);
    XImage* image = XGetImage(m_display, x_window, 10, 20, 1, 1, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(XGetPixel(image, 0, 0) & 0xFFFFFF, 0x336699u);
    XDestroyImage(image);
    win::DestroyWindow(own);
}
