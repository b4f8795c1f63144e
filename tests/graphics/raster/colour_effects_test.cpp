// Contrast, gamma, grey and negative on RGB triples, bitmaps and buffer
// rectangles, and conversion of pixels between 15, 16 and 24 bits.
#include <cmath>
#include <numeric>
#include <vector>

#include "tests/graphics/drawing_kit.h"

using drawing::exactly_changed;
using drawing::Picture;
using drawing::rect;
using drawing::snapshot;

namespace {

using Bytes = std::vector<uint8_t>;

// All 256 values as triples (v, v, v) in order.
Bytes every_value() {
    Bytes t(3 * 256);
    for (int v = 0; v < 256; ++v) t[3 * v] = t[3 * v + 1] = t[3 * v + 2] = static_cast<uint8_t>(v);
    return t;
}

std::vector<int> table_of(const Bytes& triples) {
    std::vector<int> out;
    for (size_t i = 0; i < triples.size(); i += 3) out.push_back(triples[i]);
    return out;
}

class ColourEffects : public DrawingTest {};

}  // namespace

TEST_F(ColourEffects, ContrastStretchesBetweenTheLimits) {
    Bytes t = every_value();
    tl::op_contrgb(t.data(), 0, 255, 256);
    EXPECT_EQ(t, every_value());

    t = every_value();
    tl::op_contrgb(t.data(), 100, 101, 256);
    for (int v = 0; v < 256; ++v) ASSERT_EQ(table_of(t)[v], v <= 100 ? 0 : 255) << v;

    // low + k to k x 255 / (high - low), to nearest; an exact half goes to the even value.
    t = every_value();
    tl::op_contrgb(t.data(), 50, 56, 256);
    const std::vector<int> stretched = table_of(t);
    EXPECT_EQ(std::vector<int>(stretched.begin() + 49, stretched.begin() + 58),
              (std::vector<int>{0, 0, 42, 85, 128, 170, 212, 255, 255}));

    // low >= high changes nothing.
    t = every_value();
    tl::op_contrgb(t.data(), 90, 90, 256);
    tl::op_contrgb(t.data(), 200, 10, 256);
    EXPECT_EQ(t, every_value());
}

TEST_F(ColourEffects, GammaKeepsTheEndsAndDarkensAboveOne) {
    for (const double g : {1.0, 0.45, 2.2, 8.0}) {
        Bytes t = every_value();
        tl::op_gammargb(t.data(), g, 256);
        const std::vector<int> v = table_of(t);
        EXPECT_EQ(v[0], 0) << g;
        EXPECT_EQ(v[255], 255) << g;
        for (int i = 1; i < 255; ++i) {
            ASSERT_EQ(v[i], static_cast<int>(std::lround(255 * std::pow(i / 255.0, g)))) << g << " at " << i;
            if (g > 1) {
                ASSERT_LE(v[i], i);
            }
        }
    }
    // A gamma that leads past 255 stops there.
    Bytes t = every_value();
    tl::op_gammargb(t.data(), -1.0, 256);
    EXPECT_EQ(table_of(t)[1], 255);
}

TEST_F(ColourEffects, GreyAndNegativeOfTriples) {
    Bytes t = {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
    tl::op_grayrgb(t.data(), 5);
    EXPECT_EQ(t, (Bytes{255, 255, 255, 76, 76, 76, 150, 150, 150, 29, 29, 29, 18, 18, 18}));
    Bytes n = {0, 1, 2, 0x80, 0xFE, 0xFF};
    tl::op_photorgb(n.data(), 2);
    EXPECT_EQ(n, (Bytes{0xFF, 0xFE, 0xFD, 0x7F, 0x01, 0x00}));
    tl::op_photorgb(n.data(), 2);
    EXPECT_EQ(n, (Bytes{0, 1, 2, 0x80, 0xFE, 0xFF}));
}

TEST_F(ColourEffects, BitmapsByTheDepthsPixelForm) {
    // At 24 and 32 bits: blue, green, red; grey of pure red is 76 in all three bytes.
    open(24, 4, 4, 0);
    const Bytes red = {0, 0, 255, 0, 255, 0};
    Bytes out(6, 0xEE);
    EXPECT_EQ(tl::op_graydcb(red.data(), out.data(), 2), 0);
    EXPECT_EQ(out, (Bytes{76, 76, 76, 150, 150, 150}));
    tl::op_contdcb(red.data(), out.data(), 100, 101, 2);
    EXPECT_EQ(out, (Bytes{0, 0, 255, 0, 255, 0}));
    tl::op_photodcb(red.data(), out.data(), 2);
    EXPECT_EQ(out, (Bytes{255, 255, 0, 255, 0, 255}));

    // At 16 bits the fields are widened with rounding, transformed and narrowed to their top bits.
    start(32);
    open(16, 4, 4, 0);
    const uint16_t pixels[] = {0xF800, 0x0841, 0xFFFF};
    uint16_t grey[3];
    tl::op_graydcb(reinterpret_cast<const uint8_t*>(pixels), reinterpret_cast<uint8_t*>(grey), 3);
    EXPECT_EQ(grey[0], (76 >> 3) << 11 | (76 >> 2) << 5 | 76 >> 3);
    EXPECT_EQ(grey[1], (8 >> 3) << 11 | (8 >> 2) << 5 | 8 >> 3);  // 1, 2, 1 widen to 8, 8, 8
    EXPECT_EQ(grey[2], 0xFFFF);
    uint16_t negative[3];
    tl::op_photodcb(reinterpret_cast<const uint8_t*>(pixels), reinterpret_cast<uint8_t*>(negative), 3);
    EXPECT_EQ(negative[1], static_cast<uint16_t>(~0x0841));
    uint16_t gamma[3];
    tl::op_gammadcb(reinterpret_cast<const uint8_t*>(pixels), reinterpret_cast<uint8_t*>(gamma), 1.0, 3);
    EXPECT_EQ(std::vector<uint16_t>(gamma, gamma + 3), std::vector<uint16_t>(pixels, pixels + 3));

    // At 8 bits the bitmap forms do nothing.
    start(32);
    open(8, 4, 4, 0);
    out.assign(6, 0xEE);
    tl::op_graydcb(red.data(), out.data(), 2);
    tl::op_photodcb(red.data(), out.data(), 2);
    EXPECT_EQ(out, Bytes(6, 0xEE));
}

TEST_F(ColourEffects, BufferRectanglesGoUpFromTheCursor) {
    for (const int depth : drawing::kDepths) {
        SCOPED_TRACE(depth);
        start(32);
        open(depth, 8, 8, depth == 16 ? 0xF800 : depth == 32 ? static_cast<int32_t>(0x80FF0000) : 0xFF0000);
        tl::op_fillpage();
        tl::op_move(2, 5);
        const Picture before = snapshot();
        EXPECT_EQ(tl::op_grayvb(3, 2), 0);
        if (depth == 8) {
            EXPECT_TRUE(exactly_changed(before, {}));
            continue;
        }
        EXPECT_TRUE(exactly_changed(before, rect(2, 4, 4, 5)));
        const uint32_t grey = depth == 16 ? (76 >> 3) << 11 | (76 >> 2) << 5 | 76 >> 3 : 0x4C4C4C;
        EXPECT_TRUE(drawing::all_changed_are(before, depth == 32 ? 0x80000000 | grey : grey));

        // The negative inverts every byte, the fourth of 32-bit pixels too; twice restores.
        const Picture grey_picture = snapshot();
        tl::op_photovb(3, 2);
        EXPECT_EQ(snapshot().at(3, 4), ~grey & (depth == 16 ? 0xFFFF : depth == 24 ? 0xFFFFFF : 0x7FFFFFFF));
        tl::op_photovb(3, 2);
        EXPECT_TRUE(exactly_changed(grey_picture, {}));
        tl::op_contvb(0, 255, 3, 2);
        tl::op_gammavb(1.0, 3, 2);
        EXPECT_TRUE(exactly_changed(grey_picture, {}));
    }
}

TEST_F(ColourEffects, BufferFormsTouchOnlyTheBuffer) {
    for (const int depth : drawing::kDepths) {
        drawing::GuardedMemory memory(depth, 8, 6);
        ASSERT_EQ(tl::op_vbopen(memory.slot()), 0);
        for (const auto& [x, y] : {std::pair{-5, 3}, std::pair{6, 40}, std::pair{-30, -30}, std::pair{3, 2}}) {
            tl::op_move(x, y);
            tl::op_photovb(40, 40);
            tl::op_grayvb(40, 40);
            tl::op_contvb(10, 20, 40, 40);
            tl::op_gammavb(2.0, 40, 40);
        }
        EXPECT_TRUE(memory.guards_intact()) << depth;
        EXPECT_EQ(tl::op_photovb(1 << 16, 1 << 16), depth == 8 ? 0 : -2);
        tl::op_vbclose();
        tl::op_vbfree(memory.slot());
    }
}

TEST_F(ColourEffects, PixelFormatConversions) {
    const auto convert = [](const Bytes& in, int from, int to, size_t out_bytes) {
        Bytes out(out_bytes, 0xEE);
        EXPECT_EQ(
            tl::op_transdcb(in.data(), out.data(), from, to, static_cast<int32_t>(in.size() / (from == 24 ? 3 : 2))),
            0);
        return out;
    };
    // 24 to 16 and back: full white stays full white; the widening truncates (3 of 5 bits is 24, not 25).
    const Bytes white_and_more = {0xFF, 0xFF, 0xFF, 0x18, 0x0C, 0x18};
    const Bytes sixteen = convert(white_and_more, 24, 16, 4);
    EXPECT_EQ(sixteen, (Bytes{0xFF, 0xFF, 0x63, 0x18}));  // 0xFFFF; red 3, green 3, blue 3
    EXPECT_EQ(convert(sixteen, 16, 24, 6), (Bytes{0xFF, 0xFF, 0xFF, 24, 12, 24}));
    // 15 bits: red and green move up a bit, green's new low bit 0; and down again.
    const Bytes fifteen = {0xFF, 0x7F, 0x21, 0x04};  // 0x7FFF, 0x0421 (1, 1, 1)
    EXPECT_EQ(convert(fifteen, 15, 16, 4), (Bytes{0xDF, 0xFF, 0x41, 0x08}));
    EXPECT_EQ(convert(convert(fifteen, 15, 16, 4), 16, 15, 4), fifteen);
    EXPECT_EQ(convert(fifteen, 15, 24, 6), (Bytes{0xFF, 0xFF, 0xFF, 8, 8, 8}));
    EXPECT_EQ(convert(white_and_more, 24, 15, 4), (Bytes{0xFF, 0x7F, 0x23, 0x0C}));
    // Equal formats copy; other bit counts do nothing.
    EXPECT_EQ(convert(fifteen, 16, 16, 4), fifteen);
    EXPECT_EQ(convert(fifteen, 32, 16, 4), Bytes(4, 0xEE));
    EXPECT_EQ(convert(fifteen, 16, 8, 4), Bytes(4, 0xEE));
}
