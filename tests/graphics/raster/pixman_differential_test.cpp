// Nearest scaling and rotation against pixman with a nearest filter, on index
// images (a8) and on bitmaps at 16 and 24 bits (r5g6b5, r8g8b8).
//
// pixman samples each destination pixel at its centre mapped through the
// transform and takes the source pixel floor(x - 1/65536). Our scaler picks
// its pixels by Bresenham's spread and the rotation samples from the
// destination pixel's corner; both are the same nearest-neighbour resampling
// with another phase, so pixman is given that phase in the transform's
// translation. Scaling by 2 and by 1/2 needs none.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

#include "graphics/raster/trigonometry.h"
#include "tests/graphics/library_fixture.h"

#if defined(SEDTRACE_HAVE_PIXMAN)
#include <pixman.h>
#endif

namespace {

using Bytes = std::vector<uint8_t>;

struct Format {
    int depth;  // the library's depth whose bitmap form this is; 8 = index images
    int bytes;
#if defined(SEDTRACE_HAVE_PIXMAN)
    pixman_format_code_t pixman;
#endif
};

#if defined(SEDTRACE_HAVE_PIXMAN)
const Format kFormats[] = {{8, 1, PIXMAN_a8}, {16, 2, PIXMAN_r5g6b5}, {24, 3, PIXMAN_r8g8b8}};

// The packed image through pixman's nearest filter (rows padded to 4 bytes there).
Bytes through_pixman(const Bytes& source, int w, int h, int dw, int dh, const Format& f, const pixman_transform_t& t) {
    const int in_stride = (w * f.bytes + 3) / 4 * 4, out_stride = (dw * f.bytes + 3) / 4 * 4;
    std::vector<uint32_t> in(static_cast<size_t>(in_stride) * h / 4 + 1),
        out(static_cast<size_t>(out_stride) * dh / 4 + 1);
    for (int y = 0; y < h; ++y)
        std::memcpy(reinterpret_cast<uint8_t*>(in.data()) + y * in_stride,
                    &source[static_cast<size_t>(y) * w * f.bytes], static_cast<size_t>(w) * f.bytes);
    pixman_image_t* src = pixman_image_create_bits(f.pixman, w, h, in.data(), in_stride);
    pixman_image_t* dst = pixman_image_create_bits(f.pixman, dw, dh, out.data(), out_stride);
    pixman_image_set_transform(src, &t);
    pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, dw, dh);
    pixman_image_unref(src);
    pixman_image_unref(dst);
    Bytes result(static_cast<size_t>(dw) * dh * f.bytes);
    for (int y = 0; y < dh; ++y)
        std::memcpy(&result[static_cast<size_t>(y) * dw * f.bytes],
                    reinterpret_cast<const uint8_t*>(out.data()) + y * out_stride, static_cast<size_t>(dw) * f.bytes);
    return result;
}

pixman_fixed_t fixed(double v) { return static_cast<pixman_fixed_t>(std::lround(v * 65536.0)); }

// Every pixel a value of its own, no byte 0 (so samples outside the source show).
Bytes picture(int w, int h, int bytes, unsigned seed) {
    std::mt19937 random(seed);
    Bytes b(static_cast<size_t>(w) * h * bytes);
    for (uint8_t& v : b) v = static_cast<uint8_t>(1 + random() % 255);
    return b;
}
#endif

class PixmanDifferential : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
#if !defined(SEDTRACE_HAVE_PIXMAN)
        GTEST_SKIP() << "pixman is not installed: the differential tests are skipped";
#endif
    }
    // The bitmap forms take their pixel size from the depth of the buffer last opened.
    void use_depth(int depth) {
        start(32);
        if (depth != 8) open_buffer(depth, 4, 4);
    }
};

}  // namespace

#if defined(SEDTRACE_HAVE_PIXMAN)

TEST_F(PixmanDifferential, ScalingByTwoAndByAHalfSamplesAtPixelCentres) {
    for (const Format& f : kFormats) {
        use_depth(f.depth);
        for (const auto& [w, h, dw, dh] :
             {std::array{40, 22, 80, 44}, std::array{40, 22, 20, 11}, std::array{33, 17, 66, 34},
              std::array{800, 575, 1600, 1150}, std::array{800, 574, 400, 287}}) {
            SCOPED_TRACE(testing::Message() << f.depth << " bits, " << w << "x" << h << " to " << dw << "x" << dh);
            const Bytes source = picture(w, h, f.bytes, 7);
            Bytes ours(static_cast<size_t>(dw) * dh * f.bytes);
            const auto scale = f.depth == 8 ? tl::op_scale : tl::op_scaledcb;
            ASSERT_EQ(scale(source.data(), ours.data(), w, h, dw, dh), 0);
            const pixman_transform_t t = {
                {{fixed(double(w) / dw), 0, 0}, {0, fixed(double(h) / dh), 0}, {0, 0, pixman_fixed_1}}};
            ASSERT_EQ(ours, through_pixman(source, w, h, dw, dh, f, t));
        }
    }
}

TEST_F(PixmanDifferential, AnyScalingIsNearestSamplingWithThePickedPhase) {
    // Destination sizes that are powers of two make every ratio and phase exact in 16.16.
    const std::array<int, 4> sizes[] = {{5, 3, 16, 8},    {7, 9, 32, 4},    {100, 70, 64, 32},
                                        {48, 40, 64, 64}, {80, 13, 64, 16}, {300, 200, 256, 128}};
    for (const Format& f : kFormats) {
        use_depth(f.depth);
        for (const auto& [w, h, dw, dh] : sizes) {
            SCOPED_TRACE(testing::Message() << f.depth << " bits, " << w << "x" << h << " to " << dw << "x" << dh);
            const Bytes source = picture(w, h, f.bytes, 11);
            Bytes ours(static_cast<size_t>(dw) * dh * f.bytes);
            const auto scale = f.depth == 8 ? tl::op_scale : tl::op_scaledcb;
            ASSERT_EQ(scale(source.data(), ours.data(), w, h, dw, dh), 0);
            // Enlarging, destination i takes floor(((i + 1) s - 1) / d); shrinking, floor(i s / d):
            // the centre's sample moved by (s - 1) / 2d forward or back, plus pixman's 1/65536.
            const auto phase = [](int s, int d) { return (d >= s ? 1 : -1) * (s - 1) / (2.0 * d) + 1 / 65536.0; };
            const pixman_transform_t t = {{{fixed(double(w) / dw), 0, fixed(phase(w, dw))},
                                           {0, fixed(double(h) / dh), fixed(phase(h, dh))},
                                           {0, 0, pixman_fixed_1}}};
            ASSERT_EQ(ours, through_pixman(source, w, h, dw, dh, f, t));
        }
    }
}

TEST_F(PixmanDifferential, RotationSamplesAsPixmanDoesAwayFromPixelEdges) {
    const int angles[] = {0, 1, 150, 300, 450, 900, 1234, 1800, 2250, 2999, 3599, -300};
    for (const Format& f : kFormats) {
        use_depth(f.depth);
        for (const auto& [w, h] : {std::pair{37, 23}, std::pair{64, 48}, std::pair{800, 575}})
            for (const int angle : angles) {
                if (w == 800 && angle % 300 != 0) continue;
                SCOPED_TRACE(testing::Message() << f.depth << " bits, " << w << "x" << h << " by " << angle);
                int W = 0, H = 0;
                ASSERT_EQ(tl::op_rotsize(w, h, angle, &W, &H), 0);
                const Bytes source = picture(w, h, f.bytes, 13);
                Bytes ours(static_cast<size_t>(W) * H * f.bytes);
                const auto rotate = f.depth == 8 ? tl::op_rotate : tl::op_rotdcb;
                ASSERT_EQ(rotate(source.data(), ours.data(), w, h, angle), 0);
                // The table's cosine and sine; pixman maps the centre (i + 1/2, j + 1/2) to the
                // sample of (i, j), plus its 1/65536.
                const tl::FixedCosSin cs = tl::fixed_cos_sin(angle);
                const double c = cs.cos / 65536.0, s = cs.sin / 65536.0, e = 1 / 65536.0;
                const pixman_transform_t t = {{{fixed(c), fixed(s), fixed(w / 2.0 - c * W / 2 - s * H / 2 + e)},
                                               {fixed(-s), fixed(c), fixed(h / 2.0 + s * W / 2 - c * H / 2 + e)},
                                               {0, 0, pixman_fixed_1}}};
                const Bytes theirs = through_pixman(source, w, h, W, H, f, t);
                int differing = 0;
                for (int j = 0; j < H; ++j)
                    for (int i = 0; i < W; ++i) {
                        const size_t at = (static_cast<size_t>(j) * W + i) * f.bytes;
                        if (std::memcmp(&ours[at], &theirs[at], f.bytes) == 0) continue;
                        // A sample within rounding of a pixel edge may fall either way.
                        const double x = w / 2.0 + (i - (W - 1) / 2.0) * c + (j - (H - 1) / 2.0) * s;
                        const double y = h / 2.0 - (i - (W - 1) / 2.0) * s + (j - (H - 1) / 2.0) * c;
                        const auto near_edge = [](double v) { return std::fabs(v - std::round(v)) < 1.0 / 1024; };
                        ASSERT_TRUE(near_edge(x) || near_edge(y))
                            << "pixel " << i << "," << j << " samples " << x << "," << y;
                        ++differing;
                    }
                EXPECT_LE(differing, W * H / 100);
            }
    }
}

#endif
