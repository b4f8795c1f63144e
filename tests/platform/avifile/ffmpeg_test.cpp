// Checks against an independent decoder: Debian's ffprobe and ffmpeg read our
// movies as MS Video 1 and decode them to the quantised pictures, and our
// decoder reproduces ffmpeg's own MS Video 1 encoding (which uses skips).
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "platform/avifile/byte_source.h"
#include "platform/avifile/msvc_decoder.h"
#include "platform/avifile/riff_reader.h"
#include "tests/platform/avifile/test_support.h"

using namespace avi;

namespace {

class Ffmpeg : public testing::Test {
protected:
    void SetUp() override {
        m_ffmpeg = avitest::find_program("ffmpeg");
        m_ffprobe = avitest::find_program("ffprobe");
        if (m_ffmpeg.empty() || m_ffprobe.empty())
            GTEST_SKIP() << "ffmpeg/ffprobe are not installed: the check against an independent decoder is skipped";
    }

    std::map<std::string, std::string> probe(const std::string& path) {
        auto out = avitest::run_capture(m_ffprobe +
                                        " -v error -count_frames -select_streams v:0 -show_entries "
                                        "stream=codec_name,codec_tag_string,width,height,nb_read_frames,r_frame_rate "
                                        "-of default=noprint_wrappers=1 " +
                                        avitest::quoted(path));
        std::map<std::string, std::string> kv;
        if (!out) return kv;
        std::istringstream in(std::string(out->begin(), out->end()));
        std::string line;
        while (std::getline(in, line)) {
            auto eq = line.find('=');
            if (eq != std::string::npos) kv[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return kv;
    }

    // ffmpeg's decoding of a movie: pictures top row first, packed.
    std::vector<uint8_t> decode(const std::string& path, const char* pix_fmt) {
        auto out = avitest::run_capture(m_ffmpeg + " -v error -i " + avitest::quoted(path) + " -f rawvideo -pix_fmt " +
                                        pix_fmt + " -");
        return out ? *out : std::vector<uint8_t>{};
    }

    std::string m_ffmpeg, m_ffprobe;
};

uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// RGB555 pixels of a bottom-up 16-bit DIB, top row first like ffmpeg's output.
std::vector<uint16_t> top_down16(const std::vector<uint8_t>& dib, int w, int h) {
    std::vector<uint16_t> q;
    const size_t row = size_t((w * 16 + 31) / 32 * 4);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) q.push_back(le16(&dib[size_t(y) * row + 2 * size_t(x)]));
    return q;
}

// ffmpeg's rgb555le frame i; it keeps bit 15 of colours that carried a flag.
std::vector<uint16_t> ffmpeg_frame16(const std::vector<uint8_t>& raw, int w, int h, size_t i) {
    std::vector<uint16_t> q;
    const size_t n = size_t(w) * size_t(h);
    for (size_t k = 0; k < n; ++k) q.push_back(le16(&raw[2 * (i * n + k)]) & 0x7FFF);
    return q;
}

}  // namespace

TEST_F(Ffmpeg, ProbesAsMsVideo1WithItsSizeFramesAndRate) {
    struct Case {
        int w, h, bits;
    };
    for (auto c : {Case{64, 48, 24}, Case{800, 575, 24}, Case{64, 48, 8}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " " << c.bits << " bits");
        avitest::TempDir dir;
        std::vector<avitest::Picture> frames;
        for (int f = 0; f < 3; ++f) frames.push_back(avitest::two_colour_pattern(c.w, c.h, c.bits, f));
        ASSERT_EQ(avitest::write_movie(dir.file("m.avi"), 0x4356534D, frames, avitest::test_palette()), 0);
        auto kv = probe(dir.file("m.avi"));
        EXPECT_EQ(kv["codec_name"], "msvideo1");
        EXPECT_EQ(kv["codec_tag_string"], "MSVC");
        EXPECT_EQ(kv["width"], std::to_string(c.w));
        EXPECT_EQ(kv["height"], std::to_string(c.h));
        EXPECT_EQ(kv["nb_read_frames"], "3");
        EXPECT_EQ(kv["r_frame_rate"], "10/1");
    }
}

TEST_F(Ffmpeg, DecodesToTheFramesQuantisedToRgb555) {
    avitest::TempDir dir;
    const int w = 64, h = 48;
    std::vector<avitest::Picture> frames;
    for (int f = 0; f < 4; ++f) frames.push_back(avitest::two_colour_pattern(w, h, 24, f));
    ASSERT_EQ(avitest::write_movie(dir.file("m.avi"), kHandlerMsvc, frames), 0);
    auto raw = decode(dir.file("m.avi"), "rgb555le");
    ASSERT_EQ(raw.size(), 4u * w * h * 2);
    for (size_t f = 0; f < 4; ++f) {
        std::vector<uint16_t> want;
        for (int y = h - 1; y >= 0; --y)
            for (int x = 0; x < w; ++x) want.push_back(avitest::quantise(frames[f].row(y) + 3 * x));
        EXPECT_EQ(ffmpeg_frame16(raw, w, h, f), want) << "frame " << f;
    }
}

TEST_F(Ffmpeg, DecodesEightBitMoviesThroughThePalette) {
    avitest::TempDir dir;
    const int w = 32, h = 16;
    const auto pal = avitest::test_palette();
    std::vector<avitest::Picture> frames;
    for (int f = 0; f < 3; ++f) frames.push_back(avitest::two_colour_pattern(w, h, 8, f));
    ASSERT_EQ(avitest::write_movie(dir.file("m.avi"), kHandlerMsvc, frames, pal), 0);
    auto raw = decode(dir.file("m.avi"), "rgb24");
    ASSERT_EQ(raw.size(), 3u * w * h * 3);
    for (size_t f = 0; f < 3; ++f) {
        std::vector<uint8_t> want;
        for (int y = h - 1; y >= 0; --y)
            for (int x = 0; x < w; ++x) {
                const RgbQuad& q = pal[frames[f].row(y)[x]];
                want.insert(want.end(), {q.red, q.green, q.blue});
            }
        std::vector<uint8_t> got(raw.begin() + std::ptrdiff_t(f * w * h * 3),
                                 raw.begin() + std::ptrdiff_t((f + 1) * w * h * 3));
        EXPECT_EQ(got, want) << "frame " << f;
    }
}

TEST_F(Ffmpeg, OddSizedFramesLeaveTheSameEdgeUncoded) {
    // The animation's 800 x 575: whole blocks over the top 572 rows only.
    avitest::TempDir dir;
    const int w = 800, h = 575;
    std::vector<avitest::Picture> frames;
    for (int f = 0; f < 2; ++f) {
        frames.push_back(avitest::two_colour_pattern(w, h, 24, f));
        for (int y = 0; y < 3; ++y)  // the bottom rows hold a colour that would show
            for (int x = 0; x < w; ++x) frames.back().row(y)[3 * x] = 0xFF;
    }
    ASSERT_EQ(avitest::write_movie(dir.file("m.avi"), kHandlerMsvc, frames), 0);
    auto raw = decode(dir.file("m.avi"), "rgb555le");
    ASSERT_EQ(raw.size(), 2u * w * h * 2);
    auto ours = avitest::read_movie(dir.file("m.avi"));
    ASSERT_TRUE(ours);
    ASSERT_EQ(ours->pictures.size(), 2u);
    for (size_t f = 0; f < 2; ++f) {
        auto theirs = ffmpeg_frame16(raw, w, h, f);
        EXPECT_EQ(top_down16(ours->pictures[f], w, h), theirs) << "frame " << f;
        size_t mismatches = 0, uncoded_set = 0;
        for (int t = 0; t < h; ++t) {  // t: row from the top
            const int y = h - 1 - t;
            for (int x = 0; x < w; ++x) {
                uint16_t got = theirs[size_t(t) * w + size_t(x)];
                if (y < 3)
                    uncoded_set += got != 0;
                else
                    mismatches += got != avitest::quantise(frames[f].row(y) + 3 * x);
            }
        }
        EXPECT_EQ(mismatches, 0u);
        EXPECT_EQ(uncoded_set, 0u);
    }
}

TEST_F(Ffmpeg, OurDecoderReproducesFfmpegsOwnEncoding) {
    avitest::TempDir dir;
    const std::string path = dir.file("ff.avi");
    const int w = 96, h = 64, n = 12;
    ASSERT_TRUE(avitest::run_capture(m_ffmpeg + " -v error -y -f lavfi -i testsrc=size=96x64:rate=10 -frames:v " +
                                     std::to_string(n) + " -c:v msvideo1 " + avitest::quoted(path)));
    auto raw = decode(path, "rgb555le");
    ASSERT_EQ(raw.size(), size_t(n) * w * h * 2);

    auto ours = avitest::read_movie(path);
    ASSERT_TRUE(ours);
    ASSERT_EQ(ours->pictures.size(), size_t(n));
    for (size_t f = 0; f < size_t(n); ++f)
        EXPECT_EQ(top_down16(ours->pictures[f], w, h), ffmpeg_frame16(raw, w, h, f)) << "frame " << f;

    // Backwards, each picture is rebuilt from the last key frame before it.
    uint32_t stream = 0;
    ASSERT_EQ(AVIStreamOpenFromFileA(&stream, path.c_str(), kTypeVideo, 0, kModeShareDenyWrite, nullptr), 0);
    uint32_t getter = AVIStreamGetFrameOpen(stream, nullptr);
    ASSERT_NE(getter, 0u);
    for (int f = n - 1; f >= 0; --f) {
        auto* dib = static_cast<const uint8_t*>(AVIStreamGetFrame(getter, f));
        ASSERT_NE(dib, nullptr);
        std::vector<uint8_t> px(dib + 40, dib + 40 + size_t(w) * h * 2);
        EXPECT_EQ(top_down16(px, w, h), ffmpeg_frame16(raw, w, h, size_t(f))) << "frame " << f;
    }
    AVIStreamGetFrameClose(getter);
    AVIStreamRelease(stream);

    // The movie does use skip blocks, and not only key frames.
    auto src = FileSource::open(path);
    ASSERT_TRUE(src);
    StreamData data;
    ASSERT_EQ(read_avi_stream(*src, kTypeVideo, 0, data), kOk);
    msvc::DecodeStats stats;
    std::vector<uint8_t> pic(size_t(w) * h * 2);
    for (const auto& s : data.samples) {
        std::vector<uint8_t> chunk(s.size);
        ASSERT_TRUE(src->read_at(s.offset, chunk.data(), chunk.size()));
        ASSERT_TRUE(msvc::decode_rgb555(chunk.data(), chunk.size(), pic.data(), size_t(w) * 2, w, h, &stats));
    }
    EXPECT_GT(stats.skipped_blocks, 0u);
    EXPECT_FALSE(data.samples.back().key);
}
