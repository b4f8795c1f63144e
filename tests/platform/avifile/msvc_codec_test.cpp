// MS Video 1: byte vectors of single blocks, the decoder's block kinds and
// skip codes, exact round trips and the uncoded edge of odd-sized pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/avifile/msvc_decoder.h"
#include "platform/avifile/msvc_encoder.h"
#include "tests/platform/avifile/test_support.h"

using namespace avi;

namespace {

using Block16 = std::array<uint16_t, 16>;  // pixel (x, y) at y * 4 + x, y from the bottom
using Block8 = std::array<uint8_t, 16>;

std::vector<uint8_t> encode16(const Block16& p) {
    std::vector<uint8_t> out;
    msvc::encode_rgb555(p.data(), 4, 4, 4, out);
    return out;
}

std::vector<uint8_t> encode8(const Block8& p) {
    auto pal = avitest::test_palette();
    std::vector<uint8_t> out;
    msvc::encode_indexed(p.data(), 4, 4, 4, pal.data(), 256, out);
    return out;
}

Block16 decode16(const std::vector<uint8_t>& data, msvc::DecodeStats* stats = nullptr) {
    Block16 p{};
    EXPECT_TRUE(msvc::decode_rgb555(data.data(), data.size(), reinterpret_cast<uint8_t*>(p.data()), 8, 4, 4, stats));
    return p;
}

Block8 decode8(const std::vector<uint8_t>& data) {
    Block8 p{};
    EXPECT_TRUE(msvc::decode_indexed(data.data(), data.size(), p.data(), 4, 4, 4));
    return p;
}

// Eight colours, two per quadrant; the top-left quadrant is flat.
//   quadrant bottom-left (pixels 0,1,4,5):   1 2 / 2 1
//   bottom-right (2,3,6,7):                   3 3 / 4 4
//   top-left (8,9,12,13):                     5
//   top-right (10,11,14,15):                  6 7 / 6 7
constexpr Block16 kEightColours = {1, 2, 3, 3, 2, 1, 4, 4, 5, 5, 6, 7, 5, 5, 6, 7};

}  // namespace

TEST(MsvcEncoder, SixteenBitBlocksAsBytes) {
    struct Case {
        const char* what;
        Block16 pixels;
        std::vector<uint8_t> bytes;
    };
    const uint16_t X = 0x7C00, Y = 0x001F;
    const std::vector<Case> cases = {
        // one colour: the colour with bit 15 set, then the end of the picture
        {"one colour",
         Block16{0x1234, 0x1234, 0x1234, 0x1234, 0x1234, 0x1234, 0x1234, 0x1234, 0x1234, 0x1234, 0x1234, 0x1234, 0x1234,
                 0x1234, 0x1234, 0x1234},
         {0x34, 0x92, 0x00, 0x00}},
        // red 1 would make the high byte 0x84..0x87, a skip code: two colours instead
        {"one colour read as skip",
         Block16{0x0421, 0x0421, 0x0421, 0x0421, 0x0421, 0x0421, 0x0421, 0x0421, 0x0421, 0x0421, 0x0421, 0x0421, 0x0421,
                 0x0421, 0x0421, 0x0421},
         {0x01, 0x00, 0x21, 0x04, 0x21, 0x04, 0x00, 0x00}},
        // flags 0x3333 (left columns take colour a), a, b
        {"two colours",
         Block16{X, X, Y, Y, X, X, Y, Y, X, X, Y, Y, X, X, Y, Y},
         {0x33, 0x33, 0x00, 0x7C, 0x1F, 0x00, 0x00, 0x00}},
        // the top-right pixel must take colour b (flag bit 15 clear): colours swap
        {"two colours swapped",
         Block16{X, X, X, X, X, Y, X, X, X, X, X, X, X, X, X, X},
         {0x20, 0x00, 0x1F, 0x00, 0x00, 0x7C, 0x00, 0x00}},
        // flags 0x772D, then the pairs; bit 15 of the first colour marks eight colours
        {"eight colours", kEightColours, {0x2D, 0x77, 0x01, 0x80, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00,
                                          0x05, 0x00, 0x05, 0x00, 0x06, 0x00, 0x07, 0x00, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = encode16(c.pixels);
        EXPECT_EQ(bytes, c.bytes);
        msvc::DecodeStats stats;
        EXPECT_EQ(decode16(bytes, &stats), c.pixels);
        EXPECT_EQ(stats.skipped_blocks, 0u);
    }
}

TEST(MsvcEncoder, EightBitBlocksAsBytes) {
    Block8 eight;
    for (int i = 0; i < 16; ++i) eight[size_t(i)] = uint8_t(kEightColours[size_t(i)]);
    struct Case {
        const char* what;
        Block8 pixels;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"one colour", Block8{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, {0x07, 0x80, 0x00, 0x00}},
        {"two colours swapped",
         Block8{3, 3, 3, 3, 3, 9, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
         {0x20, 0x00, 0x09, 0x03, 0x00, 0x00}},
        // the high byte must be >= 0x90: pixels 12 and 15 take the first colour of
        // their pairs, so the top-right pair is swapped to 7, 6
        {"eight colours", eight, {0x2D, 0xBB, 1, 2, 3, 4, 5, 5, 7, 6, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = encode8(c.pixels);
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(decode8(bytes), c.pixels);
    }
}

TEST(MsvcEncoder, QuadrantOfThreeColoursKeepsTheBestPair) {
    // Bottom-left quadrant blues 0, 0, 1, 31: the pair {0, 31} errs by 1 only.
    Block16 p = kEightColours;
    p[0] = 0;
    p[1] = 0;
    p[4] = 1;
    p[5] = 31;
    Block16 got = decode16(encode16(p));
    EXPECT_EQ(got[0], 0);
    EXPECT_EQ(got[1], 0);
    EXPECT_EQ(got[4], 0);
    EXPECT_EQ(got[5], 31);
    for (int i : {2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(got[size_t(i)], p[size_t(i)]) << i;
}

TEST(MsvcEncoder, EveryFlatColourRoundTripsWithoutSkipCodes) {
    for (uint32_t c = 0; c < 0x8000; ++c) {
        Block16 p;
        p.fill(uint16_t(c));
        msvc::DecodeStats stats;
        ASSERT_EQ(decode16(encode16(p), &stats), p) << c;
        ASSERT_EQ(stats.skipped_blocks, 0u) << c;
    }
}

TEST(MsvcEncoder, PicturesOfTwoColourQuadrantsRoundTripExactly) {
    for (int bits : {24, 8}) {
        for (auto [w, h] : {std::pair{16, 12}, std::pair{64, 48}}) {
            SCOPED_TRACE(testing::Message() << bits << " bits " << w << "x" << h);
            for (int frame = 0; frame < 4; ++frame) {
                auto pic = avitest::two_colour_pattern(w, h, bits, frame);
                std::vector<uint8_t> coded;
                msvc::DecodeStats stats;
                if (bits == 8) {
                    auto pal = avitest::test_palette();
                    msvc::encode_indexed(pic.bytes.data(), pic.row_bytes, w, h, pal.data(), 256, coded);
                    auto out = avitest::blank_picture(w, h, 8);
                    ASSERT_TRUE(msvc::decode_indexed(coded.data(), coded.size(), out.bytes.data(), out.row_bytes, w, h,
                                                     &stats));
                    EXPECT_EQ(out.bytes, pic.bytes);
                } else {
                    std::vector<uint16_t> q(size_t(w * h));
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x) q[size_t(y * w + x)] = avitest::quantise(pic.row(y) + 3 * x);
                    msvc::encode_rgb555(q.data(), size_t(w), w, h, coded);
                    std::vector<uint16_t> out(q.size());
                    ASSERT_TRUE(msvc::decode_rgb555(coded.data(), coded.size(), reinterpret_cast<uint8_t*>(out.data()),
                                                    size_t(w) * 2, w, h, &stats));
                    EXPECT_EQ(out, q);
                }
                EXPECT_EQ(stats.skipped_blocks, 0u);
                ASSERT_GE(coded.size(), 2u);
                EXPECT_EQ(coded[coded.size() - 1], 0);
                EXPECT_EQ(coded[coded.size() - 2], 0);
            }
        }
    }
}

TEST(MsvcEncoder, OddSizesCodeWholeBlocksFromRowHeightMod4) {
    // 6 x 7: one block over DIB rows 3..6 and columns 0..3; the rest uncoded.
    const int w = 6, h = 7;
    std::vector<uint16_t> pic(size_t(w * h));
    for (int i = 0; i < w * h; ++i) pic[size_t(i)] = uint16_t(0x1000 + i);
    for (int y = 3; y < 7; ++y)
        for (int x = 0; x < 4; ++x) pic[size_t(y * w + x)] = (x < 2) ? 0x0111 : 0x0222;
    std::vector<uint8_t> coded;
    msvc::encode_rgb555(pic.data(), size_t(w), w, h, coded);
    EXPECT_EQ(coded.size(), 6u + 2u);  // one two-colour block, end

    std::vector<uint16_t> out(size_t(w * h), 0xFFFF);  // rows of 12 bytes
    ASSERT_TRUE(msvc::decode_rgb555(coded.data(), coded.size(), reinterpret_cast<uint8_t*>(out.data()), 12, w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint16_t want = (y >= 3 && x < 4) ? pic[size_t(y * w + x)] : 0xFFFF;  // uncoded pixels untouched
            EXPECT_EQ(out[size_t(y * w + x)], want) << x << "," << y;
        }

    // Narrower or lower than one block: nothing but the end.
    coded.clear();
    msvc::encode_rgb555(pic.data(), size_t(w), 3, 7, coded);
    EXPECT_EQ(coded, (std::vector<uint8_t>{0, 0}));
}

TEST(MsvcDecoder, SkipCodesKeepThePreviousPicture) {
    // Three blocks in a row (12 x 4), previous picture 1, 2, 3 per block.
    auto words = [](std::initializer_list<uint16_t> ws) {
        std::vector<uint8_t> b;
        for (uint16_t w : ws) b.insert(b.end(), {uint8_t(w), uint8_t(w >> 8)});
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        std::array<uint16_t, 3> blocks;
        uint32_t skipped;
    };
    const std::vector<Case> cases = {
        {"skip one", words({0x9011, 0x8401, 0x9013, 0}), {0x1011, 2, 0x1013}, 1},
        {"skip two", words({0x8402, 0x9013, 0}), {1, 2, 0x1013}, 2},
        {"skip all (count over the end)", words({0x8500}), {1, 2, 3}, 3},
        // 8 colours with a pair per quadrant; the flags pick the second colours only
        {"eight colours", words({0x9011, 0x0000, 0x8005, 6, 7, 8, 9, 10, 11, 12, 0x9013, 0}), {0x1011, 0, 0x1013}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint16_t> pic(12 * 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 12; ++x) pic[size_t(y * 12 + x)] = uint16_t(1 + x / 4);
        msvc::DecodeStats stats;
        ASSERT_TRUE(msvc::decode_rgb555(c.data.data(), c.data.size(), reinterpret_cast<uint8_t*>(pic.data()), 24, 12, 4,
                                        &stats));
        EXPECT_EQ(stats.skipped_blocks, c.skipped);
        for (int b = 0; b < 3; ++b) {
            if (c.blocks[size_t(b)] == 0) continue;
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) EXPECT_EQ(pic[size_t(y * 12 + b * 4 + x)], c.blocks[size_t(b)]);
        }
        if (std::string(c.what) == "eight colours") {
            // second colour of each quadrant of block 1: 6, 8, 10, 12
            EXPECT_EQ(pic[4], 6);
            EXPECT_EQ(pic[6], 8);
            EXPECT_EQ(pic[2 * 12 + 4], 10);
            EXPECT_EQ(pic[3 * 12 + 7], 12);
        }
    }
}

TEST(MsvcDecoder, DataEndingEarlyFailsWithoutReadingPastIt) {
    Block16 p = kEightColours;
    std::vector<uint16_t> pic(64 * 8);
    for (size_t i = 0; i < pic.size(); ++i) pic[i] = p[(i % 4) + 4 * ((i / 64) % 4)] + uint16_t(i % 64 / 4);
    std::vector<uint8_t> coded;
    msvc::encode_rgb555(pic.data(), 64, 64, 8, coded);
    const size_t body = coded.size() - 2;  // without the end marker
    for (size_t n = 0; n < body; ++n) {
        std::vector<uint8_t> cut(coded.begin(), coded.begin() + std::ptrdiff_t(n));  // exact-size copy
        std::vector<uint8_t> out(64 * 8 * 2);
        EXPECT_FALSE(msvc::decode_rgb555(cut.data(), cut.size(), out.data(), 128, 64, 8)) << n;
    }
    std::vector<uint8_t> out(64 * 8 * 2);
    EXPECT_TRUE(msvc::decode_rgb555(coded.data(), body, out.data(), 128, 64, 8));
}
