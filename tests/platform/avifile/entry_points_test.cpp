// The entry points as the graphics library uses them: bound by name from the
// shared library, writing movies with the "MSVC" and "DIB " handlers and
// reading their pictures back, and their failures.
#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>

#include "platform/win/compression_dialog.h"
#include "platform/avifile/library_state.h"
#include "platform/avifile/riff_writer.h"
#include "tests/platform/avifile/test_support.h"

using namespace avi;

namespace {

std::vector<uint16_t> quantised(const avitest::Picture& p) {
    std::vector<uint16_t> q;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) q.push_back(avitest::quantise(p.row(y) + 3 * x));
    return q;
}

std::vector<uint16_t> pixels16(const std::vector<uint8_t>& dib, int w, int h) {
    std::vector<uint16_t> q;
    const size_t row = size_t((w * 16 + 31) / 32 * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) q.push_back(uint16_t(dib[y * row + 2 * x] | dib[y * row + 2 * x + 1] << 8));
    return q;
}

struct Opened {
    uint32_t file = 0, stream = 0, compressed = 0;
};

// The creation steps of the movie writer up to the compressed stream.
int32_t open_movie(const std::string& path, uint32_t handler, Opened& o) {
    int32_t r = AVIFileOpenA(&o.file, path.c_str(), 0x1011, nullptr);
    if (r) return r;
    StreamInfo info{};
    info.fcc_type = kTypeVideo;
    info.scale = 1;
    info.rate = 10;
    info.frame = {0, 0, 8, 4};
    if ((r = AVIFileCreateStreamA(o.file, &o.stream, &info))) return r;
    CompressOptions opts{kTypeVideo, handler, 0, 10000, 0, 0, 0, 0, 0, 0, 0};
    return AVIMakeCompressedStream(&o.compressed, o.stream, &opts, nullptr);
}

void close_movie(Opened& o) {
    AVIStreamRelease(o.compressed);
    AVIStreamRelease(o.stream);
    AVIFileRelease(o.file);
}

}  // namespace

TEST(EntryPoints, BoundByNameFromTheSharedLibrary) {
    void* lib = dlopen(SEDTRACE_BIN_DIR "/libavifil32.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    const char* names[] = {"AVIFileCreateStreamA",   "AVIFileExit",           "AVIFileInit",
                           "AVIFileOpenA",           "AVIFileRelease",        "AVIMakeCompressedStream",
                           "AVISaveOptions",         "AVISaveOptionsFree",    "AVIStreamGetFrame",
                           "AVIStreamGetFrameClose", "AVIStreamGetFrameOpen", "AVIStreamInfoA",
                           "AVIStreamOpenFromFileA", "AVIStreamReadFormat",   "AVIStreamRelease",
                           "AVIStreamSetFormat",     "AVIStreamWrite"};
    for (const char* n : names) EXPECT_NE(dlsym(lib, n), nullptr) << n;

    // A one-frame movie through the bound entries alone.
    avitest::TempDir dir;
    const std::string path = dir.file("bound.avi");
    auto init = reinterpret_cast<decltype(&AVIFileInit)>(dlsym(lib, "AVIFileInit"));
    auto exit = reinterpret_cast<decltype(&AVIFileExit)>(dlsym(lib, "AVIFileExit"));
    auto open = reinterpret_cast<decltype(&AVIFileOpenA)>(dlsym(lib, "AVIFileOpenA"));
    auto create = reinterpret_cast<decltype(&AVIFileCreateStreamA)>(dlsym(lib, "AVIFileCreateStreamA"));
    auto compress = reinterpret_cast<decltype(&AVIMakeCompressedStream)>(dlsym(lib, "AVIMakeCompressedStream"));
    auto set_format = reinterpret_cast<decltype(&AVIStreamSetFormat)>(dlsym(lib, "AVIStreamSetFormat"));
    auto write = reinterpret_cast<decltype(&AVIStreamWrite)>(dlsym(lib, "AVIStreamWrite"));
    auto release_stream = reinterpret_cast<decltype(&AVIStreamRelease)>(dlsym(lib, "AVIStreamRelease"));
    auto release_file = reinterpret_cast<decltype(&AVIFileRelease)>(dlsym(lib, "AVIFileRelease"));
    init();
    uint32_t file = 0, stream = 0, comp = 0;
    ASSERT_EQ(open(&file, path.c_str(), 0x1011, nullptr), 0);
    StreamInfo info{};
    info.fcc_type = kTypeVideo;
    info.scale = 1;
    info.rate = 10;
    ASSERT_EQ(create(file, &stream, &info), 0);
    CompressOptions opts{kTypeVideo, kHandlerMsvc, 0, 10000, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(compress(&comp, stream, &opts, nullptr), 0);
    auto fmt = avitest::format_record(4, 4, 24, {});
    ASSERT_EQ(set_format(comp, 0, fmt.data(), int32_t(fmt.size())), 0);
    auto pic = avitest::two_colour_pattern(4, 4, 24, 0);
    ASSERT_EQ(write(comp, 0, 1, pic.bytes.data(), int32_t(pic.bytes.size()), kKeyFrame, nullptr, nullptr), 0);
    release_stream(comp);
    release_stream(stream);
    release_file(file);
    exit();
    dlclose(lib);

    auto movie = avitest::read_movie(path);
    ASSERT_TRUE(movie);
    ASSERT_EQ(movie->pictures.size(), 1u);
    EXPECT_EQ(pixels16(movie->pictures[0], 4, 4), quantised(pic));
}

TEST(EntryPoints, WritesAndReadsBackEachKindOfMovie) {
    const auto pal = avitest::test_palette();
    struct Case {
        const char* what;
        uint32_t handler;
        int bits;
        uint32_t strh_handler;
        uint16_t stream_bits;
        size_t format_size;
    };
    const Case cases[] = {
        {"MSVC from 24 bits", 0x4356534D, 24, kHandlerMsvc, 16, 40},
        {"MSVC from 32 bits", kHandlerMsvc, 32, kHandlerMsvc, 16, 40},
        {"MSVC from 8 bits", kHandlerMsvc, 8, kHandlerMsvc, 8, 1064},
        {"DIB from 24 bits", 0, 24, kHandlerDib, 24, 40},
        {"DIB from 8 bits", kHandlerDib, 8, kHandlerDib, 8, 1064},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        avitest::TempDir dir;
        const int w = 20, h = 12;
        std::vector<avitest::Picture> frames;
        for (int f = 0; f < 4; ++f) {
            auto p = avitest::two_colour_pattern(w, h, c.bits == 32 ? 24 : c.bits, f);
            if (c.bits == 32) {  // spread to B,G,R,x
                auto q = avitest::blank_picture(w, h, 32);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        std::memcpy(q.row(y) + 4 * x, p.row(y) + 3 * x, 3);
                        q.row(y)[4 * x + 3] = 0xAB;
                    }
                p = q;
            }
            frames.push_back(p);
        }
        ASSERT_EQ(avitest::write_movie(dir.file("m.avi"), c.handler, frames, pal), 0);
        auto movie = avitest::read_movie(dir.file("m.avi"));
        ASSERT_TRUE(movie);
        EXPECT_EQ(movie->info.fcc_handler, c.strh_handler);
        EXPECT_EQ(movie->info.rate, 10u);
        EXPECT_EQ(movie->info.length, 4u);
        EXPECT_EQ(movie->format.size(), c.format_size);
        EXPECT_EQ(movie->delivered_bits, c.stream_bits);
        if (c.bits == 8) {
            EXPECT_EQ(0, std::memcmp(movie->format.data() + 40, pal.data(), 1024));
        }
        ASSERT_EQ(movie->pictures.size(), 4u);
        for (size_t f = 0; f < 4; ++f) {
            if (c.stream_bits == 16) {
                auto src = avitest::two_colour_pattern(w, h, 24, int(f));
                EXPECT_EQ(pixels16(movie->pictures[f], w, h), quantised(src));
            } else {
                EXPECT_EQ(movie->pictures[f], frames[f].bytes);
            }
        }
    }
}

TEST(EntryPoints, FrameGetterDeliversAPackedDibAtAnyPosition) {
    avitest::TempDir dir;
    std::vector<avitest::Picture> frames;
    for (int f = 0; f < 5; ++f) frames.push_back(avitest::two_colour_pattern(8, 8, 24, f));
    ASSERT_EQ(avitest::write_movie(dir.file("m.avi"), kHandlerMsvc, frames), 0);

    uint32_t stream = 0;
    ASSERT_EQ(AVIStreamOpenFromFileA(&stream, dir.file("m.avi").c_str(), kTypeVideo, 0, 0x20, nullptr), 0);
    StreamInfo info{};
    ASSERT_EQ(AVIStreamInfoA(stream, &info, sizeof info), 0);
    EXPECT_EQ(info.frame.right, 8);
    EXPECT_EQ(info.frame.bottom, 8);
    BitmapInfoHeader want{40, 8, 8, 1, 16, 0, 8 * 16, 0, 0, 0, 0};
    BitmapInfoHeader deeper = want;
    deeper.bit_count = 24;
    EXPECT_EQ(AVIStreamGetFrameOpen(stream, &deeper), 0u);  // no decoder gives that
    uint32_t getter = AVIStreamGetFrameOpen(stream, &want);
    ASSERT_NE(getter, 0u);
    AVIStreamRelease(stream);  // the getter keeps what it needs
    for (int f : {4, 1, 1, 3, 0, 2}) {
        auto* dib = static_cast<const uint8_t*>(AVIStreamGetFrame(getter, f));
        ASSERT_NE(dib, nullptr) << f;
        BitmapInfoHeader h;
        std::memcpy(&h, dib, sizeof h);
        EXPECT_EQ(h.bit_count, 16);
        EXPECT_EQ(h.compression, 0u);
        EXPECT_EQ(h.size_image, 128u);
        std::vector<uint8_t> px(dib + 40, dib + 40 + 128);
        EXPECT_EQ(pixels16(px, 8, 8), quantised(frames[size_t(f)])) << f;
    }
    EXPECT_EQ(AVIStreamGetFrame(getter, 5), nullptr);
    EXPECT_EQ(AVIStreamGetFrame(getter, -1), nullptr);
    EXPECT_EQ(AVIStreamGetFrameClose(getter), 0);
    EXPECT_EQ(AVIStreamGetFrame(getter, 0), nullptr);
    EXPECT_EQ(AVIStreamGetFrameClose(getter), kErrBadHandle);
}

TEST(EntryPoints, FailuresOfTheWriterCalls) {
    avitest::TempDir dir;
    AVIFileInit();
    Opened o;
    EXPECT_LT(AVIFileOpenA(&o.file, dir.file("missing/m.avi").c_str(), 0x1011, nullptr), 0);
    EXPECT_EQ(o.file, 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));

    EXPECT_EQ(open_movie(dir.file("x.avi"), fourcc("XVID"), o), kErrNoCompressor);
    close_movie(o);

    o = {};
    ASSERT_EQ(open_movie(dir.file("m.avi"), kHandlerMsvc, o), 0);
    auto four_bits = avitest::format_record(8, 4, 4, avitest::test_palette());
    EXPECT_EQ(AVIStreamSetFormat(o.compressed, 0, four_bits.data(), int32_t(four_bits.size())), kErrBadFormat);
    auto fmt = avitest::format_record(8, 4, 24, {});
    EXPECT_EQ(AVIStreamSetFormat(o.compressed, 0, fmt.data(), 20), kErrBadFormat);  // cut header
    auto pic = avitest::two_colour_pattern(8, 4, 24, 0);
    const int32_t bytes = int32_t(pic.bytes.size());
    EXPECT_EQ(AVIStreamWrite(o.compressed, 0, 1, pic.bytes.data(), bytes, kKeyFrame, nullptr, nullptr),
              kErrBadFormat);  // no format yet
    ASSERT_EQ(AVIStreamSetFormat(o.compressed, 0, fmt.data(), int32_t(fmt.size())), 0);
    EXPECT_EQ(AVIStreamWrite(o.compressed, 0, 1, pic.bytes.data(), bytes - 1, kKeyFrame, nullptr, nullptr),
              kErrBadSize);
    EXPECT_EQ(AVIStreamWrite(o.compressed, 1, 1, pic.bytes.data(), bytes, kKeyFrame, nullptr, nullptr),
              kErrBadParam);  // not the next position
    // After a failed write the same position is written.
    int32_t samples = 0, written = 0;
    EXPECT_EQ(AVIStreamWrite(o.compressed, 0, 1, pic.bytes.data(), bytes, kKeyFrame, &samples, &written), 0);
    EXPECT_EQ(samples, 1);
    EXPECT_GT(written, 0);
    close_movie(o);
    EXPECT_EQ(AVIStreamWrite(o.compressed, 1, 1, pic.bytes.data(), bytes, kKeyFrame, nullptr, nullptr), kErrBadHandle);
    AVIFileExit();
    auto movie = avitest::read_movie(dir.file("m.avi"));
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->info.length, 1u);
}

TEST(EntryPoints, FileIsCompletedWhenItsLastHolderIsReleased) {
    avitest::TempDir dir;
    Opened o;
    ASSERT_EQ(open_movie(dir.file("m.avi"), kHandlerMsvc, o), 0);
    auto fmt = avitest::format_record(8, 4, 24, {});
    ASSERT_EQ(AVIStreamSetFormat(o.compressed, 0, fmt.data(), int32_t(fmt.size())), 0);
    AVIFileRelease(o.file);  // before its streams
    auto pic = avitest::two_colour_pattern(8, 4, 24, 0);
    ASSERT_EQ(
        AVIStreamWrite(o.compressed, 0, 1, pic.bytes.data(), int32_t(pic.bytes.size()), kKeyFrame, nullptr, nullptr),
        0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("m.avi")));
    AVIStreamRelease(o.compressed);
    AVIStreamRelease(o.stream);
    auto movie = avitest::read_movie(dir.file("m.avi"));
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->info.length, 1u);
}

TEST(EntryPoints, FrameWouldPassTheSizeLimit) {
    avitest::TempDir dir;
    set_file_size_limit(400);
    Opened o;
    ASSERT_EQ(open_movie(dir.file("m.avi"), 0, o), 0);
    set_file_size_limit(kDefaultFileSizeLimit);
    auto fmt = avitest::format_record(8, 4, 24, {});
    ASSERT_EQ(AVIStreamSetFormat(o.compressed, 0, fmt.data(), int32_t(fmt.size())), 0);
    auto pic = avitest::two_colour_pattern(8, 4, 24, 0);  // 96 bytes a frame
    const int32_t n = int32_t(pic.bytes.size());
    EXPECT_EQ(AVIStreamWrite(o.compressed, 0, 1, pic.bytes.data(), n, kKeyFrame, nullptr, nullptr), 0);
    EXPECT_EQ(AVIStreamWrite(o.compressed, 1, 1, pic.bytes.data(), n, kKeyFrame, nullptr, nullptr), kErrFileTooLarge);
    close_movie(o);
    auto b = avitest::read_file(dir.file("m.avi"));
    EXPECT_EQ(b.size(), 224u + 104u + 8u + 16u);
    EXPECT_EQ(avitest::le32_at(b, 4), b.size() - 8);
    auto movie = avitest::read_movie(dir.file("m.avi"));
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->info.length, 1u);
}

TEST(EntryPoints, SaveOptionsNeedAHostToConfirm) {
    uint32_t stream = 7;
    CompressOptions opts{};
    CompressOptions* list[1] = {&opts};
    EXPECT_EQ(AVISaveOptions(nullptr, 0, 1, &stream, list), 0);
    win::set_compression_choice([](uint32_t, int32_t count, const uint32_t*, void* const* chosen) {
        auto* const* o = reinterpret_cast<CompressOptions* const*>(chosen);
        for (int32_t i = 0; i < count; ++i) {
            o[i]->fcc_type = kTypeVideo;
            o[i]->fcc_handler = kHandlerMsvc;
            o[i]->quality = 7500;
        }
        return int32_t(1);
    });
    EXPECT_EQ(AVISaveOptions(nullptr, 0, 1, &stream, list), 1);
    EXPECT_EQ(opts.fcc_handler, kHandlerMsvc);
    EXPECT_EQ(AVISaveOptionsFree(1, list), 0);
    win::set_compression_choice(nullptr);
    EXPECT_EQ(AVISaveOptions(nullptr, 0, 1, &stream, list), 0);
}

TEST(EntryPoints, FailuresOfTheReaderCalls) {
    avitest::TempDir dir;
    uint32_t stream = 0;
    EXPECT_EQ(AVIStreamOpenFromFileA(&stream, dir.file("none.avi").c_str(), kTypeVideo, 0, 0x20, nullptr),
              kErrFileOpen);
    avitest::write_file(dir.file("text.avi"), {'h', 'e', 'l', 'l', 'o'});
    EXPECT_EQ(AVIStreamOpenFromFileA(&stream, dir.file("text.avi").c_str(), kTypeVideo, 0, 0x20, nullptr),
              kErrBadFormat);
    EXPECT_EQ(stream, 0u);
    int32_t size = 0;
    EXPECT_EQ(AVIStreamReadFormat(12345, 0, nullptr, &size), kErrBadHandle);
    StreamInfo info;
    EXPECT_EQ(AVIStreamInfoA(12345, &info, sizeof info), kErrBadHandle);
    EXPECT_EQ(AVIStreamGetFrameOpen(12345, nullptr), 0u);

    // A stream being written is no source of pictures, nor is it read-only.
    Opened o;
    ASSERT_EQ(open_movie(dir.file("m.avi"), kHandlerMsvc, o), 0);
    EXPECT_EQ(AVIStreamGetFrameOpen(o.compressed, nullptr), 0u);
    close_movie(o);
    std::vector<avitest::Picture> frames = {avitest::two_colour_pattern(4, 4, 24, 0)};
    ASSERT_EQ(avitest::write_movie(dir.file("r.avi"), kHandlerMsvc, frames), 0);
    ASSERT_EQ(AVIStreamOpenFromFileA(&stream, dir.file("r.avi").c_str(), kTypeVideo, 0, 0x20, nullptr), 0);
    auto fmt = avitest::format_record(4, 4, 24, {});
    EXPECT_EQ(AVIStreamSetFormat(stream, 0, fmt.data(), int32_t(fmt.size())), kErrReadOnly);
    uint8_t two[2];
    size = 2;
    EXPECT_EQ(AVIStreamReadFormat(stream, 0, two, &size), 0);  // as much as fits
    EXPECT_EQ(size, 2);
    EXPECT_EQ(two[0], 40);
    AVIStreamRelease(stream);
}
