// Saving to and restoring from the hidden page, transfers, and scrolling a band
// of the active buffer end-off and circularly.
#include "tests/graphics/drawing_kit.h"

using drawing::exactly_changed;
using drawing::Picture;
using drawing::rect;
using drawing::snapshot;
using tl::tl_state;

namespace {

constexpr int kWidth = 16, kHeight = 12;

class PageBlocks : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        tl::op_vbdepth(8);
        m_hidden = tl::op_vballoc(kWidth, kHeight);
        m_visual = open_buffer(8, kWidth, kHeight);
        tl::op_setpage(m_visual);
        tl::op_sethpage(m_hidden);
        // Every pixel of the visual page a value of its own.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                tl::op_setcolor(value(x, y));
                tl::op_putpixel(x, y);
            }
    }
    static int value(int x, int y) { return (x + kWidth * y) & 0xFF; }
    uint8_t hidden_pixel(int x, int y) const {
        const tl::BufferSlot& s = tl_state.slots[m_hidden];
        return s.bits[s.rowbytes * (s.height - 1 - y) + x];
    }
    int32_t m_visual = -1, m_hidden = -1;
};

}  // namespace

TEST_F(PageBlocks, SaveAndRestoreThroughTheHiddenPage) {
    EXPECT_EQ(tl::op_save(2, 5, 3, 7), 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(hidden_pixel(x, y), x >= 2 && x <= 5 && y >= 3 && y <= 7 ? value(x, y) : 0) << x << "," << y;
    const Picture saved = snapshot();
    tl::op_setcolor(0xFF);
    tl::op_rect(0, 15, 0, 11);
    EXPECT_EQ(tl::op_restore(2, 5, 3, 7), 0);
    const Picture restored = snapshot();
    for (int y = 3; y <= 7; ++y)
        for (int x = 2; x <= 5; ++x) EXPECT_EQ(restored.at(x, y), saved.at(x, y));

    // World rectangles: y limits exchanged, world y growing upward.
    tl::op_setworld(0, 15, 0, 11);
    EXPECT_EQ(tl::op_savew(8, 9, 1, 2), 0);  // screen rows 9 and 10
    EXPECT_EQ(hidden_pixel(8, 9), 0xFF);
    EXPECT_EQ(hidden_pixel(9, 10), 0xFF);
    EXPECT_EQ(hidden_pixel(8, 8), 0);
}

TEST_F(PageBlocks, TransferPutsTheLowerLeftPixelAtTheDestinationPoint) {
    EXPECT_EQ(tl::op_transfer(1, 3, 2, 4, 10, 9, m_visual, m_hidden), 0);
    EXPECT_EQ(hidden_pixel(10, 9), value(1, 4));
    EXPECT_EQ(hidden_pixel(12, 7), value(3, 2));
    EXPECT_EQ(hidden_pixel(10, 10), 0);
}

TEST_F(PageBlocks, CircularScrollRotatesTheBandAndBackAgain) {
    const Picture before = snapshot();
    // Up by 3: the band's top rows come back in at its bottom.
    EXPECT_EQ(tl::op_scroll(4, 11, 2, 9, -3, 0), 0);
    const Picture up = snapshot();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            int from = y;
            if (x >= 4 && x <= 11 && y >= 2 && y <= 9) from = y <= 6 ? y + 3 : y - 5;
            ASSERT_EQ(up.at(x, y), before.at(x, from)) << x << "," << y;
        }
    tl::op_scroll(4, 11, 2, 9, 3, 0);
    EXPECT_TRUE(exactly_changed(before, {}));
    // Down by 2, and by whole turns of the band.
    tl::op_scroll(4, 11, 2, 9, 2, 0);
    EXPECT_EQ(snapshot().at(5, 2), before.at(5, 8));
    EXPECT_EQ(snapshot().at(5, 4), before.at(5, 2));
    tl::op_scroll(4, 11, 2, 9, -2 + 8 * 3, 0);
    tl::op_scroll(4, 11, 2, 9, -8, 0);
    EXPECT_TRUE(exactly_changed(before, {}));
}

TEST_F(PageBlocks, EndOffScrollMovesTheRowsAndFillsWhatTheyLeave) {
    const Picture before = snapshot();
    tl::op_setcolor(0xFE);
    EXPECT_EQ(tl::op_scroll(4, 11, 2, 9, -3, 1), 0);
    const Picture after = snapshot();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 4; x <= 11; ++x) {
            // Rows 2..9 now stand at -1..6 (those above the buffer are gone); 7..9 take the colour.
            const uint32_t expected = y >= 7 && y <= 9 ? 0xFE : y <= 6 ? before.at(x, y + 3) : before.at(x, y);
            ASSERT_EQ(after.at(x, y), expected) << x << "," << y;
        }
    EXPECT_TRUE(exactly_changed(before, rect(4, 11, 0, 9)));

    // Down past the buffer's bottom: rows 8 and 9 move to 10 and 11, the rest leaves the buffer.
    const Picture moved = snapshot();
    tl::op_scroll(0, 15, 8, 11, 2, 1);
    const Picture down = snapshot();
    EXPECT_EQ(down.at(0, 10), moved.at(0, 8));
    EXPECT_EQ(down.at(0, 11), moved.at(0, 9));
    EXPECT_EQ(down.at(0, 8), 0xFEu);
    // By more than the band: every row leaves, every row takes the colour.
    tl::op_setcolor(0xF0);
    tl::op_scroll(0, 15, 0, 11, INT32_MAX, 1);
    EXPECT_TRUE(exactly_changed(down, rect(0, 15, 0, 11)));
    EXPECT_TRUE(drawing::all_changed_are(down, 0xF0));
}
