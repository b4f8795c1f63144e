// The RIFF layout of written movies: the whole of a 4x4 one-frame movie,
// sizes and idx1 offsets with odd chunks, the size limit, and how a movie
// replaces an older file only once it is complete.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>

#include "platform/avifile/byte_source.h"
#include "platform/avifile/riff_reader.h"
#include "platform/avifile/riff_writer.h"
#include "tests/platform/avifile/test_support.h"

using namespace avi;

namespace {

std::vector<uint8_t> bytes_of(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}
std::vector<uint8_t> u32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }
std::vector<uint8_t> u16(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8)}; }
std::vector<uint8_t> tag(const char (&s)[5]) { return u32(fourcc(s)); }

std::unique_ptr<AviWriter> make_writer(const std::string& path, uint64_t limit = kDefaultFileSizeLimit) {
    std::unique_ptr<AviWriter> w;
    EXPECT_EQ(AviWriter::create(path, limit, w), kOk);
    StreamInfo info{};
    info.fcc_type = kTypeVideo;
    info.fcc_handler = fourcc("TEST");
    info.scale = 1;
    info.rate = 25;
    info.frame = {0, 0, 8, 2};
    EXPECT_EQ(w->set_stream(info), kOk);
    BitmapInfoHeader h{40, 8, 2, 1, 16, fourcc("XXXX"), 0, 0, 0, 0, 0};
    EXPECT_EQ(w->set_format(&h, sizeof h), kOk);
    return w;
}

}  // namespace

TEST(RiffWriter, FourByFourOneFrameMovie) {
    avitest::TempDir dir;
    const std::string path = dir.file("red.avi");
    auto red = avitest::blank_picture(4, 4, 24);
    for (size_t i = 2; i < red.bytes.size(); i += 3) red.bytes[i] = 0xFF;
    ASSERT_EQ(avitest::write_movie(path, kHandlerMsvc, {red}), 0);

    const std::vector<uint8_t> expected = bytes_of({
        tag("RIFF"), u32(252),    tag("AVI "), tag("LIST"), u32(192),
        tag("hdrl"), tag("avih"), u32(56),
        u32(100000),  // microseconds per frame
        u32(40),      // max bytes per second: 4-byte frames, 10 a second
        u32(0),       // padding granularity
        u32(0x10),    // has index
        u32(1),       // frames
        u32(0),       // initial frames
        u32(1),       // streams
        u32(48),      // suggested buffer: the caller's frame bytes
        u32(4),      u32(4),      u32(0),      u32(0),      u32(0),
        u32(0),      tag("LIST"), u32(116),    tag("strl"), tag("strh"),
        u32(56),     tag("vids"), tag("MSVC"),
        u32(0),                                         // flags
        u16(0),      u16(0),                            // priority, language
        u32(0),                                         // initial frames
        u32(1),      u32(10),                           // scale, rate
        u32(0),      u32(1),                            // start, length
        u32(48),                                        // suggested buffer
        u32(10000),                                     // quality
        u32(0),                                         // sample size
        u16(0),      u16(0),      u16(4),      u16(4),  // frame rectangle
        tag("strf"), u32(40),     u32(40),     u32(4),      u32(4),
        u16(1),      u16(16),     tag("MSVC"),
        u32(32),  // image bytes at 16 bits
        u32(0),      u32(0),      u32(0),      u32(0),      tag("LIST"),
        u32(16),     tag("movi"), tag("00dc"), u32(4),      {0x00, 0xFC, 0x00, 0x00},  // one block of red 0x7C00, end
        tag("idx1"), u32(16),     tag("00dc"), u32(0x10),   u32(4),
        u32(4),
    });
    EXPECT_EQ(avitest::read_file(path), expected);
}

TEST(RiffWriter, OddChunksArePaddedAndIndexedFromTheMoviTag) {
    avitest::TempDir dir;
    const std::string path = dir.file("odd.avi");
    auto w = make_writer(path);
    ASSERT_EQ(w->write_chunk(true, "abc", 3, true), kOk);
    ASSERT_EQ(w->write_chunk(true, "defg", 4, false), kOk);
    ASSERT_EQ(w->write_chunk(false, "hijkl", 5, true), kOk);
    ASSERT_TRUE(w->finish());

    auto b = avitest::read_file(path);
    ASSERT_EQ(b.size(), 318u);
    EXPECT_EQ(avitest::le32_at(b, 4), 310u);   // RIFF size = file - 8
    EXPECT_EQ(avitest::le32_at(b, 48), 3u);    // avih frames
    EXPECT_EQ(avitest::le32_at(b, 140), 3u);   // strh length
    EXPECT_EQ(avitest::le32_at(b, 144), 5u);   // strh suggested buffer: largest chunk
    EXPECT_EQ(avitest::le32_at(b, 36), 125u);  // avih max bytes per second: 5 x 25
    EXPECT_EQ(avitest::le32_at(b, 216), 42u);  // movi size
    EXPECT_EQ(avitest::le32_at(b, 220), fourcc("movi"));
    const std::vector<uint8_t> movi(b.begin() + 224, b.begin() + 262);
    EXPECT_EQ(movi, bytes_of({tag("00dc"),
                              u32(3),
                              {'a', 'b', 'c', 0},
                              tag("00dc"),
                              u32(4),
                              {'d', 'e', 'f', 'g'},
                              tag("00db"),
                              u32(5),
                              {'h', 'i', 'j', 'k', 'l', 0}}));
    const std::vector<uint8_t> idx1(b.begin() + 262, b.end());
    EXPECT_EQ(idx1, bytes_of({tag("idx1"), u32(48), tag("00dc"), u32(0x10), u32(4), u32(3), tag("00dc"), u32(0),
                              u32(16), u32(4), tag("00db"), u32(0x10), u32(28), u32(5)}));
}

TEST(RiffWriter, RefusesAChunkThatWouldPassTheSizeLimit) {
    // The odd-chunk movie above is 318 bytes; its third chunk takes 16 bytes
    // of data and 16 of index.
    for (uint64_t limit : {318u, 317u}) {
        SCOPED_TRACE(limit);
        avitest::TempDir dir;
        const std::string path = dir.file("limit.avi");
        auto w = make_writer(path, limit);
        ASSERT_EQ(w->write_chunk(true, "abc", 3, true), kOk);
        ASSERT_EQ(w->write_chunk(true, "defg", 4, false), kOk);
        const int32_t third = w->write_chunk(false, "hijkl", 5, true);
        EXPECT_EQ(third, limit == 318 ? kOk : kErrFileTooLarge);
        // A refused chunk leaves a movie that is whole and within the limit.
        ASSERT_TRUE(w->finish());
        auto b = avitest::read_file(path);
        EXPECT_LE(b.size(), limit);
        EXPECT_EQ(avitest::le32_at(b, 4), b.size() - 8);
        MemorySource src(b.data(), b.size());
        StreamData data;
        ASSERT_EQ(read_avi_stream(src, kTypeVideo, 0, data), kOk);
        EXPECT_EQ(data.samples.size(), third == kOk ? 3u : 2u);
    }
}

TEST(RiffWriter, MovieTakesItsNameOnlyWhenComplete) {
    avitest::TempDir dir;
    const std::string path = dir.file("movie.avi");
    avitest::write_file(path, {'o', 'l', 'd'});
    auto w = make_writer(path);
    ASSERT_EQ(w->write_chunk(true, "abcd", 4, true), kOk);
    EXPECT_EQ(avitest::read_file(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
    ASSERT_TRUE(w->finish());
    EXPECT_EQ(avitest::le32_at(avitest::read_file(path), 8), fourcc("AVI "));
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) entries += e.exists();
    EXPECT_EQ(entries, 1u);  // no temporary file left
}

TEST(RiffWriter, CannotCreateInAMissingFolderOrOverAFolder) {
    avitest::TempDir dir;
    std::unique_ptr<AviWriter> w;
    EXPECT_EQ(AviWriter::create(dir.file("missing/movie.avi"), kDefaultFileSizeLimit, w), kErrFileOpen);
    std::filesystem::create_directory(dir.file("taken.avi"));
    EXPECT_EQ(AviWriter::create(dir.file("taken.avi"), kDefaultFileSizeLimit, w), kErrFileOpen);
    EXPECT_EQ(AviWriter::create("", kDefaultFileSizeLimit, w), kErrFileOpen);
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

TEST(RiffWriter, FailedWritesNeverReplaceTheOldFile) {
    avitest::TempDir dir;
    const std::string path = dir.file("movie.avi");
    avitest::write_file(path, {'o', 'l', 'd'});
    auto w = make_writer(path);
    // Let the disk "fill up" at 600 bytes.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 600;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::vector<uint8_t> chunk(100, 0x55);
    int32_t r = kOk;
    int written = 0;
    while ((r = w->write_chunk(true, chunk.data(), chunk.size(), true)) == kOk) ++written;
    EXPECT_EQ(r, kErrFileWrite);
    EXPECT_EQ(written, 3);              // 224 header + 3 x 108
    const bool finished = w->finish();  // no room left for the index
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(finished);
    EXPECT_EQ(avitest::read_file(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) entries += e.exists();
    EXPECT_EQ(entries, 1u);
}
