#include <cmath>

#include "tests/graphics/library_fixture.h"

using tl::tl_state;

class Coordinates : public LibraryTest {};

TEST_F(Coordinates, GraphicsAndTextCursors) {
    EXPECT_EQ(tl::op_move(-5, 10), 0);
    EXPECT_EQ(tl::op_getxpos(), -5);
    EXPECT_EQ(tl::op_getypos(), 10);
    EXPECT_EQ(tl::op_moverel(7, -12), 0);
    EXPECT_EQ(tl::op_getxpos(), 2);
    EXPECT_EQ(tl::op_getypos(), -2);
    EXPECT_EQ(tl::op_locate(3, 9), 0);
    int32_t row = 0, column = 0;
    EXPECT_EQ(tl::op_where(&row, &column), 0);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 9);
    EXPECT_EQ(tl::op_getxpos(), 2);  // the graphics cursor is another thing
}

TEST_F(Coordinates, WorldToScreenAndBack) {
    open_buffer(8, 640, 480);
    tl::op_setworld(0.0, 1.0, 0.0, 100.0);
    struct Case {
        double x;
        int32_t column;
    } xs[] = {{0.0, 0}, {0.5, 320}, {1.0, 639}, {0.25, 160}, {2.0, 1278}, {-0.1, -63}};
    for (const Case& c : xs) EXPECT_EQ(tl::op_xscreen(c.x), c.column) << c.x;
    struct RowCase {
        double y;
        int32_t row;
    } ys[] = {{100.0, 0}, {0.0, 479}, {50.0, 240}};
    for (const RowCase& c : ys) EXPECT_EQ(tl::op_yscreen(c.y), c.row) << c.y;
    EXPECT_DOUBLE_EQ(tl::op_xworld(639), 1.0);
    EXPECT_DOUBLE_EQ(tl::op_xworld(0), 0.0);
    EXPECT_DOUBLE_EQ(tl::op_yworld(0), 100.0);
    EXPECT_DOUBLE_EQ(tl::op_yworld(479), 0.0);

    // Rounding adds 0.5 and truncates toward zero.
    tl::op_setworld(0.0, 639.0, 0.0, 479.0);
    EXPECT_EQ(tl::op_xscreen(-0.7), 0);
    EXPECT_EQ(tl::op_xscreen(-1.7), -1);
    EXPECT_EQ(tl::op_xscreen(2.5), 3);
    EXPECT_EQ(tl::op_xscreen(1e300), INT32_MIN);  // beyond 32 bits: integer indefinite

    double w[4] = {};
    tl::op_setworld(-1.0, 2.0, -3.0, 4.0);
    tl::op_getworld(&w[0], &w[1], &w[2], &w[3]);
    EXPECT_EQ(w[0], -1.0);
    EXPECT_EQ(w[3], 4.0);
}

TEST_F(Coordinates, WorldCursorMoves) {
    open_buffer(8, 640, 480);
    tl::op_setworld(0.0, 1.0, 0.0, 100.0);
    EXPECT_EQ(tl::op_movew(0.5, 100.0), 0);
    EXPECT_EQ(tl::op_getxpos(), 320);
    EXPECT_EQ(tl::op_getypos(), 0);
    EXPECT_EQ(tl::op_moverw(0.5, -100.0), 0);
    EXPECT_EQ(tl_state.world_xpos, 1.0);
    EXPECT_EQ(tl_state.world_ypos, 0.0);
    EXPECT_EQ(tl::op_getxpos(), 639);
    EXPECT_EQ(tl::op_getypos(), 479);
}

TEST_F(Coordinates, ViewToPixels) {
    EXPECT_EQ(tl::op_setview(0, 99, 0, 99, 0, 639, 0, 479), 0);
    EXPECT_EQ(tl::op_xview(50), 320);
    EXPECT_EQ(tl::op_yview(99), 475);
    EXPECT_EQ(tl::op_xview(-10), -64);  // truncates toward zero
    tl::op_setview(100, 199, 0, 9, 10, 19, 20, 39);
    EXPECT_EQ(tl::op_xview(150), 15);
    EXPECT_EQ(tl::op_yview(5), 30);
    EXPECT_EQ(tl_state.view[8], 100);
    EXPECT_EQ(tl_state.view[11], 20);
    int32_t v[8] = {};
    EXPECT_EQ(tl::op_getview(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]), 0);
    const int32_t expected[8] = {100, 199, 0, 9, 10, 19, 20, 39};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(v[i], expected[i]) << i;
    // A large view does not overflow the product.
    tl::op_setview(0, 1999999, 0, 0, 0, 1999999, 0, 0);
    EXPECT_EQ(tl::op_xview(1999999), 1999999);
}

TEST_F(Coordinates, CharacterCells) {
    tl_state.char_width = 8;
    tl_state.char_height = 12;
    EXPECT_EQ(tl::op_xconvert(3), 24);
    EXPECT_EQ(tl::op_yconvert(-2), -24);
    EXPECT_EQ(tl::op_xalpha(17), 2);
    EXPECT_EQ(tl::op_yalpha(25), 2);
    EXPECT_EQ(tl::op_xalpha(-1), static_cast<int32_t>(0xFFFFFFFFu / 8));  // unsigned division
}

TEST_F(Coordinates, ClientAreaOfTheFocusWindow) {
    open_buffer(8, 640, 480);
    const win::HWND window = win::register_window(win::WindowInfo{{0, 0, 320, 240}, {50, 50}, 0, {}});
    win::SetFocus(window);
    EXPECT_EQ(tl::op_xclient(100), 50);
    EXPECT_EQ(tl::op_yclient(479), 239);
    EXPECT_EQ(tl::op_xvb(50), 100);
    EXPECT_EQ(tl::op_yvb(120), 240);
    const win::HWND offset = win::register_window(win::WindowInfo{{4, 0, 324, 240}, {0, 0}, 0, {}});
    win::SetFocus(offset);
    EXPECT_EQ(tl::op_xvb(50), -1);
    EXPECT_EQ(tl::op_yvb(50), -1);
    EXPECT_EQ(tl::op_xclient(100), 50);  // no origin check this way
    win::DestroyWindow(offset);
    win::DestroyWindow(window);
}

TEST_F(Coordinates, ZeroDivisorsGiveZero) {
    open_buffer(8, 1, 1);  // width rounds to 4, height stays 1
    tl::op_setworld(2.0, 2.0, 3.0, 3.0);
    EXPECT_EQ(tl::op_xscreen(1.0), 0);
    EXPECT_EQ(tl::op_yscreen(1.0), 0);
    EXPECT_EQ(tl::op_yworld(0), 0.0);
    tl::op_setview(5, 4, 5, 4, 0, 9, 0, 9);  // zero extents
    EXPECT_EQ(tl::op_xview(7), 0);
    EXPECT_EQ(tl::op_yview(7), 0);
    tl_state.char_width = tl_state.char_height = 0;
    EXPECT_EQ(tl::op_xalpha(100), 0);
    EXPECT_EQ(tl::op_yalpha(100), 0);
    EXPECT_EQ(tl::op_xvb(10), 0);  // no focus window: an empty client area
    EXPECT_EQ(tl::op_yvb(10), 0);
    tl::op_vbclose();
    tl_state.width = 0;
    EXPECT_EQ(tl::op_xclient(10), 0);
}

TEST_F(Coordinates, ClipRectangleFollowsTheBuffer) {
    EXPECT_EQ(tl::op_setclip(1, 2, 3, 4), 0);  // no buffer: the current rectangle only
    int32_t c[4] = {};
    tl::op_getclip(&c[0], &c[1], &c[2], &c[3]);
    EXPECT_EQ(c[0], 1);
    EXPECT_EQ(c[3], 4);
    const int32_t a = open_buffer(8, 10, 6);  // replaced by the buffer's own: the whole buffer
    tl::op_getclip(&c[0], &c[1], &c[2], &c[3]);
    EXPECT_EQ(c[1], 11);
    EXPECT_EQ(c[3], 5);
    tl::op_setclip(2, 5, 1, 3);
    const int32_t b = open_buffer(8, 4, 4);
    EXPECT_EQ(tl_state.clip_xmax, 3);
    tl::op_vbopen(a);  // the buffer's rectangle is restored
    tl::op_getclip(&c[0], &c[1], &c[2], &c[3]);
    EXPECT_EQ(c[0], 2);
    EXPECT_EQ(c[1], 5);
    EXPECT_EQ(c[2], 1);
    EXPECT_EQ(c[3], 3);
    tl::op_setclip(-5, 100, -5, 100);  // stored as passed
    EXPECT_EQ(tl_state.slots[a].clip_xmin, -5);
    EXPECT_EQ(tl_state.slots[b].clip_ymax, 3);
}

TEST_F(Coordinates, WorldClipRectangleSwapsTheYLimits) {
    open_buffer(8, 640, 480);
    tl::op_setworld(0.0, 1.0, 0.0, 100.0);
    EXPECT_EQ(tl::op_setclipw(0.25, 0.5, 0.0, 50.0), 0);
    EXPECT_EQ(tl_state.clip_xmin, 160);
    EXPECT_EQ(tl_state.clip_xmax, 320);
    EXPECT_EQ(tl_state.clip_ymin, 240);  // yscreen(50)
    EXPECT_EQ(tl_state.clip_ymax, 479);  // yscreen(0)
}
