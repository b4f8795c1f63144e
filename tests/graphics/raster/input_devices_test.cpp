// The mouse relative to the active buffer and the key test, on the platform's
// input store as a test sets it.
#include <cstring>

#include "tests/graphics/library_fixture.h"

using tl::tl_state;

namespace {

class InputDevices : public LibraryTest {
protected:
    // A 640 x 480 buffer shown in a 320 x 240 window whose client area starts at (50, 50) on the screen.
    void SetUp() override {
        LibraryTest::SetUp();
        win::WindowInfo info;
        info.client = win::RECT{0, 0, 320, 240};
        info.screen_origin = win::POINT{50, 50};
        info.instance = 77;
        m_window = win::register_window(info);
        win::SetFocus(m_window);
        open_buffer(8, 640, 480);
    }
    void TearDown() override {
        win::DestroyWindow(m_window);
        win::BYTE none[256]{};
        win::SetKeyboardState(none);
        LibraryTest::TearDown();
    }
    win::HWND m_window = 0;
};

}  // namespace

TEST_F(InputDevices, WithoutAMouseNothingMoves) {
    EXPECT_EQ(tl::op_mouseini(), -1);
    EXPECT_EQ(tl_state.mouse_present, 0);
    win::SetCursorPos(60, 70);
    int32_t x = 0, y = 0;
    EXPECT_EQ(tl::op_mousepos(&x, &y), 0);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(tl::op_mousemov(0, 0), 0);
    win::POINT p{};
    win::GetCursorPos(&p);
    EXPECT_EQ(p.x, 60);
    EXPECT_EQ(tl::op_mouseptr(nullptr, 0, 0), 0u);
}

TEST_F(InputDevices, MousePositionsAreBufferPixels) {
    win::set_mouse_present(true);
    EXPECT_EQ(tl::op_mouseini(), 1);
    EXPECT_EQ(tl_state.mouse_instance, 77u);
    EXPECT_EQ(tl_state.mouse_cursor_w, 32);
    EXPECT_EQ(tl_state.mouse_visible, 1);
    EXPECT_EQ(tl_state.mouse_size, 16);
    struct Case {
        int sx, sy, x, y;
    } cases[] = {
        {60, 70, 20, 40},  // client (10, 20), buffer pixels twice the client's
        {50, 50, 0, 0},     {369, 289, 638, 478}, {10, 10, -1, -1},  // left of and above the window
        {370, 100, -1, -1},                                          // right of it
    };
    for (const Case& c : cases) {
        win::SetCursorPos(c.sx, c.sy);
        int32_t x = 0, y = 0;
        EXPECT_EQ(tl::op_mousepos(&x, &y), 0);
        EXPECT_EQ(x, c.x) << c.sx << "," << c.sy;
        EXPECT_EQ(y, c.y) << c.sx << "," << c.sy;
    }
    EXPECT_EQ(tl::op_mousemov(20, 40), 0);
    win::POINT p{};
    win::GetCursorPos(&p);
    EXPECT_EQ(p.x, 60);
    EXPECT_EQ(p.y, 70);
}

TEST_F(InputDevices, ConfinementAndItsRelease) {
    win::set_mouse_present(true);
    tl::op_mouseini();
    EXPECT_EQ(tl::op_mouselim(100, 200, 40, 100), 0);  // client (50, 20) to (100, 50)
    win::RECT clip{};
    win::GetClipCursor(&clip);
    EXPECT_EQ(clip.left, 100);
    EXPECT_EQ(clip.top, 70);
    EXPECT_EQ(clip.right, 150);
    EXPECT_EQ(clip.bottom, 100);
    win::SetCursorPos(0, 500);
    win::POINT p{};
    win::GetCursorPos(&p);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 99);
    EXPECT_EQ(tl::op_mouselim(10, 5, 0, 100), 0);  // frees the cursor
    win::GetClipCursor(&clip);
    EXPECT_EQ(clip.left, INT32_MIN);
    win::SetCursorPos(0, 500);
    win::GetCursorPos(&p);
    EXPECT_EQ(p.x, 0);
}

TEST_F(InputDevices, VisibilityGoesThroughTheShowCounterOncePerChange) {
    win::set_mouse_present(true);
    tl::op_mouseini();
    const int count = win::ShowCursor(win::TRUE) - 1;
    win::ShowCursor(win::FALSE);
    tl::op_mousevis(0);
    tl::op_mousevis(2);  // bit 0 clear: still hidden, no second step
    EXPECT_EQ(win::ShowCursor(win::TRUE), count);
    win::ShowCursor(win::FALSE);
    tl::op_mousevis(3);
    EXPECT_EQ(win::ShowCursor(win::TRUE), count + 1);
    win::ShowCursor(win::FALSE);
}

TEST_F(InputDevices, CursorShapesFromSixteenAndThirtyTwoBitRows) {
    win::set_mouse_present(true);
    tl::op_mouseini();
    EXPECT_EQ(tl::op_mousesiz(24), 0);
    EXPECT_EQ(tl_state.mouse_size, 16);
    uint16_t masks16[32]{};
    masks16[0] = 0x8001;   // AND row 0
    masks16[16] = 0xF000;  // XOR row 0
    masks16[31] = 0x00FF;  // XOR row 15
    const uint32_t cursor = tl::op_mouseptr(masks16, 3, 4);
    win::CursorShape shape;
    ASSERT_TRUE(win::cursor_shape(cursor, shape));
    EXPECT_EQ(shape.width, 32);
    EXPECT_EQ(shape.hot_x, 3);
    EXPECT_EQ(shape.hot_y, 4);
    ASSERT_EQ(shape.and_plane.size(), 128u);
    EXPECT_EQ(shape.and_plane[0], 0x80);
    EXPECT_EQ(shape.and_plane[1], 0x01);
    EXPECT_EQ(shape.and_plane[2], 0xFF);       // beyond the 16 given columns: transparent
    EXPECT_EQ(shape.and_plane[4], 0x00);       // row 1
    EXPECT_EQ(shape.and_plane[16 * 4], 0xFF);  // below the 16 given rows
    EXPECT_EQ(shape.xor_plane[0], 0xF0);
    EXPECT_EQ(shape.xor_plane[15 * 4 + 1], 0xFF);
    EXPECT_EQ(shape.xor_plane[16 * 4], 0x00);

    EXPECT_EQ(tl::op_mousesiz(32), 0);
    uint32_t masks32[64]{};
    masks32[0] = 0x80000001u;
    masks32[63] = 0x12345678u;
    const uint32_t big = tl::op_mouseptr(masks32, 0, 0);
    ASSERT_TRUE(win::cursor_shape(big, shape));
    EXPECT_EQ(shape.and_plane[0], 0x80);
    EXPECT_EQ(shape.and_plane[3], 0x01);
    EXPECT_EQ(shape.xor_plane[31 * 4], 0x12);
    EXPECT_EQ(shape.xor_plane[31 * 4 + 3], 0x78);
    EXPECT_EQ(tl::op_mousecur(big), 0);
    EXPECT_EQ(win::GetCursor(), big);
    win::DestroyCursor(cursor);
    win::DestroyCursor(big);
}

TEST_F(InputDevices, KeysByScanCode) {
    struct Case {
        const char* what;
        int down;  // virtual key, or 0 for none
        int32_t code;
        int32_t result;
    } cases[] = {
        {"nothing down", 0, 1, 0},
        {"Escape is scan code 1", win::VK_ESCAPE, 1, 1},
        {"A is 0x1E", 'A', 0x1E, 1},
        {"another key than the one asked", 'A', 0x30, 0},
        {"any key", 'A', 0, 1},
        {"any key: the left button is not looked at", win::VK_LBUTTON, 0, 0},
        {"any key: nor the right button", win::VK_RBUTTON, 0, 0},
        {"any key: the middle button is", win::VK_MBUTTON, 0, 1},
        {"any key: nothing down", 0, 0, 0},
        {"a scan code with no key", 'A', 0x55, 0},
    };
    for (const Case& c : cases) {
        win::BYTE keys[256]{};
        if (c.down) keys[c.down] = 0x80;
        win::SetKeyboardState(keys);
        EXPECT_EQ(tl::op_kbtest(c.code), c.result) << c.what;
    }
}
