// Nearest scaling, rotated sizes, rotation and shear of images in caller memory.
#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <random>
#include <vector>

#include "tests/graphics/library_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes scaled(const Bytes& source, int sw, int sh, int dw, int dh) {
    Bytes out(static_cast<size_t>(dw) * dh, 0xEE);
    EXPECT_EQ(tl::op_scale(source.data(), out.data(), sw, sh, dw, dh), 0);
    return out;
}

Bytes rotated(const Bytes& source, int w, int h, int angle, int& nw, int& nh) {
    EXPECT_EQ(tl::op_rotsize(w, h, angle, &nw, &nh), 0);
    Bytes out(static_cast<size_t>(nw) * nh, 0xEE);
    EXPECT_EQ(tl::op_rotate(source.data(), out.data(), w, h, angle), 0);
    return out;
}

Bytes counting(int n) {
    Bytes v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), uint8_t{1});
    return v;
}

class ImageTransforms : public LibraryTest {};

}  // namespace

TEST_F(ImageTransforms, NearestScalingPicksAsBresenhamSpreadsTheSteps) {
    const struct {
        Bytes source;
        int sw, sh, dw, dh;
        Bytes expected;
    } cases[] = {
        {{1, 2}, 2, 1, 4, 1, {1, 1, 2, 2}},
        {{1, 2, 3, 4}, 4, 1, 2, 1, {1, 3}},
        {{1, 2, 3, 4, 5, 6}, 3, 2, 3, 2, {1, 2, 3, 4, 5, 6}},
        // Rows [1, 2] and [3, 4] enlarged: a repeated row or column is the one before it.
        {{1, 2, 3, 4}, 2, 2, 3, 3, {1, 2, 2, 3, 4, 4, 3, 4, 4}},
        {counting(9), 3, 3, 2, 2, {1, 2, 4, 5}},
        // Shrinking one axis and enlarging the other.
        {{1, 2, 3, 4, 5, 6}, 3, 2, 2, 4, {1, 2, 1, 2, 4, 5, 4, 5}},
    };
    for (const auto& c : cases) EXPECT_EQ(scaled(c.source, c.sw, c.sh, c.dw, c.dh), c.expected) << c.sw << "x" << c.sh;
}

TEST_F(ImageTransforms, EverySourcePixelIsRepeatedOrSkippedEvenly) {
    std::mt19937 random(144);
    for (int round = 0; round < 200; ++round) {
        const int s = 1 + static_cast<int>(random() % 250), d = 1 + static_cast<int>(random() % 600);
        const Bytes out = scaled(counting(s), s, 1, d, 1);
        SCOPED_TRACE(testing::Message() << s << " to " << d);
        ASSERT_EQ(out.front(), 1);
        if (d >= s) {
            // Each source pixel appears d / s times, rounded one way or the other, in order.
            std::map<uint8_t, int> times;
            for (uint8_t v : out) ++times[v];
            ASSERT_EQ(times.size(), static_cast<size_t>(s));
            for (const auto& [value, n] : times) ASSERT_TRUE(n == d / s || n == (d + s - 1) / s) << int(value);
            ASSERT_TRUE(std::is_sorted(out.begin(), out.end()));
        } else {
            // Kept pixels lie s / d apart, rounded one way or the other.
            for (size_t i = 1; i < out.size(); ++i) {
                const int gap = out[i] - out[i - 1];
                ASSERT_TRUE(gap == s / d || gap == (s + d - 1) / d) << gap;
            }
        }
    }
}

TEST_F(ImageTransforms, BitmapFormsMoveWholePixelsOfTheDepth) {
    const Bytes two = {1, 2, 3, 4, 5, 6};  // two 24-bit pixels, or three 16-bit ones
    for (const auto& [depth, expected] : {std::pair{24, Bytes{1, 2, 3, 1, 2, 3, 4, 5, 6, 4, 5, 6}},
                                          std::pair{16, Bytes{1, 2, 1, 2, 3, 4, 3, 4, 5, 6, 5, 6}}}) {
        start(32);
        open_buffer(depth, 4, 4);
        const int pixels = depth == 24 ? 2 : 3;
        Bytes out(expected.size(), 0xEE);
        EXPECT_EQ(tl::op_scaledcb(two.data(), out.data(), pixels, 1, 2 * pixels, 1), 0);
        EXPECT_EQ(out, expected) << depth;
    }
}

TEST_F(ImageTransforms, RotatedSizes) {
    const struct {
        int w, h, angle, nw, nh;
    } cases[] = {{13, 7, 0, 13, 7},         {13, 7, 900, 7, 13},       {13, 7, -900, 7, 13},       {13, 7, 1800, 13, 7},
                 {100, 100, 450, 141, 141}, {800, 575, 300, 980, 898}, {800, 575, 3900, 980, 898}, {1, 1, 450, 1, 1}};
    for (const auto& c : cases) {
        int nw = -1, nh = -1;
        EXPECT_EQ(tl::op_rotsize(c.w, c.h, c.angle, &nw, &nh), 0);
        EXPECT_EQ(nw, c.nw) << c.w << "x" << c.h << " by " << c.angle;
        EXPECT_EQ(nh, c.nh) << c.w << "x" << c.h << " by " << c.angle;
    }
}

TEST_F(ImageTransforms, QuarterTurnsAreTheTransposedAndMirroredPicture) {
    const int w = 7, h = 4;
    const Bytes source = counting(w * h);
    const auto src = [&](int x, int y) { return source[static_cast<size_t>(y) * w + x]; };
    int nw = 0, nh = 0;
    Bytes out = rotated(source, w, h, 0, nw, nh);
    EXPECT_EQ(out, source);
    out = rotated(source, w, h, 900, nw, nh);
    ASSERT_EQ(nw, h);
    ASSERT_EQ(nh, w);
    // Counter-clockwise with the stored rows going up: column i of row j is source (j, h - 1 - i).
    for (int j = 0; j < nh; ++j)
        for (int i = 0; i < nw; ++i)
            ASSERT_EQ(out[static_cast<size_t>(j) * nw + i], src(j, h - 1 - i)) << i << "," << j;
    out = rotated(source, w, h, 2700, nw, nh);
    for (int j = 0; j < nh; ++j)
        for (int i = 0; i < nw; ++i)
            ASSERT_EQ(out[static_cast<size_t>(j) * nw + i], src(w - 1 - j, i)) << i << "," << j;
    out = rotated(source, w, h, 1800, nw, nh);
    for (int j = 0; j < nh; ++j)
        for (int i = 0; i < nw; ++i) ASSERT_EQ(out[static_cast<size_t>(j) * nw + i], src(w - 1 - i, h - 1 - j));
}

TEST_F(ImageTransforms, PixelsOutsideTheTurnedSourceAreZero) {
    const Bytes ones(20 * 20, 1);
    int nw = 0, nh = 0;
    const Bytes out = rotated(ones, 20, 20, 450, nw, nh);
    ASSERT_EQ(nw, 28);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[static_cast<size_t>(nw) - 1], 0);
    EXPECT_EQ(out.back(), 0);
    EXPECT_EQ(out[static_cast<size_t>(nh / 2) * nw + nw / 2], 1);
    // Dcb form at 24 bits: whole pixels, the same places.
    open_buffer(24, 4, 4);
    const Bytes triple_ones(20 * 20 * 3, 1);
    Bytes out3(static_cast<size_t>(nw) * nh * 3, 0xEE);
    EXPECT_EQ(tl::op_rotdcb(triple_ones.data(), out3.data(), 20, 20, 450), 0);
    for (size_t k = 0; k < out.size(); ++k) ASSERT_EQ(out3[3 * k] + out3[3 * k + 1] + out3[3 * k + 2], 3 * out[k]);
}

TEST_F(ImageTransforms, ShearsSpreadTheExtraLengthOverTheLines) {
    const Bytes rows = counting(12);    // four stored rows of three
    const Bytes columns = counting(6);  // two stored rows of three
    const struct {
        const Bytes& source;
        int w, h, new_size, type;
        Bytes expected;
    } cases[] = {
        // Horizontal, offsets 0, 1, 2, 2: higher rows lean right with bit 0, left without.
        {rows, 3, 4, 5, 1, {1, 2, 3, 0, 0, 0, 4, 5, 6, 0, 0, 0, 7, 8, 9, 0, 0, 10, 11, 12}},
        {rows, 3, 4, 5, 0, {0, 0, 1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 10, 11, 12, 0, 0}},
        {rows, 3, 4, 3, 1, rows},
        {rows, 3, 4, 1, 0, rows},  // a new size below the extent keeps the extent
        // Vertical, offsets 0, 1, 2: the column processed first sits highest.
        {columns, 3, 2, 4, 2, {0, 0, 3, 0, 2, 6, 1, 5, 0, 4, 0, 0}},
        {columns, 3, 2, 4, 3, {1, 0, 0, 4, 2, 0, 0, 5, 3, 0, 0, 6}},
        {columns, 3, 2, 2, 3, columns},
    };
    for (const auto& c : cases) {
        Bytes out(c.expected.size(), 0xEE);
        EXPECT_EQ(tl::op_shear(c.source.data(), out.data(), c.w, c.h, c.new_size, c.type), 0);
        EXPECT_EQ(out, c.expected) << "type " << c.type << " to " << c.new_size;
    }
    open_buffer(32, 4, 4);
    const Bytes pixels = {1, 2, 3, 4, 5, 6};  // one row of two 3-byte pixels
    Bytes out(3 * 3, 0xEE);
    EXPECT_EQ(tl::op_sheardcb(pixels.data(), out.data(), 2, 1, 3, 1), 0);
    EXPECT_EQ(out, (Bytes{0, 0, 0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(ImageTransforms, SizesWhoseBytesDoNotFit32BitsAreRefusedUntouched) {
    Bytes small(64, 0xEE);
    EXPECT_EQ(tl::op_scale(small.data(), small.data(), 2, 2, 65536, 65536), -2);
    EXPECT_EQ(tl::op_rotate(small.data(), small.data(), 46341, 46341, 0), -2);
    EXPECT_EQ(tl::op_rotate(small.data(), small.data(), 40000, 40000, 450), -2);  // the turned box is too large
    EXPECT_EQ(tl::op_shear(small.data(), small.data(), 2, 2, -1, 0), -2);         // unsigned: the largest size
    EXPECT_EQ(tl::op_shear(small.data(), small.data(), 2, 2, 1 << 30, 2), -2);
    EXPECT_EQ(small, Bytes(64, 0xEE));
    // Empty images do nothing.
    EXPECT_EQ(tl::op_scale(small.data(), small.data(), 0, 2, 4, 4), 0);
    EXPECT_EQ(tl::op_rotate(small.data(), small.data(), -3, 2, 0), 0);
    EXPECT_EQ(small, Bytes(64, 0xEE));
}
