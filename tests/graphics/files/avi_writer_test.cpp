// The movie writer against the real AVI file library (libavifil32.so of the
// program folder), checked in the files it leaves.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/graphics/library_fixture.h"
#include "tests/graphics/files/movie_files.h"
#include "platform/avifile/avifil32.h"
#include "tests/support/temp_dir.h"

using tl::tl_state;
using namespace movie_files;

namespace {

constexpr int32_t kMsvc = 0x4D535643;  // "MSVC", first character in the top byte
constexpr int32_t kSentinel = 0x5A5A5A5A;

class MovieWriter : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        ASSERT_NE(tl_state.avi_module, 0u) << "the AVI file library was not found beside the platform layer";
        std::fill(std::begin(m_context), std::end(m_context), kSentinel);
    }

    int32_t make(const std::string& path, int32_t code, int32_t width, int32_t height, int32_t bits,
                 int32_t rate = 10) {
        return tl::op_avimake(path.c_str(), m_context, code, width, height, bits, 10000, rate);
    }

    std::vector<std::string> files_left() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    static std::string text4(const std::vector<uint8_t>& b, size_t at) {
        return std::string(reinterpret_cast<const char*>(b.data() + at), 4);
    }

    test_support::TempDir m_dir;
    int32_t m_context[7];  // one word more than the writer's six, which it must leave alone
};

TEST_F(MovieWriter, MakesTheMovieAndFillsTheContext) {
    const std::string path = m_dir.file("m.avi");
    ASSERT_EQ(make(path, kMsvc, 101, 10, 24), 0);
    EXPECT_EQ(m_context[0], 0);
    EXPECT_EQ(m_context[1], 0);
    EXPECT_NE(m_context[2], 0);
    EXPECT_NE(m_context[3], 0);
    EXPECT_NE(m_context[4], 0);
    EXPECT_NE(m_context[3], m_context[4]);
    EXPECT_EQ(m_context[5], 3040);  // 101 pixels of 24 bits: rows of 304 bytes
    EXPECT_EQ(m_context[6], kSentinel);

    std::vector<uint8_t> frame(3040);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i % 251);
    ASSERT_EQ(tl::op_aviframe(m_context, frame.data()), 0);
    ASSERT_EQ(tl::op_aviframe(m_context, frame.data()), 0);
    EXPECT_EQ(m_context[1], 2);
    EXPECT_EQ(tl::op_avidone(m_context), 0);

    EXPECT_EQ(files_left(), std::vector<std::string>{"m.avi"});
    const std::vector<uint8_t> b = read_file(path);
    const auto all = chunks(b);
    const Chunk* avih = find(all, "avih");
    const Chunk* strh = find(all, "strh");
    const Chunk* strf = find(all, "strf");
    const Chunk* idx1 = find(all, "idx1");
    ASSERT_TRUE(avih && strh && strf && idx1);
    EXPECT_EQ(le32(b, 4), b.size() - 8);         // RIFF size
    EXPECT_EQ(le32(b, avih->data_at), 100000u);  // microseconds per picture at 10 a second
    EXPECT_EQ(le32(b, avih->data_at + 16), 2u);
    EXPECT_EQ(le32(b, avih->data_at + 32), 101u);
    EXPECT_EQ(le32(b, avih->data_at + 36), 10u);
    EXPECT_EQ(text4(b, strh->data_at), "vids");
    EXPECT_EQ(text4(b, strh->data_at + 4), "MSVC");
    EXPECT_EQ(le32(b, strh->data_at + 20), 1u);                // scale
    EXPECT_EQ(le32(b, strh->data_at + 24), 10u);               // rate
    EXPECT_EQ(le32(b, strh->data_at + 32), 2u);                // length
    EXPECT_EQ(le32(b, strh->data_at + 40), 10000u);            // quality
    EXPECT_EQ(le32(b, strh->data_at + 52), 10u << 16 | 101u);  // frame right and bottom
    EXPECT_EQ(le32(b, strf->data_at + 4), 101u);
    EXPECT_EQ(le32(b, strf->data_at + 8), 10u);
    EXPECT_EQ(count(all, "00dc"), 2);
    ASSERT_EQ(idx1->size, 32u);
    EXPECT_EQ(le32(b, idx1->data_at + 4), 0x10u);  // key frames
    EXPECT_EQ(le32(b, idx1->data_at + 20), 0x10u);
}

TEST_F(MovieWriter, CodecCodesAreStoredFirstCharacterFirst) {
    struct Case {
        int32_t code;
        const char* handler;
        const char* chunk;
    } cases[] = {{0, "DIB ", "00db"}, {kMsvc, "MSVC", "00dc"}, {0x6D737663, "msvc", "00dc"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        const std::string path = m_dir.file(std::string(c.chunk) + c.handler + ".avi");
        ASSERT_EQ(make(path, c.code, 8, 4, 24), 0);
        std::vector<uint8_t> frame(96, 0x40);
        ASSERT_EQ(tl::op_aviframe(m_context, frame.data()), 0);
        tl::op_avidone(m_context);
        const std::vector<uint8_t> b = read_file(path);
        const auto all = chunks(b);
        const Chunk* strh = find(all, "strh");
        const Chunk* picture = find(all, c.chunk);
        ASSERT_TRUE(strh && picture);
        EXPECT_EQ(text4(b, strh->data_at + 4), c.handler);
        if (c.code == 0) {
            EXPECT_EQ(std::vector<uint8_t>(b.begin() + picture->data_at, b.begin() + picture->data_at + 96), frame);
        }
    }
}

TEST_F(MovieWriter, AFailedMakeLeavesNoFileAndNothingOpen) {
    struct Case {
        const char* what;
        std::string name;
        int32_t code, bits, rate;
        int32_t result;
    } cases[] = {
        {"folder missing", "no/such/folder/m.avi", kMsvc, 24, 10, -1},
        {"no stream without a rate", "m.avi", kMsvc, 24, 0, -2},
        {"no compressor of that code", "m.avi", 0x41424344, 24, 10, -2},
        {"MS Video 1 takes no 4-bit pictures", "m.avi", kMsvc, 4, 10, -2},
        {"compression dialog not confirmed", "m.avi", -1, 24, 10, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = m_dir.file(c.name);
        if (c.result != -1) test_support::write_bytes(path, "an older movie");
        EXPECT_EQ(make(path, c.code, 16, 8, c.bits, c.rate), c.result);
        EXPECT_TRUE(files_left().empty());
        for (int32_t word : m_context) EXPECT_EQ(word, kSentinel);
    }
}

int32_t confirm_uncompressed(uint32_t, int32_t count, const uint32_t*, void* const* chosen) {
    if (count != 1) return 0;
    auto* const* options = reinterpret_cast<avi::CompressOptions* const*>(chosen);
    *options[0] = avi::CompressOptions{};
    options[0]->fcc_type = avi::kTypeVideo;
    options[0]->fcc_handler = avi::kHandlerDib;
    return 1;
}

TEST_F(MovieWriter, TheCompressionDialogsChoiceIsUsed) {
    win::set_compression_choice(confirm_uncompressed);
    const std::string path = m_dir.file("m.avi");
    const int32_t made = make(path, -1, 8, 4, 24);
    win::set_compression_choice(nullptr);
    ASSERT_EQ(made, 0);
    std::vector<uint8_t> frame(96, 1);
    ASSERT_EQ(tl::op_aviframe(m_context, frame.data()), 0);
    tl::op_avidone(m_context);
    const std::vector<uint8_t> b = read_file(path);
    const auto all = chunks(b);
    const Chunk* strh = find(all, "strh");
    ASSERT_TRUE(strh);
    EXPECT_EQ(text4(b, strh->data_at + 4), "DIB ");
}

TEST_F(MovieWriter, AFrameThatFailsIsNotCountedAndTheNextTakesItsPlace) {
    const std::string path = m_dir.file("m.avi");
    ASSERT_EQ(make(path, 0, 8, 2, 24), 0);
    EXPECT_EQ(tl::op_aviframe(m_context, nullptr), -1);
    EXPECT_EQ(m_context[1], 0);
    std::vector<uint8_t> frame(48, 7);
    EXPECT_EQ(tl::op_aviframe(m_context, frame.data()), 0);
    EXPECT_EQ(m_context[1], 1);
    EXPECT_EQ(tl::op_avidone(m_context), 0);
    EXPECT_EQ(tl::op_aviframe(m_context, frame.data()), -1);  // the movie is closed

    const std::vector<uint8_t> b = read_file(path);
    const auto all = chunks(b);
    EXPECT_EQ(count(all, "00db"), 1);
    ASSERT_TRUE(find(all, "idx1"));
    EXPECT_EQ(find(all, "idx1")->size, 16u);
}

TEST_F(MovieWriter, FormatRecordByDepthWithThePaletteAsItStoodAtTheStart) {
    struct Case {
        int bits;
        uint32_t length, colours;
    } cases[] = {{8, 1064, 256}, {4, 104, 16}, {1, 104, 2}, {24, 40, 0}, {32, 40, 0}};
    open_buffer(8, 4, 4);
    std::vector<uint8_t> palette(768);
    for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i * 7);
    tl::op_setdacs(0, 256, palette.data());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits");
        const std::string path = m_dir.file("m" + std::to_string(c.bits) + ".avi");
        ASSERT_EQ(make(path, 0, 16, 2, c.bits), 0);
        const std::vector<uint8_t> later(768, 0x11);
        tl::op_setdacs(0, 256, later.data());  // too late for this movie
        std::vector<uint8_t> frame(static_cast<size_t>(m_context[5]), 3);
        ASSERT_EQ(tl::op_aviframe(m_context, frame.data()), 0);
        tl::op_avidone(m_context);
        tl::op_setdacs(0, 256, palette.data());

        const std::vector<uint8_t> b = read_file(path);
        const auto all = chunks(b);
        const Chunk* strf = find(all, "strf");
        ASSERT_TRUE(strf);
        EXPECT_EQ(strf->size, c.length);
        EXPECT_EQ(le32(b, strf->data_at), 40u);
        EXPECT_EQ(le32(b, strf->data_at + 14) & 0xFFFF, static_cast<uint32_t>(c.bits));
        EXPECT_EQ(le32(b, strf->data_at + 20), static_cast<uint32_t>(m_context[5]));  // image size
        EXPECT_EQ(le32(b, strf->data_at + 32), c.colours);
        for (uint32_t i = 0; i < c.colours; ++i) {
            const uint8_t* q = &b[strf->data_at + 40 + 4 * i];
            ASSERT_EQ((std::vector<uint8_t>{q[2], q[1], q[0]}),
                      (std::vector<uint8_t>{palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]}))
                << "colour " << i;
        }
    }
}

TEST_F(MovieWriter, SixteenBitPicturesOfTheLibraryAreStoredAsRgb555) {
    const std::string path = m_dir.file("m.avi");
    ASSERT_EQ(make(path, 0, 4, 1, 16), 0);
    // Red, green, blue and white as the library's 16-bit buffers hold them (5-6-5).
    const std::vector<uint8_t> frame = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF};
    const std::vector<uint8_t> kept = frame;
    ASSERT_EQ(tl::op_aviframe(m_context, frame.data()), 0);
    tl::op_avidone(m_context);
    EXPECT_EQ(frame, kept);
    const std::vector<uint8_t> b = read_file(path);
    const auto all = chunks(b);
    const Chunk* picture = find(all, "00db");
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->size, 8u);
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + picture->data_at, b.begin() + picture->data_at + 8),
              (std::vector<uint8_t>{0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0x7F}));
}

TEST_F(MovieWriter, WithoutTheMovieLibraryNothingIsMade) {
    tl::op_vbfin();  // unloads it
    const std::string path = m_dir.file("m.avi");
    EXPECT_EQ(make(path, kMsvc, 16, 8, 24), -1);
    EXPECT_TRUE(files_left().empty());
    int32_t context[6] = {0, 0, 1, 2, 3, 384};
    std::vector<uint8_t> frame(384);
    EXPECT_EQ(tl::op_aviframe(context, frame.data()), -1);
    EXPECT_EQ(tl::op_avidone(context), 0);
}

}  // namespace
