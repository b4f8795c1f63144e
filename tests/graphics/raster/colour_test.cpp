#include <cstring>

#include "tests/graphics/library_fixture.h"

using tl::tl_state;

class Colours : public LibraryTest {};

TEST_F(Colours, CurrentColourByDepth) {
    struct Case {
        int32_t depth;
        int32_t value;
        uint32_t color;
        int32_t read_back;
    } cases[] = {
        {8, -1, 0xFFFFFFFF, 255},
        {16, -1, 0xFFFFFFFF, 0xFFFF},
        {24, -1, 0xFFFFFFFF, -1},
        {32, -1, 0xFFFFFFFF, -1},
        {8, 0x1234ABCD, 0xCDCDCDCD, 0xCD},
        {16, 0x1234ABCD, 0xABCDABCD, 0xABCD},
        {24, 0x00123456, 0x00123456, 0x00123456},
        {32, 0x7F123456, 0x7F123456, 0x7F123456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " bits, " << std::hex << c.value);
        open_buffer(c.depth, 4, 1);
        EXPECT_EQ(tl::op_setcolor(c.value), 0);
        EXPECT_EQ(tl_state.color, c.color);
        EXPECT_EQ(tl::op_getcolor(), c.read_back);
    }
}

TEST_F(Colours, NoBufferYetMeansTheIndexRule) {
    EXPECT_EQ(tl::op_setcolor(0x1FF), 0);
    EXPECT_EQ(tl_state.color, 0xFFFFFFFFu);
    EXPECT_EQ(tl::op_getcolor(), 255);
}

TEST_F(Colours, IndexMapAppliesAtEightBits) {
    open_buffer(8, 4, 1);
    EXPECT_EQ(tl::op_defcolor(5, 9), 0);
    EXPECT_EQ(tl::op_getindex(5), 9);
    EXPECT_EQ(tl::op_getindex(261), 9);  // index AND 0xFF
    EXPECT_EQ(tl::op_defcolor(0x106, 0x1FE), 0);
    EXPECT_EQ(tl::op_getindex(6), 0xFE);
    tl::op_setcolor(5);
    EXPECT_EQ(tl_state.color, 0x09090909u);
    EXPECT_EQ(tl_state.color_index, 9);
    EXPECT_EQ(tl::op_getcolor(), 5);
}

TEST_F(Colours, RgbToColourValueByDepth) {
    win::DeleteObject(tl::op_defpal());
    tl_state.alpha = 0x40;
    struct Case {
        int32_t depth;
        int32_t mapped;    // maprgb(0x12, 0x34, 0x56)
        uint32_t current;  // colour after setcolorrgb of the same
    } cases[] = {
        {8, 0, 0},  // filled in below from the nearest entry
        {16, 0x11AA, 0x11AA11AA},
        {24, 0x40123456, 0x40123456},
        {32, 0x40123456, 0x40123456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        open_buffer(c.depth, 4, 1);
        if (c.depth == 8) {
            const int32_t nearest = tl::op_findrgb(0x12, 0x34, 0x56);
            EXPECT_EQ(tl::op_maprgb(0x12, 0x34, 0x56), nearest);
            tl::op_setcolorrgb(0x12, 0x34, 0x56);
            EXPECT_EQ(tl_state.color, static_cast<uint32_t>(nearest) * 0x01010101u);
            EXPECT_EQ(tl::op_getcolor(), nearest);
        } else {
            EXPECT_EQ(tl::op_maprgb(0x12, 0x34, 0x56), c.mapped);
            tl::op_setcolorrgb(0x12, 0x34, 0x56);
            EXPECT_EQ(tl_state.color, c.current);
        }
    }
}

TEST_F(Colours, ColourValueBackToRgb) {
    struct Case {
        int32_t depth, value, r, g, b;
    } cases[] = {
        {16, 0xFFFF, 255, 255, 255},      {16, 0x0841, 8, 8, 8},
        {16, 0xF800, 255, 0, 0},          {16, 0x07E0, 0, 255, 0},
        {24, 0x123456, 0x12, 0x34, 0x56}, {32, static_cast<int32_t>(0xFFABCDEF), 0xAB, 0xCD, 0xEF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << ": " << std::hex << c.value);
        open_buffer(c.depth, 4, 1);
        int32_t r = -1, g = -1, b = -1;
        EXPECT_EQ(tl::op_unmaprgb(c.value, &r, &g, &b), 0);
        EXPECT_EQ(r, c.r);
        EXPECT_EQ(g, c.g);
        EXPECT_EQ(b, c.b);
    }
    open_buffer(8, 4, 1);
    int32_t r = -1, g = -1, b = -1;
    EXPECT_EQ(tl::op_unmaprgb(0xFFFFFF, &r, &g, &b), 0);
    EXPECT_EQ(r, -1);  // nothing written at 8 bits
    EXPECT_EQ(b, -1);
}

TEST_F(Colours, DisplayDepth) {
    struct Case {
        int display, reported;
    } cases[] = {{8, 8}, {15, 16}, {16, 16}, {24, 24}, {32, 32}};
    for (const Case& c : cases) {
        win::set_display_mode(win::DisplayMode{640, 480, c.display});
        EXPECT_EQ(tl::op_colors(), c.reported) << c.display;
    }
}
