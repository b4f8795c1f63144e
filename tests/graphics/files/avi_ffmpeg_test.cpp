// Movies made by ffmpeg (MS Video 1 and uncompressed at several depths) played
// into buffers and compared picture by picture with ffmpeg's own decoding.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/graphics/files/movie_files.h"
#include "tests/graphics/library_fixture.h"
#include "tests/support/temp_dir.h"

using tl::tl_state;
using namespace movie_files;

namespace {

constexpr int kWidth = 64, kHeight = 48, kFrames = 3;

class FfmpegMovies : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        m_ffmpeg = find_program("ffmpeg");
        if (m_ffmpeg.empty()) GTEST_SKIP() << "ffmpeg is not installed: the comparison with its decoding is skipped";
    }
    // ffmpeg's moving test pattern, encoded as the arguments say.
    std::string make(const std::string& name, const std::string& codec) {
        const std::string path = m_dir.file(name);
        const std::string command = m_ffmpeg + " -v error -f lavfi -i testsrc=size=" + std::to_string(kWidth) + "x" +
                                    std::to_string(kHeight) + ":rate=5 -frames:v " + std::to_string(kFrames) + " " +
                                    codec + " -y " + quoted(path);
        EXPECT_TRUE(run_capture(command)) << command;
        return path;
    }
    // ffmpeg's decoding: pictures top row first, packed.
    std::vector<uint8_t> decode(const std::string& path, const std::string& pix_fmt) {
        auto out = run_capture(m_ffmpeg + " -v error -i " + quoted(path) + " -f rawvideo -pix_fmt " + pix_fmt + " -");
        return out.value_or(std::vector<uint8_t>{});
    }
    const uint8_t* row(int y) const { return tl_state.bits + tl_state.rowbytes * (tl_state.maxy - y); }

    std::string m_ffmpeg;
    test_support::TempDir m_dir;
};

struct Case {
    const char* what;
    const char* codec;
    int32_t buffer;
    const char* pix_fmt;     // of ffmpeg's decoding to compare with
    int compared;            // bytes of each pixel compared (the fourth byte of a 32-bit pixel is the library's)
    bool five_bits = false;  // 5-bit fields expanded: ffmpeg repeats the top bits, the library rounds v x 255 / 31
};

}  // namespace

TEST_F(FfmpegMovies, PicturesAreFfmpegsOwn) {
    const Case cases[] = {
        {"MS Video 1 into 16 bits", "-c:v msvideo1", 16, "rgb555le", 2},
        {"MS Video 1 into 24 bits", "-c:v msvideo1", 24, "bgr24", 3, true},
        {"MS Video 1 into 32 bits", "-c:v msvideo1", 32, "bgra", 3, true},
        {"uncompressed 24 bits", "-c:v rawvideo -pix_fmt bgr24", 24, "bgr24", 3},
        {"uncompressed 24 bits into 16", "-c:v rawvideo -pix_fmt bgr24", 16, "bgr24", 0},
        {"uncompressed 16 bits", "-c:v rawvideo -pix_fmt rgb555le", 32, "bgra", 3, true},
        {"uncompressed 32 bits", "-c:v rawvideo -pix_fmt bgra", 32, "bgra", 3},
        {"uncompressed palette", "-c:v rawvideo -pix_fmt pal8", 32, "bgra", 3},
        {"uncompressed palette into 24 bits", "-c:v rawvideo -pix_fmt pal8", 24, "bgr24", 3},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = make("m" + std::to_string(n++) + ".avi", c.codec);
        const std::vector<uint8_t> theirs = decode(path, c.pix_fmt);
        const int their_bytes = std::string(c.pix_fmt) == "bgra" ? 4 : std::string(c.pix_fmt) == "bgr24" ? 3 : 2;
        ASSERT_EQ(theirs.size(), size_t(kFrames) * kWidth * kHeight * their_bytes);
        const int32_t slot = open_buffer(c.buffer, kWidth, kHeight);
        int32_t context[12];
        ASSERT_EQ(tl::op_aviopen(path.c_str(), context), 0);
        const int ours = c.buffer / 8;
        for (int f = 0; f < kFrames; ++f) {
            ASSERT_EQ(tl::op_aviplay(context, 1, 1), 1);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const uint8_t* mine = row(y) + x * ours;
                    const uint8_t* their = theirs.data() + ((size_t(f) * kHeight + y) * kWidth + x) * their_bytes;
                    if (c.compared == 0) {
                        // Reduced to 5-6-5, rounded to nearest.
                        const uint16_t p = static_cast<uint16_t>(mine[0] | mine[1] << 8);
                        const uint16_t expected =
                            static_cast<uint16_t>(((their[2] * 31 + 127) / 255) << 11 |
                                                  ((their[1] * 63 + 127) / 255) << 5 | (their[0] * 31 + 127) / 255);
                        ASSERT_EQ(p, expected) << f << ":" << x << "," << y;
                    } else if (c.buffer == 16) {
                        // 5-5-5 in the movie, 5-6-5 in the buffer with green's lowest bit 0.
                        const uint16_t p = static_cast<uint16_t>(their[0] | their[1] << 8);
                        const uint16_t expected = static_cast<uint16_t>((p & 0x7FE0) << 1 | (p & 0x1F));
                        ASSERT_EQ(mine[0] | mine[1] << 8, expected) << f << ":" << x << "," << y;
                    } else if (c.five_bits) {
                        for (int b = 0; b < 3; ++b)
                            ASSERT_EQ(mine[b], ((their[b] >> 3) * 255 + 15) / 31) << f << ":" << x << "," << y;
                    } else {
                        ASSERT_EQ(std::memcmp(mine, their, static_cast<size_t>(c.compared)), 0)
                            << f << ":" << x << "," << y << " ours " << int(mine[0]) << "," << int(mine[1]) << ","
                            << int(mine[2]) << " theirs " << int(their[0]) << "," << int(their[1]) << ","
                            << int(their[2]);
                    }
                }
        }
        EXPECT_EQ(tl::op_aviplay(context, 1, 1), 0);
        tl::op_avidone(context);
        tl::op_vbclose();
        tl::op_vbfree(slot);
    }
}
