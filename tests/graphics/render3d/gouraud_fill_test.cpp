// Gouraud-shaded fills: the convex fill's pixels, the vertex order drawn,
// truncating steps with rounding at the write, clipping, and the pixel forms
// at 16, 24 and 32 bits.
#include <array>
#include <vector>

#include "tests/graphics/drawing_kit.h"

using drawing::Picture;
using drawing::PixelSet;
using drawing::snapshot;
using tl::tl_state;

namespace {

std::array<int, 3> rgb_of(uint32_t v, int depth) {
    if (depth == 16) return {static_cast<int>(v >> 11) & 31, static_cast<int>(v >> 5) & 63, static_cast<int>(v) & 31};
    return {static_cast<int>(v >> 16) & 0xFF, static_cast<int>(v >> 8) & 0xFF, static_cast<int>(v) & 0xFF};
}

// The pixels the flat fill sets for the same vertices (edge mode 1).
PixelSet flat_pixels(const std::vector<int32_t>& v) {
    tl::op_erase();
    const Picture before = snapshot();
    tl::op_setcolor(-1);
    tl::op_polyfill(v.data(), nullptr, static_cast<int32_t>(v.size() / 2));
    return drawing::changed(before, snapshot());
}

}  // namespace

class GouraudFill : public DrawingTest {
protected:
    PixelSet shaded(const std::vector<int32_t>& v, const std::vector<uint8_t>& colours, bool zbuffered = false) {
        tl::op_erase();
        const Picture before = snapshot();
        const auto n = static_cast<int32_t>(v.size() / 2);
        if (zbuffered) {
            const std::vector<double> view(3 * v.size() / 2, 2.0);
            tl::op_zbopen(m_zbuffer);
            EXPECT_EQ(tl::op_gouraudz(v.data(), colours.data(), view.data(), n), 0);
        } else {
            EXPECT_EQ(tl::op_gouraud(v.data(), colours.data(), n), 0);
        }
        return drawing::changed(before, snapshot());
    }
    void open_with_zbuffer(int depth, int w, int h) {
        open(depth, w, h, 0);
        m_zbuffer = tl::op_zballoc(w, h);
    }
    void TearDown() override {
        tl::op_zbfree(m_zbuffer);
        DrawingTest::TearDown();
    }
    int32_t m_zbuffer = 0;
};

TEST_F(GouraudFill, EqualVertexColoursFillTheConvexFillsPixelsExactly) {
    const std::vector<int32_t> shapes[] = {
        {0, 0, 10, 0, 0, 10}, {3, 0, 8, 2, 5, 6, 0, 3}, {2, 1, 6, 1, 6, 5, 2, 5}, {14, 0, 19, 12, 1, 7}};
    for (const int depth : {16, 24, 32}) {
        start(32);
        open_with_zbuffer(depth, 24, 16);
        const uint32_t expected = depth == 16 ? 0xA4E7 : 0xA09C3B;  // (160, 156, 59)
        for (const auto& v : shapes) {
            SCOPED_TRACE(testing::Message() << depth << " bits, vertex " << v[0] << "," << v[1]);
            std::vector<uint8_t> c;
            for (size_t i = 0; i < v.size() / 2; ++i) c.insert(c.end(), {160, 156, 59});
            const PixelSet flat = flat_pixels(v);
            EXPECT_EQ(shaded(v, c), flat);
            EXPECT_EQ(shaded(v, c, true), flat);
            tl::op_erase();
            const Picture before = snapshot();
            tl::op_gouraud(v.data(), c.data(), static_cast<int32_t>(v.size() / 2));
            EXPECT_TRUE(drawing::all_changed_are(before, expected));
        }
    }
}

TEST_F(GouraudFill, OnlyTheIncreasingChainOnTheRightIsDrawnUnlessZBuffered) {
    open_with_zbuffer(32, 16, 16);
    const std::vector<uint8_t> c(9, 200);
    EXPECT_EQ(shaded({0, 0, 10, 0, 0, 10}, c).size(), 55u);
    EXPECT_TRUE(shaded({0, 0, 0, 10, 10, 0}, c).empty());
    EXPECT_EQ(shaded({0, 0, 0, 10, 10, 0}, c, true).size(), 55u);
    // Nothing for no height, fewer than two vertices, or at 8 bits.
    EXPECT_TRUE(shaded({0, 3, 10, 3, 5, 3}, c, true).empty());
    EXPECT_TRUE(shaded({0, 0}, c).empty());
    start(32);
    open(8, 16, 16, 0);
    const Picture before = snapshot();
    const int32_t v[] = {0, 0, 10, 0, 0, 10};
    EXPECT_EQ(tl::op_gouraud(v, c.data(), 3), 0);
    EXPECT_TRUE(drawing::exactly_changed(before, {}));
}

TEST_F(GouraudFill, TruncatingStepsRoundedAtTheWrite) {
    // One row from x = 0 (black) to x = 10 (255, 1, 0), drawn up to x = 9:
    // red steps 25.5 a pixel; green's step 1/10 truncates to 6553/65536, so
    // green reaches 1 only at x = 6, not at the true midpoint x = 5.
    for (const int depth : {24, 32}) {
        start(32);
        open_with_zbuffer(depth, 16, 4);
        const std::vector<int32_t> v = {0, 0, 10, 0, 10, 1, 0, 1};
        const std::vector<uint8_t> c = {0, 0, 0, 255, 1, 0, 255, 1, 0, 0, 0, 0};
        shaded(v, c);
        const Picture p = snapshot();
        for (int x = 0; x < 10; ++x) {
            const int red = (51 * x + 1) / 2;  // floor(25.5 x + 0.5)
            EXPECT_EQ(rgb_of(p.at(x, 0), depth), (std::array<int, 3>{red, x >= 6 ? 1 : 0, 0})) << x;
        }
        // Cut on the left, the row starts where the whole one had got to.
        tl::op_setclip(4, 15, 0, 3);
        shaded(v, c, true);
        const Picture cut = snapshot();
        for (int x = 0; x < 16; ++x) EXPECT_EQ(cut.at(x, 0), x >= 4 ? p.at(x, 0) : 0u) << x;
    }
    // Down the edges: a column from (0, 0, 0) at the top to 255 red ten rows down.
    start(32);
    open_with_zbuffer(32, 16, 16);
    const std::vector<int32_t> v = {0, 0, 1, 0, 1, 10, 0, 10};
    const std::vector<uint8_t> c = {0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0};
    shaded(v, c);
    const Picture p = snapshot();
    for (int y = 0; y < 10; ++y) EXPECT_EQ(rgb_of(p.at(0, y), 32)[0], (51 * y + 1) / 2) << y;
}

TEST_F(GouraudFill, SixteenBitPixelsTakeTheTopBitsOfEachChannel) {
    open_with_zbuffer(16, 16, 16);
    const std::vector<int32_t> v = {0, 0, 4, 0, 4, 4, 0, 4};
    struct Case {
        uint8_t r, g, b;
        uint32_t pixel;
    };
    for (const Case& k : {Case{255, 255, 255, 0xFFFF}, Case{255, 0, 0, 31u << 11}, Case{0, 255, 0, 63u << 5},
                          Case{0, 0, 255, 31}, Case{7, 3, 7, 0}, Case{8, 4, 8, 0x0821}}) {
        std::vector<uint8_t> c;
        for (int i = 0; i < 4; ++i) c.insert(c.end(), {k.r, k.g, k.b});
        shaded(v, c);
        EXPECT_EQ(snapshot().at(2, 2), k.pixel) << int{k.r} << "," << int{k.g} << "," << int{k.b};
    }
}
