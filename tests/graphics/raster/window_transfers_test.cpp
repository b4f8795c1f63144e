// The active buffer to a window: 1:1 and stretched, by depth, into a window the
// program registers (its DC given to the library, or as the presentation target).
#include <cstring>
#include <vector>

#include "tests/graphics/library_fixture.h"

using tl::tl_state;

namespace {

constexpr uint32_t kUntouched = 0;

class WindowTransfers : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        win::WindowInfo info;
        info.client = win::RECT{0, 0, 40, 30};
        // The program's side: it copies the picture it is handed to show it.
        info.repaint = [this](const win::WindowPicture& p) {
            ++m_repaints;
            m_changed = p.changed;
            m_width = p.width;
            m_picture.assign(p.pixels, p.pixels + static_cast<size_t>(p.width) * p.height);
        };
        m_window = win::register_window(info);
    }
    void TearDown() override {
        win::set_presentation_window(0);
        if (m_dc) win::ReleaseDC(m_window, m_dc);
        win::DestroyWindow(m_window);
        LibraryTest::TearDown();
    }
    void use_window_dc() {
        m_dc = win::GetDC(m_window);
        tl::op_setdc(m_dc);
    }
    uint32_t shown(int x, int y) const {
        return m_picture.empty() ? kUntouched : m_picture[static_cast<size_t>(y) * m_width + x];
    }
    void put(int32_t x, int32_t y, uint32_t v) {
        const int bytes = tl_state.depth / 8;
        std::memcpy(tl_state.bits + tl_state.rowbytes * (tl_state.height - 1 - y) + x * bytes, &v, bytes);
    }
    // Pixel (x, y) of the buffer as 0x00RRGGBB, by depth, for a pattern of distinct colours.
    static uint32_t colour_at(int x, int y) { return (uint32_t(40 * x) << 16) | (uint32_t(30 * y) << 8) | 0x80; }

    win::HWND m_window = 0;
    win::HDC m_dc = 0;
    int m_repaints = 0;
    win::RECT m_changed{};
    int m_width = 0;
    std::vector<uint32_t> m_picture;
};

}  // namespace

TEST_F(WindowTransfers, PasteIsOneToOneWithTheLowerLeftAtTheGivenPoint) {
    use_window_dc();
    open_buffer(32, 8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) put(x, y, colour_at(x, y));
    // Columns 2..5 and rows 1..3 with the bottom row (3) landing on window row 10.
    EXPECT_EQ(tl::op_vbpaste(2, 5, 1, 3, 5, 10), 0);
    EXPECT_EQ(m_repaints, 1);
    EXPECT_EQ(m_changed.left, 5);
    EXPECT_EQ(m_changed.top, 8);
    EXPECT_EQ(m_changed.right, 9);
    EXPECT_EQ(m_changed.bottom, 11);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 5 && x <= 8 && y >= 8 && y <= 10;
            ASSERT_EQ(shown(x, y), inside ? colour_at(x - 3, y - 7) : kUntouched) << x << "," << y;
        }
}

TEST_F(WindowTransfers, EveryDepthShowsItsColours) {
    use_window_dc();
    struct Case {
        int32_t depth;
        uint32_t pixel, shown;
    } cases[] = {
        {8, 249, 0xFF0000},  // a palette index: the default palette's red
        {16, 0xF81F, 0xFF00FF},
        {24, 0x123456, 0x123456},
        {32, 0xAB123456, 0x123456},
    };
    win::DeleteObject(tl::op_defpal());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " bits");
        const int32_t slot = open_buffer(c.depth, 4, 2);
        put(1, 1, c.pixel);
        tl::op_vbpaste(0, 3, 0, 1, 0, 1);
        EXPECT_EQ(shown(1, 1), c.shown);
        tl::op_vbclose();
        tl::op_vbfree(slot);
    }
}

TEST_F(WindowTransfers, ScaleStretchesOntoTheWindowRectangle) {
    use_window_dc();
    open_buffer(32, 4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) put(x, y, colour_at(x, y));
    // The whole buffer twice as wide and twice as high at (10, 4).
    EXPECT_EQ(tl::op_vbscale(0, 3, 0, 1, 10, 17, 4, 7), 0);
    for (int y = 4; y <= 7; ++y)
        for (int x = 10; x <= 17; ++x) ASSERT_EQ(shown(x, y), colour_at((x - 10) / 2, (y - 4) / 2)) << x << "," << y;
    EXPECT_EQ(shown(9, 4), kUntouched);
    EXPECT_EQ(shown(10, 8), kUntouched);
    // Shrunk: columns and rows are dropped (colour on colour).
    m_picture.clear();
    tl::op_vbscale(0, 3, 0, 1, 0, 1, 0, 0);
    EXPECT_EQ(shown(0, 0), colour_at(0, 0));
    EXPECT_EQ(shown(1, 0), colour_at(2, 0));
}

TEST_F(WindowTransfers, WithoutAWindowDcThePresentationTargetShowsIt) {
    open_buffer(24, 4, 2);
    put(0, 0, 0x010203);
    EXPECT_EQ(tl::op_vbpaste(0, 3, 0, 1, 0, 1), 0);  // no target: nothing shown, nothing fails
    EXPECT_EQ(m_repaints, 0);
    win::set_presentation_window(m_window);
    EXPECT_EQ(tl::op_vbpaste(0, 3, 0, 1, 0, 1), 0);
    EXPECT_EQ(m_repaints, 1);
    EXPECT_EQ(shown(0, 0), 0x010203u);
}

TEST_F(WindowTransfers, RectanglesPastTheWindowOrTheBufferAreCut) {
    use_window_dc();
    open_buffer(32, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) put(x, y, colour_at(x, y));
    tl::op_vbpaste(0, 3, 0, 3, 38, 1);  // two columns and two rows lie outside the window
    EXPECT_EQ(shown(38, 0), colour_at(0, 2));
    EXPECT_EQ(shown(39, 1), colour_at(1, 3));
    tl::op_vbpaste(-2, 1, 0, 0, 0, 20);  // two columns left of the buffer: the window keeps its pixels
    EXPECT_EQ(shown(0, 20), kUntouched);
    EXPECT_EQ(shown(2, 20), colour_at(0, 0));
    tl::op_vbscale(0, 3, 0, 3, -100000, 100000, -5, 40);
    EXPECT_EQ(tl::op_vbscale(0, INT32_MAX, 0, 3, 0, 10, 0, 10), 0);
}
