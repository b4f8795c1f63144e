#include <cstring>
#include <vector>

#include "tests/graphics/library_fixture.h"

using tl::tl_state;

class DeviceContexts : public LibraryTest {};

TEST_F(DeviceContexts, WindowAndTextDcs) {
    win::HDC window_dc = win::GetDC(0);
    EXPECT_EQ(tl::op_setdc(window_dc), 0);
    EXPECT_EQ(tl_state.window_dc, window_dc);
    EXPECT_EQ(tl_state.text_dc, window_dc);
    EXPECT_EQ(win::GetStretchBltMode(window_dc), win::COLORONCOLOR);

    EXPECT_EQ(tl::op_fontdc(tl_state.memory_dc), 0);
    EXPECT_EQ(tl_state.text_dc, tl_state.memory_dc);
    EXPECT_EQ(win::GetCurrentObject(tl_state.memory_dc, win::OBJ_FONT), tl_state.font);
    EXPECT_EQ(tl::op_getdc(), tl_state.memory_dc);
    win::ReleaseDC(0, window_dc);
}

TEST_F(DeviceContexts, ActiveBufferGetters) {
    EXPECT_EQ(tl::op_getdepth(), 0);  // no buffer ever opened
    EXPECT_EQ(tl::op_gethcbpp(), 16);
    open_buffer(16, 5, 3);
    EXPECT_EQ(tl::op_getmaxx(), 7);
    EXPECT_EQ(tl::op_getmaxy(), 2);
    EXPECT_EQ(tl::op_getdepth(), 16);
    tl::op_vbclose();
    EXPECT_EQ(tl::op_getdepth(), 16);  // the last depth
    EXPECT_EQ(tl::op_pagesize(5, 3), tl::op_vbsize(5, 3));
}

TEST_F(DeviceContexts, PageNumbers) {
    EXPECT_EQ(tl::op_gethpage(), -1);
    EXPECT_EQ(tl::op_getpage(), -1);
    EXPECT_EQ(tl::op_sethpage(3), 0);
    EXPECT_EQ(tl::op_setpage(300), 0);  // nothing is checked
    EXPECT_EQ(tl::op_gethpage(), 3);
    EXPECT_EQ(tl::op_getpage(), 300);
}

TEST_F(DeviceContexts, FillAndEraseEveryPixel) {
    struct Case {
        int32_t depth;
        int32_t colour;
        std::vector<uint8_t> pixel;  // bytes of one pixel in memory
    } cases[] = {
        {8, 0x2A, {0x2A}},
        {16, 0xF81F, {0x1F, 0xF8}},
        {24, 0x123456, {0x56, 0x34, 0x12}},
        {32, static_cast<int32_t>(0x80123456), {0x56, 0x34, 0x12, 0x80}},
    };
    // 7 x 5 (rounded to 8 x 5) is shorter than one fill block at every depth;
    // 203 x 20 spans several.
    const int32_t sizes[2][2] = {{7, 5}, {203, 20}};
    for (const Case& c : cases) {
        for (const auto& size : sizes) {
            SCOPED_TRACE(testing::Message() << c.depth << " bits, " << size[0] << " x " << size[1]);
            const int32_t slot = open_buffer(c.depth, size[0], size[1]);
            tl::op_setcolor(c.colour);
            EXPECT_EQ(tl::op_fillpage(), 0);
            const auto* bits = static_cast<const uint8_t*>(tl::op_vbaddr(slot));
            const size_t bytes = c.pixel.size();
            ASSERT_EQ(static_cast<size_t>(tl_state.size), static_cast<size_t>(tl_state.width * size[1]) * bytes);
            for (size_t i = 0; i < static_cast<size_t>(tl_state.size); ++i) ASSERT_EQ(bits[i], c.pixel[i % bytes]) << i;
            EXPECT_EQ(tl::op_erase(), 0);
            for (size_t i = 0; i < static_cast<size_t>(tl_state.size); ++i) ASSERT_EQ(bits[i], 0) << i;
            tl::op_vbclose();
            tl::op_vbfree(slot);
        }
    }
}

TEST_F(DeviceContexts, FillStaysInsideCallerMemory) {
    tl::op_vbdepth(24);
    std::vector<uint8_t> memory(static_cast<size_t>(tl::op_vbsize(4, 3)) + 8, 0xEE);
    const int32_t slot = tl::op_vbdefine(memory.data() + 1, 4, 3);  // pixels not word-aligned
    ASSERT_EQ(tl::op_vbopen(slot), 0);
    tl::op_setcolor(0x010203);
    tl::op_fillpage();
    EXPECT_EQ(memory[1 + 40], 0x03);
    EXPECT_EQ(memory[1 + 40 + 35], 0x01);
    EXPECT_EQ(memory[1 + 40 + 36], 0xEE);
    tl::op_vbclose();
    EXPECT_EQ(tl::op_fillpage(), 0);  // no active buffer: nothing
    EXPECT_EQ(tl::op_erase(), 0);
    EXPECT_EQ(memory[1 + 40], 0x03);
}

TEST_F(DeviceContexts, CopyPageNeedsMatchingBuffers) {
    tl::op_vbdepth(8);
    const int32_t a = tl::op_vballoc(16, 2);
    const int32_t b = tl::op_vballoc(16, 2);
    const int32_t taller = tl::op_vballoc(16, 3);
    tl::op_vbdepth(16);
    const int32_t wide16 = tl::op_vballoc(8, 2);  // 16 bytes a row, as the 8-bit ones
    std::memset(tl::op_vbaddr(a), 0x3C, 32);
    EXPECT_EQ(tl::op_copypage(a, b), 0);
    EXPECT_EQ(static_cast<uint8_t*>(tl::op_vbaddr(b))[31], 0x3C);
    EXPECT_EQ(tl::op_copypage(a, taller), 0);
    EXPECT_EQ(static_cast<uint8_t*>(tl::op_vbaddr(taller))[0], 0);
    EXPECT_EQ(tl::op_copypage(a, wide16), 0);  // byte for byte
    EXPECT_EQ(static_cast<uint8_t*>(tl::op_vbaddr(wide16))[31], 0x3C);
    EXPECT_EQ(tl::op_copypage(a, 256), 0);
    EXPECT_EQ(tl::op_copypage(-1, a), 0);
    tl::op_vbfree(b);
    EXPECT_EQ(tl::op_copypage(a, b), 0);  // a free slot
    EXPECT_EQ(tl::op_copypage(a, a), 0);
}

TEST_F(DeviceContexts, WorldStateReset) {
    tl_state.world_xmax = 5;
    tl_state.world_ypos = 2;
    tl_state.char_angle = 1.5;
    EXPECT_EQ(tl::op_initw(), 0);
    EXPECT_EQ(tl_state.world_xmax, 0.0);
    EXPECT_EQ(tl_state.world_ypos, 0.0);
    EXPECT_EQ(tl_state.char_ratio, 1.0);
    EXPECT_EQ(tl_state.char_size, 1.0);
    EXPECT_EQ(tl_state.char_angle, 0.0);
}

TEST_F(DeviceContexts, DisplayModes) {
    win::set_display_mode(win::DisplayMode{800, 600, 16});
    use_stepping_clock();
    uint32_t before = m_clock;
    EXPECT_EQ(tl::op_modetest(800, 600, 16), 0);
    EXPECT_GE(m_clock - before, 200u);  // waited 200 ms first
    EXPECT_EQ(tl::op_modetest(1024, 768, 16), -1);
    EXPECT_EQ(tl::op_modetest(800, 600, 32), -1);
    before = m_clock;
    EXPECT_EQ(tl::op_modeset(800, 600, 16, 1), 0);
    EXPECT_GE(m_clock - before, 200u);
    EXPECT_EQ(tl::op_modeset(1024, 768, 32, 0), win::DISP_CHANGE_BADMODE);
    EXPECT_EQ(tl::op_modeset(0, 0, 0, 0), 0);  // back to the mode in the registry
    EXPECT_EQ(win::display_mode().bits, 16);
}
