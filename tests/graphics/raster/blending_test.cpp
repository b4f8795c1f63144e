// Blending of colours and direct-colour images by a global or per-pixel opacity.
#include <cmath>
#include <random>
#include <vector>

#include "tests/graphics/drawing_kit.h"

using drawing::exactly_changed;
using drawing::Picture;
using drawing::rect;
using drawing::snapshot;
using tl::tl_state;

namespace {

using Bytes = std::vector<uint8_t>;

// The one rounding rule: o x a + (255 - o) x b over 255, to nearest (no ties arise).
uint8_t rounded_mix(int o, int a, int b) { return static_cast<uint8_t>(std::lround((o * a + (255 - o) * b) / 255.0)); }

class Blending : public DrawingTest {};

}  // namespace

TEST_F(Blending, ColoursAtTheActiveDepth) {
    const struct {
        int depth, opacity;
        uint32_t a, b, expected;
    } cases[] = {
        {24, 128, 0xFF0000, 0x0000FF, 0x80007F},
        {24, 255, 0x123456, 0xABCDEF, 0x123456},
        {24, 0, 0x123456, 0xABCDEF, 0xABCDEF},
        {32, 255, 0x80123456, 0x9ABCDEF0, 0x123456},  // no top byte in the result
        {16, 255, 0x1234, 0xFEDC, 0x1234},
        {16, 0, 0x1234, 0xFEDC, 0xFEDC},
        // 31 and 63 widen to 255; half of it narrows to 16, 32 and 16.
        {16, 128, 0xFFFF, 0x0000, 0x8410},
        {8, 128, 0xFF, 0x01, 0},
    };
    for (const auto& c : cases) {
        start(32);
        open(c.depth, 4, 4, 0);
        tl::op_opacity(0x100 | c.opacity);  // the low byte counts
        EXPECT_EQ(static_cast<uint32_t>(tl::op_blend(static_cast<int32_t>(c.a), static_cast<int32_t>(c.b))), c.expected)
            << c.depth << " bits, opacity " << c.opacity;
    }
}

TEST_F(Blending, HalfAndHalfTruncatesChannelWise) {
    const struct {
        int depth;
        uint32_t a, b, expected;
    } cases[] = {{24, 0x010101, 0x020202, 0x010101},
                 {32, 0xFF0000FF, 0xFF000001, 0x80},
                 {16, 0xFFFF, 0x0000, 0x7BEF},
                 {16, 0x0821, 0x0821, 0x0821},
                 {8, 0xFFFF, 0x0000, 0x7BEF}};
    for (const auto& c : cases) {
        start(32);
        open(c.depth, 4, 4, 0);
        EXPECT_EQ(static_cast<uint32_t>(tl::op_blend50(static_cast<int32_t>(c.a), static_cast<int32_t>(c.b))),
                  c.expected)
            << c.depth;
    }
}

TEST_F(Blending, BitmapsFollowTheRoundingRuleForEveryOpacity) {
    open(24, 4, 4, 0);
    std::mt19937 random(145);
    const size_t pixels = 301;  // whole vectors and a tail
    Bytes a(3 * pixels), b(3 * pixels), out(3 * pixels), opacity(pixels);
    for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<uint8_t>(random()), b[i] = static_cast<uint8_t>(random());
    a[0] = 255, b[0] = 0, a[1] = 0, b[1] = 255;
    for (int o = 0; o < 256; ++o) {
        tl::op_opacity(o);
        ASSERT_EQ(tl::op_blenddcb(a.data(), b.data(), out.data(), static_cast<int32_t>(pixels)), 0);
        for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], rounded_mix(o, a[i], b[i])) << "opacity " << o;
    }
    for (uint8_t& v : opacity) v = static_cast<uint8_t>(random());
    ASSERT_EQ(tl::op_blendvar(a.data(), b.data(), opacity.data(), out.data(), static_cast<int32_t>(pixels)), 0);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], rounded_mix(opacity[i / 3], a[i], b[i])) << i;
    // In place: the destination may be the first image.
    const Bytes first = a;
    tl::op_opacity(200);
    tl::op_blenddcb(a.data(), b.data(), a.data(), static_cast<int32_t>(pixels));
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], rounded_mix(200, first[i], b[i]));
}

TEST_F(Blending, SixteenBitBitmapsWidenMixAndNarrowEachField) {
    open(16, 4, 4, 0);
    const uint16_t a[] = {0xF800, 0x07E0, 0x001F, 0x1234}, b[] = {0x0000, 0x0000, 0x0000, 0xFEDC};
    uint16_t out[4];
    const uint8_t opacity[] = {255, 128, 64, 0};
    tl::op_blendvar(reinterpret_cast<const uint8_t*>(a), reinterpret_cast<const uint8_t*>(b), opacity,
                    reinterpret_cast<uint8_t*>(out), 4);
    EXPECT_EQ(out[0], 0xF800);
    EXPECT_EQ(out[1], (128 >> 2) << 5);
    EXPECT_EQ(out[2], 64 >> 3);  // 255 x 64 / 255 = 64
    EXPECT_EQ(out[3], 0xFEDC);
}

TEST_F(Blending, IntoTheBufferAtTheCursorGoingUp) {
    for (const int depth : {16, 24, 32}) {
        SCOPED_TRACE(depth);
        start(32);
        open(depth, 8, 8, -1);
        tl::op_fillpage();  // 32 bits: the fourth byte 0xFF stays
        const int bytes = depth == 16 ? 2 : 3;
        Bytes image(2 * 3 * bytes);
        for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(0x11 * (i + 1));
        tl::op_move(5, 6);
        // Opacity 255 and no second image: the image itself, two pixels a row, rows going up.
        tl::op_opacity(255);
        const Picture before = snapshot();
        EXPECT_EQ(tl::op_blendvb(image.data(), nullptr, 2, 3), 0);
        EXPECT_TRUE(exactly_changed(before, rect(5, 6, 4, 6)));
        const Picture after = snapshot();
        const auto stored = [&](size_t pixel) {
            uint32_t v = 0;
            for (int k = 0; k < bytes; ++k) v |= uint32_t{image[pixel * bytes + k]} << (8 * k);
            return depth == 32 ? v | 0xFF000000u : v;
        };
        EXPECT_EQ(after.at(5, 6), stored(0));
        EXPECT_EQ(after.at(6, 6), stored(1));
        EXPECT_EQ(after.at(5, 4), stored(4));

        // Per-pixel opacity against the buffer's own pixels: 0 keeps the buffer, 255 takes the image.
        tl::op_fillpage();
        const uint8_t opacity[] = {0, 255, 255, 0, 0, 0};
        const Picture filled = snapshot();
        EXPECT_EQ(tl::op_blendvbv(image.data(), nullptr, opacity, 2, 3), 0);
        EXPECT_TRUE(exactly_changed(filled, {{6, 6}, {5, 5}}));
        // A second image given: opacity 0 writes it.
        tl::op_opacity(0);
        tl::op_blendvb(image.data(), image.data() + bytes, 1, 1);
        EXPECT_EQ(snapshot().at(5, 6), stored(1));
    }
}

TEST_F(Blending, EightBitBuffersAndCallerMemoryAreLeftAlone) {
    open(8, 8, 8, 0);
    tl::op_opacity(128);
    const Bytes a(64, 0x40), b(64, 0x80), opacity(64, 100);
    Bytes out(64, 0xEE);
    const Picture before = snapshot();
    EXPECT_EQ(tl::op_blendvb(a.data(), b.data(), 4, 4), 0);
    EXPECT_EQ(tl::op_blendvbv(a.data(), nullptr, opacity.data(), 4, 4), 0);
    EXPECT_EQ(tl::op_blenddcb(a.data(), b.data(), out.data(), 16), 0);
    EXPECT_EQ(tl::op_blendvar(a.data(), b.data(), opacity.data(), out.data(), 16), 0);
    EXPECT_TRUE(exactly_changed(before, {}));
    EXPECT_EQ(out, Bytes(64, 0xEE));
}

TEST_F(Blending, OnlyTheBuffersPixelsAreWrittenAndHugeSizesFail) {
    const Bytes image(3 * 40 * 40, 0x5A), opacity(40 * 40, 0x80);
    for (const int depth : {16, 24, 32}) {
        drawing::GuardedMemory memory(depth, 8, 6);
        ASSERT_EQ(tl::op_vbopen(memory.slot()), 0);
        for (const auto& [x, y] : {std::pair{-5, 3}, std::pair{6, 40}, std::pair{-30, -30}, std::pair{3, 2}}) {
            tl::op_move(x, y);
            EXPECT_EQ(tl::op_blendvb(image.data(), nullptr, 40, 40), 0);
            EXPECT_EQ(tl::op_blendvbv(image.data(), image.data(), opacity.data(), 40, 40), 0);
        }
        EXPECT_TRUE(memory.guards_intact()) << depth;
        EXPECT_EQ(tl::op_blendvb(image.data(), nullptr, 1 << 16, 1 << 15), -2);
        EXPECT_EQ(tl::op_blenddcb(image.data(), image.data(), nullptr, 16), 0);
        tl::op_vbclose();
        tl::op_vbfree(memory.slot());
    }
    start(32);
    open(24, 4, 4, 0);
    EXPECT_EQ(tl::op_setalpha(0x1FF), 0);
    EXPECT_EQ(tl_state.alpha, 0xFF);
    Bytes out(8, 0xEE);
    EXPECT_EQ(tl::op_blenddcb(image.data(), image.data(), out.data(), INT32_MAX), -2);
    EXPECT_EQ(out, Bytes(8, 0xEE));
}
