// Reading movies back: the stream found, its samples from idx1 (relative or
// file offsets) or from a 'movi' scan, and cut or damaged files, which must
// never be read out of bounds.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/avifile/byte_source.h"
#include "platform/avifile/frame_getter.h"
#include "platform/avifile/msvc_decoder.h"
#include "platform/avifile/riff_reader.h"
#include "platform/avifile/streams.h"
#include "tests/platform/avifile/test_support.h"

using namespace avi;

namespace {

// A 3-frame DIB movie of 5 x 3 pixels at 24 bits (rows padded from 15 to 16 bytes).
struct DibMovie {
    avitest::TempDir dir;
    std::vector<avitest::Picture> frames;
    std::vector<uint8_t> bytes;
    DibMovie() {
        for (int f = 0; f < 3; ++f) frames.push_back(avitest::two_colour_pattern(5, 3, 24, f));
        EXPECT_EQ(avitest::write_movie(dir.file("m.avi"), 0, frames, {}, 25), 0);
        bytes = avitest::read_file(dir.file("m.avi"));
    }
    size_t idx1_at() const {
        const uint32_t idx1 = fourcc("idx1");
        for (size_t i = bytes.size() - 8 - 3 * 16;; --i)
            if (avitest::le32_at(bytes, i) == idx1) return i;
    }
};

StreamData read(const std::vector<uint8_t>& bytes, int32_t expect = kOk) {
    MemorySource src(bytes.data(), bytes.size());
    StreamData data;
    EXPECT_EQ(read_avi_stream(src, kTypeVideo, 0, data), expect);
    return data;
}

void expect_frames(const std::vector<uint8_t>& bytes, const StreamData& data, const DibMovie& m) {
    ASSERT_EQ(data.samples.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(data.samples[i].size, m.frames[i].bytes.size());
        EXPECT_TRUE(std::equal(m.frames[i].bytes.begin(), m.frames[i].bytes.end(),
                               bytes.begin() + std::ptrdiff_t(data.samples[i].offset)));
    }
}

// Opens the bytes as a stream and asks for every picture; true when all came.
bool decode_all(const std::vector<uint8_t>& bytes) {
    std::shared_ptr<ReadStream> stream;
    if (ReadStream::open(std::make_unique<MemorySource>(bytes.data(), bytes.size()), kTypeVideo, 0, stream) != kOk)
        return false;
    auto getter = FrameGetter::open(stream, nullptr);
    if (!getter) return false;
    bool all = true;
    for (uint32_t i = 0; i < stream->info().length; ++i) all &= getter->get(stream->info().start + i) != nullptr;
    return all;
}

}  // namespace

TEST(RiffReader, FindsTheStreamItsFormatAndSamples) {
    DibMovie m;
    StreamData data = read(m.bytes);
    EXPECT_EQ(data.info.fcc_type, kTypeVideo);
    EXPECT_EQ(data.info.fcc_handler, kHandlerDib);
    EXPECT_EQ(data.info.rate, 25u);
    EXPECT_EQ(data.info.scale, 1u);
    EXPECT_EQ(data.info.length, 3u);
    EXPECT_EQ(data.info.frame.right, 5);
    EXPECT_EQ(data.info.frame.bottom, 3);
    EXPECT_FALSE(data.compressed);
    EXPECT_EQ(data.format, avitest::format_record(5, 3, 24, {}));
    expect_frames(m.bytes, data, m);
    for (const auto& s : data.samples) EXPECT_TRUE(s.key);
}

TEST(RiffReader, IndexWithFileOffsetsOrNoIndexAtAll) {
    DibMovie m;
    const size_t idx1 = m.idx1_at();
    const uint32_t movi_tag = 220;  // 40-byte format: LIST movi at 212
    ASSERT_EQ(avitest::le32_at(m.bytes, movi_tag), fourcc("movi"));

    auto absolute = m.bytes;
    for (size_t e = idx1 + 8; e < absolute.size(); e += 16) {
        uint32_t off = avitest::le32_at(absolute, e + 8) + movi_tag;
        std::memcpy(&absolute[e + 8], &off, 4);
    }
    expect_frames(absolute, read(absolute), m);

    // Cut off before idx1: the frames are found by scanning 'movi'; only the
    // first is known to be a key frame.
    std::vector<uint8_t> no_index(m.bytes.begin(), m.bytes.begin() + std::ptrdiff_t(idx1));
    StreamData scanned = read(no_index);
    expect_frames(no_index, scanned, m);
    EXPECT_TRUE(scanned.samples[0].key);
    EXPECT_FALSE(scanned.samples[1].key);

    // An index whose offsets point nowhere is not trusted either.
    auto wild = m.bytes;
    for (size_t e = idx1 + 8; e < wild.size(); e += 16) wild[e + 8] ^= 0x5A;
    expect_frames(wild, read(wild), m);
}

TEST(RiffReader, RefusesWhatIsNoUsableMovie) {
    DibMovie m;
    read({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, kErrBadFormat);
    read({}, kErrBadFormat);
    MemorySource src(m.bytes.data(), m.bytes.size());
    StreamData data;
    EXPECT_EQ(read_avi_stream(src, fourcc("auds"), 0, data), kErrNoData);
    EXPECT_EQ(read_avi_stream(src, kTypeVideo, 1, data), kErrNoData);
    EXPECT_EQ(read_avi_stream(src, 0, 0, data), kOk);  // type 0: any stream
}

TEST(RiffReader, CutFilesAreReadOnlyAsFarAsTheyGo) {
    DibMovie m;
    for (size_t n = 0; n < m.bytes.size(); ++n) {
        std::vector<uint8_t> cut(m.bytes.begin(), m.bytes.begin() + std::ptrdiff_t(n));
        MemorySource src(cut.data(), cut.size());
        StreamData data;
        if (read_avi_stream(src, kTypeVideo, 0, data) != kOk) continue;
        for (const auto& s : data.samples) ASSERT_LE(s.offset + s.size, n);
        decode_all(cut);
    }
    EXPECT_TRUE(decode_all(m.bytes));
}

TEST(RiffReader, DamagedBytesNeverLeadOutOfBounds) {
    // Every byte of an MS Video 1 movie set to a few telling values; under the
    // sanitizers any read outside a buffer fails the test.
    avitest::TempDir dir;
    std::vector<avitest::Picture> frames;
    for (int f = 0; f < 2; ++f) frames.push_back(avitest::two_colour_pattern(8, 8, 24, f));
    ASSERT_EQ(avitest::write_movie(dir.file("m.avi"), kHandlerMsvc, frames), 0);
    const auto good = avitest::read_file(dir.file("m.avi"));
    ASSERT_TRUE(decode_all(good));
    for (size_t i = 0; i < good.size(); ++i) {
        for (uint8_t v : {uint8_t(0x00), uint8_t(0x7F), uint8_t(0x85), uint8_t(0xFF)}) {
            auto bad = good;
            bad[i] = v;
            decode_all(bad);
        }
    }
}

TEST(RiffReader, DeltaFramesDecodeAlikeInAnyOrder) {
    // Made by ffmpeg's MS Video 1 encoder: one key frame, then frames with skips.
    const auto bytes = avitest::read_file(SEDTRACE_TEST_DATA_DIR "/fuzz/avi_reader/ffmpeg_16x12.avi");
    std::shared_ptr<ReadStream> stream;
    ASSERT_EQ(ReadStream::open(std::make_unique<MemorySource>(bytes.data(), bytes.size()), kTypeVideo, 0, stream), kOk);
    const auto& samples = stream->data().samples;
    ASSERT_EQ(samples.size(), 4u);
    EXPECT_TRUE(samples[0].key);
    EXPECT_FALSE(samples[3].key);

    // Each picture applied in turn onto the one before.
    const int w = 16, h = 12;
    std::vector<std::vector<uint8_t>> pictures;
    std::vector<uint8_t> pic(size_t(w) * h * 2);
    for (const auto& s : samples) {
        ASSERT_TRUE(msvc::decode_rgb555(bytes.data() + s.offset, s.size, pic.data(), size_t(w) * 2, w, h));
        pictures.push_back(pic);
    }
    EXPECT_NE(pictures[0], pictures[3]);

    auto getter = FrameGetter::open(stream, nullptr);
    ASSERT_TRUE(getter);
    for (int f : {3, 0, 2, 1, 3, 3}) {
        const uint8_t* dib = getter->get(f);
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(std::vector<uint8_t>(dib + 40, dib + 40 + pic.size()), pictures[size_t(f)]) << f;
    }
}
