#include <gtest/gtest.h>

#include "tests/graphics/clipboard_fixture.h"

using tl::tl_state;

namespace {

class ImageCapture : public ClipboardTest {
protected:
    // A 2 x 2 capture at the cursor (1, 2): the cursor row first, then the row above.
    std::vector<uint8_t> capture(int32_t (*operation)(uint8_t*, int32_t, int32_t), size_t bytes) {
        std::vector<uint8_t> block(bytes + 4, 0xEE);
        tl::op_move(1, 2);
        EXPECT_EQ(operation(block.data(), 2, 2), 0);
        return block;
    }
};

TEST_F(ImageCapture, DirectColourBlocksHoldThePixelsBytesWithoutAlpha) {
    struct Case {
        int depth;
        std::vector<uint8_t> pixel;     // bytes as the buffer holds them
        std::vector<uint8_t> captured;  // bytes per pixel in the block
    } cases[] = {
        {32, {0x33, 0x22, 0x11, 0x44}, {0x33, 0x22, 0x11}},  // red 0x11, green 0x22, blue 0x33
        {24, {0x33, 0x22, 0x11}, {0x33, 0x22, 0x11}},
        {16, {0x34, 0x12}, {0x34, 0x12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " bits");
        const int32_t slot = open_buffer(c.depth, 4, 4);
        const size_t n = c.captured.size();
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                std::memcpy(pixel(x, y), c.pixel.data(), c.pixel.size());
                pixel(x, y)[0] = static_cast<uint8_t>(y * 16 + x);  // where it came from
            }
        const std::vector<uint8_t> block = capture(tl::op_getdcb, 4 * n);
        const int order[4][2] = {{1, 2}, {2, 2}, {1, 1}, {2, 1}};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "pixel " << i);
            EXPECT_EQ(block[i * n], order[i][1] * 16 + order[i][0]);
            EXPECT_TRUE(std::equal(c.captured.begin() + 1, c.captured.end(), block.begin() + i * n + 1));
        }
        EXPECT_EQ(block[4 * n], 0xEE);  // nothing past the block
        tl::op_vbclose();
        tl::op_vbfree(slot);
    }

    open_buffer(8, 4, 4);  // no direct colours at 8 bits
    const std::vector<uint8_t> untouched = capture(tl::op_getdcb, 4);
    EXPECT_TRUE(std::all_of(untouched.begin(), untouched.end(), [](uint8_t b) { return b == 0xEE; }));
}

TEST_F(ImageCapture, IndexBlocksHoldTheFirstMatchingPaletteEntryOrZero) {
    std::vector<uint8_t> rgb = distinct_palette();
    std::copy_n(rgb.begin() + 3 * 100, 3, rgb.begin() + 3 * 200);  // entry 200 repeats entry 100
    auto colour = [&](int i) { return std::vector<uint8_t>{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]}; };
    auto put = [&](int x, int y, int depth, const std::vector<uint8_t>& c, uint8_t alpha) {
        uint8_t* p = pixel(x, y);
        if (depth == 16) {
            const uint16_t v = static_cast<uint16_t>((c[0] >> 3) << 11 | (c[1] >> 2) << 5 | c[2] >> 3);
            p[0] = static_cast<uint8_t>(v), p[1] = static_cast<uint8_t>(v >> 8);
        } else {
            p[0] = c[2], p[1] = c[1], p[2] = c[0];
            if (depth == 32) p[3] = alpha;
        }
    };
    for (int depth : {16, 24, 32}) {
        SCOPED_TRACE(testing::Message() << depth << " bits");
        const int32_t slot = open_buffer(depth, 4, 4);
        tl::op_setdacs(0, 256, rgb.data());
        put(1, 2, depth, colour(37), 0);
        put(2, 2, depth, colour(200), 0);                     // the first entry of that colour is 100
        put(1, 1, depth, {1, 2, 255}, 0);                     // in no entry
        put(2, 1, depth, colour(5), depth == 32 ? 0x80 : 0);  // at 32 bits the alpha byte counts
        const std::vector<uint8_t> block = capture(tl::op_getimage, 4);
        EXPECT_EQ(block[0], 37);
        EXPECT_EQ(block[1], 100);
        EXPECT_EQ(block[2], 0);
        EXPECT_EQ(block[3], depth == 32 ? 0 : 5);
        EXPECT_EQ(block[4], 0xEE);
        tl::op_vbclose();
        tl::op_vbfree(slot);
    }

    open_buffer(8, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) *pixel(x, y) = static_cast<uint8_t>(y * 16 + x);
    EXPECT_EQ(capture(tl::op_getimage, 4), (std::vector<uint8_t>{0x21, 0x22, 0x11, 0x12, 0xEE, 0xEE, 0xEE, 0xEE}));
}

TEST_F(ImageCapture, NoActiveBufferWritesNothing) {
    for (auto operation : {tl::op_getimage, tl::op_getdcb}) {
        const std::vector<uint8_t> block = capture(operation, 12);
        EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](uint8_t b) { return b == 0xEE; }));
    }
}

TEST_F(ImageCapture, SizeOfACaptureByDepth) {
    for (auto [depth, bytes] : {std::pair{32, 150}, {24, 150}, {16, 100}, {8, 50}}) {
        const int32_t slot = open_buffer(depth, 4, 4);
        EXPECT_EQ(tl::op_imagesiz(10, 5), bytes) << depth << " bits";
        tl::op_vbclose();
        tl::op_vbfree(slot);
    }
}

TEST_F(ImageCapture, ASizeThatDoesNotFitFailsWithNoMemoryInsteadOfWrapping) {
    struct Case {
        int32_t depth, width, height;
    } cases[] = {
        {8, 65536, 65536},   // 2^32 would wrap to 0
        {24, 65536, 21846},  // just past 2^32 at 3 bytes a pixel: a small positive number
        {16, 46341, 46341},  // past 2^31
        {32, -10, 5},       {8, 10, -5},
    };
    for (const Case& c : cases) {
        const int32_t slot = open_buffer(c.depth, 4, 4);
        EXPECT_EQ(tl::op_imagesiz(c.width, c.height), -2) << c.depth << " bits, " << c.width << " x " << c.height;
        tl::op_vbclose();
        tl::op_vbfree(slot);
    }
    open_buffer(8, 4, 4);
    EXPECT_EQ(tl::op_imagesiz(46340, 46340), 46340 * 46340);  // the largest square that fits
    EXPECT_EQ(tl::op_imagesiz(0, 7), 0);
}

TEST_F(ImageCapture, ImageFilesUseTheCallersWorkBufferUntilItIsGivenBack) {
    uint8_t memory[64];
    EXPECT_EQ(tl::op_imagebuf(memory, sizeof memory), 0);
    EXPECT_EQ(tl_state.io_buffer, memory);
    EXPECT_EQ(tl_state.io_buffer_size, 64);
    EXPECT_EQ(tl::op_imagebuf(memory, 0), 0);
    EXPECT_EQ(tl_state.io_buffer, tl_state.io_buffer_builtin);
    EXPECT_EQ(tl_state.io_buffer_size, 4096);
}

}  // namespace

namespace {

TEST_F(ImageCapture, PixelsOutsideTheBufferAreNotRead) {
    open_buffer(32, 4, 4);
    std::memset(tl_state.bits, 0x22, tl_state.size);
    std::vector<uint8_t> block(3 * 6 * 6, 0xEE);
    tl::op_move(2, 1);  // a 6 x 6 capture reaches past the right edge and the top
    tl::op_getdcb(block.data(), 6, 6);
    EXPECT_EQ(std::count(block.begin(), block.end(), 0x22), 3 * 2 * 2);
}

}  // namespace
