// Movies read and played into buffers: round trips through the library's own
// writer at every depth, the converter table, placement, counting and skipping,
// the delay, the direct readers, damaged files, and movies made by ffmpeg
// compared with ffmpeg's own decoding.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "graphics/files/avi_reader.h"
#include "tests/graphics/files/movie_files.h"
#include "tests/graphics/library_fixture.h"
#include "tests/support/temp_dir.h"

using tl::tl_state;
using namespace movie_files;

namespace {

constexpr int32_t kNoDelay = 1, kAtCursor = 2;

class MovieReader : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        ASSERT_NE(tl_state.avi_module, 0u) << "the AVI file library was not found beside the platform layer";
    }
    void TearDown() override {
        if (m_open) tl::op_avidone(m_context);
        LibraryTest::TearDown();
    }

    // A movie of uncompressed frames written by the library: frame f's pixel (x, y)
    // (y from the top) is value(f, x, y) in the frame's own bytes (an index at 8
    // bits or fewer, 5-6-5 at 16, 0xRRGGBB at 24, 0xAARRGGBB at 32).
    std::string write_movie(const std::string& name, int32_t bits, int32_t width, int32_t height, int frames,
                            const std::function<uint32_t(int, int, int)>& value, int32_t rate = 10) {
        const std::string path = m_dir.file(name);
        int32_t writer[6];
        EXPECT_EQ(tl::op_avimake(path.c_str(), writer, 0, width, height, bits, 0, rate), 0);
        const size_t row = static_cast<size_t>((width * bits + 31) / 32 * 4);
        for (int f = 0; f < frames; ++f) {
            std::vector<uint8_t> frame(row * height, 0);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    uint8_t* stored = frame.data() + row * (height - 1 - y);  // bottom row first
                    const uint32_t v = value(f, x, y);
                    if (bits == 4)
                        stored[x / 2] |= static_cast<uint8_t>(x % 2 ? v & 0xF : (v & 0xF) << 4);
                    else
                        std::memcpy(stored + x * bits / 8, &v, static_cast<size_t>(bits / 8));
                }
            EXPECT_EQ(tl::op_aviframe(writer, frame.data()), 0);
        }
        tl::op_avidone(writer);
        return path;
    }
    int32_t open(const std::string& path) {
        const int32_t result = tl::op_aviopen(path.c_str(), m_context);
        m_open = result == 0;
        return result;
    }
    void close() {
        if (m_open) tl::op_avidone(m_context);
        m_open = false;
    }
    uint32_t pixel(int32_t x, int32_t y) const {
        const int bytes = tl_state.depth / 8;
        uint32_t v = 0;
        std::memcpy(&v, tl_state.bits + tl_state.rowbytes * (tl_state.maxy - y) + x * bytes, bytes);
        return v;
    }
    // Patches a 32-bit word of a file.
    static void patch(const std::string& path, size_t at, uint32_t value) {
        std::vector<uint8_t> b = read_file(path);
        std::memcpy(b.data() + at, &value, 4);
        test_support::write_bytes(path, std::string(b.begin(), b.end()));
    }
    static size_t strf_data(const std::string& path) {
        const std::vector<uint8_t> b = read_file(path);
        const auto all = chunks(b);
        return find(all, "strf")->data_at;
    }

    test_support::TempDir m_dir;
    int32_t m_context[12]{};
    bool m_open = false;
};

uint32_t index_pattern(int f, int x, int y) { return static_cast<uint32_t>(10 + (f * 7 + x * 3 + y * 5) % 200); }

}  // namespace

TEST_F(MovieReader, OpenFillsTheContext) {
    const std::string path = write_movie("m.avi", 8, 6, 4, 3, index_pattern);
    ASSERT_EQ(open(path), 0);
    EXPECT_EQ(m_context[tl::kAviWidth], 6);
    EXPECT_EQ(m_context[tl::kAviHeight], 4);
    EXPECT_EQ(m_context[tl::kAviDepth], 8);
    EXPECT_EQ(m_context[tl::kAviCurrent], -1);
    EXPECT_EQ(m_context[tl::kAviFirst], 0);
    EXPECT_EQ(m_context[tl::kAviLast], 2);
    EXPECT_NE(m_context[tl::kAviStream], 0);
    EXPECT_NE(m_context[tl::kAviGetter], 0);
    EXPECT_EQ(m_context[tl::kAviFormatLength], 1064);
    EXPECT_NE(m_context[tl::kAviFormat], 0);
    EXPECT_EQ(m_context[tl::kAviDelay], 1);  // 100,000 microseconds: 1.82 ticks, truncated
    EXPECT_EQ(m_context[tl::kAviReserved], 0);
}

TEST_F(MovieReader, RoundTripsAtEveryDepth) {
    struct Case {
        int32_t bits, buffer;
        std::function<uint32_t(int, int, int)> value;
        std::function<uint32_t(uint32_t)> shown;  // the buffer's pixel for a frame pixel
    } cases[] = {
        {4, 8, [](int f, int x, int y) { return static_cast<uint32_t>((f + x + 2 * y) % 16); },
         [](uint32_t v) { return v + 10; }},
        {8, 8, index_pattern, [](uint32_t v) { return v; }},
        {16, 16, [](int f, int x, int y) { return static_cast<uint32_t>((f * 4099 + x * 997 + y * 61) & 0xFFFF); },
         [](uint32_t v) { return v & 0xFFDF; }},  // 5-5-5 in the file: green's lowest bit is lost
        {24, 24,
         [](int f, int x, int y) {
             return static_cast<uint32_t>((f * 0x10203 + x * 0x40506 + y * 0x70809) & 0xFFFFFF);
         },
         [](uint32_t v) { return v; }},
        {32, 32,
         [](int f, int x, int y) { return static_cast<uint32_t>(f * 0x1020304 + x * 0x5060708 + y * 0x90A0B0C); },
         [](uint32_t v) { return v; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits");
        const std::string path = write_movie("m" + std::to_string(c.bits) + ".avi", c.bits, 7, 5, 3, c.value);
        const int32_t slot = open_buffer(c.buffer, 8, 5);
        ASSERT_EQ(open(path), 0);
        for (int f = 0; f < 3; ++f) {
            ASSERT_EQ(tl::op_aviplay(m_context, 1, kNoDelay), 1);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 7; ++x)
                    ASSERT_EQ(pixel(x, y), c.shown(c.value(f, x, y))) << f << ":" << x << "," << y;
        }
        EXPECT_EQ(tl::op_aviplay(m_context, 1, kNoDelay), 0);  // at the end
        close();
        tl::op_vbclose();
        tl::op_vbfree(slot);
    }
}

TEST_F(MovieReader, TheConverterTable) {
    // One pixel of each kind of frame, and what each buffer depth makes of it.
    open_buffer(8, 4, 4);
    std::vector<uint8_t> palette(768, 0);
    palette[3 * 5] = 10, palette[3 * 5 + 1] = 20, palette[3 * 5 + 2] = 30;  // entry 5: (10, 20, 30)
    tl::op_setdacs(0, 256, palette.data());
    tl::op_vbclose();
    struct Case {
        int32_t bits;
        uint32_t frame_pixel;
        int32_t buffer;
        uint32_t shown;
    } cases[] = {
        {8, 5, 16, 0x08A3},
        {8, 5, 24, 0x0A141E},
        {8, 5, 32, 0x000A141E},
        {4, 5, 8, 15},
        {4, 5, 24, 0x0A141E},
        {4, 5, 32, 0x000A141E},
        {16, 0xF81F, 16, 0xF81F},
        {16, 0xF81F, 24, 0xFF00FF},
        {16, 0x0841, 32, 0x00080808},
        {24, 0xC86432, 16, 0xC326},
        {24, 0xC86432, 24, 0xC86432},
        {24, 0xC86432, 32, 0x00C86432},
        {32, 0x77C86432, 16, 0xC326},
        {32, 0x77C86432, 24, 0xC86432},
        {32, 0x77C86432, 32, 0x77C86432},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits into " << c.buffer);
        // The writer takes 16-bit frames as the library's 5-6-5 pixels.
        const std::string path = write_movie("c" + std::to_string(n++) + ".avi", c.bits, 4, 2, 1,
                                             [&](int, int x, int) { return x == 1 ? c.frame_pixel : 0u; });
        const int32_t slot = open_buffer(c.buffer, 4, 2);
        ASSERT_EQ(open(path), 0);
        EXPECT_EQ(tl::op_aviplay(m_context, 0, kNoDelay), 1);
        EXPECT_EQ(pixel(1, 0), c.shown);
        close();
        tl::op_vbclose();
        tl::op_vbfree(slot);
    }
    // Deep movies do not go into 8-bit buffers.
    for (int32_t bits : {16, 24, 32}) {
        const std::string path =
            write_movie("deep" + std::to_string(bits) + ".avi", bits, 4, 2, 2, [](int, int, int) { return 0x1234u; });
        const int32_t slot = open_buffer(8, 4, 2);
        ASSERT_EQ(open(path), 0);
        EXPECT_EQ(tl::op_aviplay(m_context, 0, kNoDelay), 0);
        close();
        tl::op_vbclose();
        tl::op_vbfree(slot);
    }
}

TEST_F(MovieReader, PaletteMoviesLoadTheirColoursByColourCount) {
    open_buffer(8, 4, 4);
    std::vector<uint8_t> palette(768);
    for (int i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i / 3);  // entry i is (i, i, i)
    tl::op_setdacs(0, 256, palette.data());
    const std::string full = write_movie("full.avi", 8, 4, 1, 1, [](int, int x, int) { return x + 3u; });
    const std::string small = write_movie("small.avi", 8, 4, 1, 1, [](int, int x, int) { return x + 3u; });
    patch(small, strf_data(small) + 32, 16);  // the format lists 16 colours
    tl::op_setdacs(0, 256, std::vector<uint8_t>(768, 99).data());

    ASSERT_EQ(open(full), 0);
    EXPECT_EQ(tl::op_aviplay(m_context, 1, kNoDelay), 1);
    EXPECT_EQ(pixel(0, 0), 3u);  // more than 236 colours: indices unchanged
    EXPECT_EQ(tl_state.logpalette.palPalEntry[10].peRed, 10);
    EXPECT_EQ(tl_state.logpalette.palPalEntry[245].peRed, 245);
    EXPECT_EQ(tl_state.logpalette.palPalEntry[9].peRed, 99);  // the system's entries stay
    EXPECT_EQ(tl_state.logpalette.palPalEntry[246].peRed, 99);
    close();

    tl::op_setdacs(0, 256, std::vector<uint8_t>(768, 99).data());
    ASSERT_EQ(open(small), 0);
    EXPECT_EQ(tl::op_aviplay(m_context, 1, kNoDelay), 1);
    EXPECT_EQ(pixel(0, 0), 13u);                              // 16 colours: index + 10
    EXPECT_EQ(tl_state.logpalette.palPalEntry[10].peRed, 0);  // colours 0..15 to entries 10..25
    EXPECT_EQ(tl_state.logpalette.palPalEntry[25].peRed, 15);
    EXPECT_EQ(tl_state.logpalette.palPalEntry[26].peRed, 99);
    close();

    // Flag 16 leaves the library palette alone.
    tl::op_setdacs(0, 256, std::vector<uint8_t>(768, 99).data());
    ASSERT_EQ(open(full), 0);
    EXPECT_EQ(tl::op_aviplay(m_context, 1, kNoDelay | 16), 1);
    EXPECT_EQ(tl_state.logpalette.palPalEntry[100].peRed, 99);
}

TEST_F(MovieReader, AtTheCursorOnlyTheVisibleTopLeftPartIsShown) {
    const std::string path = write_movie("big.avi", 8, 160, 120, 1,
                                         [](int, int x, int y) { return static_cast<uint32_t>(1 + (x + y) % 200); });
    open_buffer(8, 200, 100);
    tl::op_setcolor(250);
    tl::op_fillpage();
    ASSERT_EQ(open(path), 0);
    tl::op_move(100, 50);
    ASSERT_EQ(tl::op_aviplay(m_context, 1, kNoDelay | kAtCursor | 16), 1);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool inside = x >= 100 && y >= 50;
            // The frame's top-left 100 x 50 pixels, its rows stepping by the whole frame row (256
            // colours: the indices as they are).
            const uint32_t expected = inside ? static_cast<uint32_t>(1 + (x - 100 + y - 50) % 200) : 250;
            ASSERT_EQ(pixel(x, y), expected) << x << "," << y;
        }
    // A cursor left of, above or beyond the buffer shows nothing.
    for (const auto& at : std::vector<std::pair<int, int>>{{-1, 0}, {0, -5}, {200, 0}, {0, 100}}) {
        tl::op_aviskip(m_context, -1);
        tl::op_move(at.first, at.second);
        EXPECT_EQ(tl::op_aviplay(m_context, 1, kNoDelay | kAtCursor), 0) << at.first << "," << at.second;
    }
}

TEST_F(MovieReader, CountingAndSkipping) {
    const std::string path = write_movie("three.avi", 8, 4, 1, 3, index_pattern);
    open_buffer(8, 4, 1);
    ASSERT_EQ(open(path), 0);
    EXPECT_EQ(tl::op_aviplay(m_context, 0, kNoDelay), 3);  // 0: to the end
    EXPECT_EQ(tl::op_aviplay(m_context, 0, kNoDelay), 0);
    EXPECT_EQ(tl::op_aviskip(m_context, -1), 0);
    EXPECT_EQ(m_context[tl::kAviCurrent], 0);
    EXPECT_EQ(tl::op_aviplay(m_context, 2, kNoDelay), 2);
    EXPECT_EQ(pixel(0, 0), index_pattern(1, 0, 0));
    EXPECT_EQ(tl::op_aviskip(m_context, -7), 0);
    EXPECT_EQ(tl::op_aviskip(m_context, 0), 0);
    EXPECT_EQ(tl::op_aviskip(m_context, 5), 3);  // at most to just past the last
    EXPECT_EQ(m_context[tl::kAviCurrent], 3);
    EXPECT_EQ(tl::op_aviskip(m_context, 1), 0);
    tl::op_aviskip(m_context, -1);
    EXPECT_EQ(tl::op_aviskip(m_context, 2), 2);
    EXPECT_EQ(tl::op_aviplay(m_context, 0, kNoDelay), 1);
    EXPECT_EQ(pixel(0, 0), index_pattern(2, 0, 0));
    // Without an active buffer nothing is shown.
    tl::op_vbclose();
    tl::op_aviskip(m_context, -1);
    EXPECT_EQ(tl::op_aviplay(m_context, 0, kNoDelay), 0);
}

TEST_F(MovieReader, TheDelayIsInTicksComputedIn64Bits) {
    struct Case {
        uint32_t microseconds;
        int32_t ticks;
    } cases[] = {{100000, 1}, {50000, 0}, {24000000, 436}, {0xFFFFFFFFu, 78168}};
    const std::string path = write_movie("d.avi", 8, 4, 1, 2, index_pattern);
    for (const Case& c : cases) {
        patch(path, 32, c.microseconds);
        ASSERT_EQ(open(path), 0);
        EXPECT_EQ(m_context[tl::kAviDelay], c.ticks) << c.microseconds;
        close();
    }
    // Pictures are shown a delay apart, on the library's clock.
    patch(path, 32, 200000);  // 3 ticks
    open_buffer(8, 4, 1);
    ASSERT_EQ(open(path), 0);
    use_stepping_clock();
    const uint32_t before = m_clock;
    EXPECT_EQ(tl::op_aviplay(m_context, 0, 0), 2);
    EXPECT_GE(m_clock - before, 2u * 165);
    EXPECT_LT(m_clock - before, 2u * 165 + 10);
}

TEST_F(MovieReader, HeaderSizeAndPaletteReadStraightFromTheFile) {
    open_buffer(8, 4, 4);
    std::vector<uint8_t> palette(768);
    for (int i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i * 5);
    tl::op_setdacs(0, 256, palette.data());
    const std::string eight = write_movie("8.avi", 8, 33, 17, 1, index_pattern);
    const std::string four = write_movie("4.avi", 4, 8, 2, 1, [](int, int, int) { return 1u; });
    const std::string deep = write_movie("24.avi", 24, 8, 2, 1, [](int, int, int) { return 1u; });

    uint8_t header[56];
    ASSERT_EQ(tl::op_avihead(eight.c_str(), header), 0);
    int32_t width = 0, height = 0;
    EXPECT_EQ(tl::op_avisize(header, &width, &height), 0);
    EXPECT_EQ(width, 33);
    EXPECT_EQ(height, 17);
    EXPECT_EQ(le32(std::vector<uint8_t>(header, header + 4), 0), 100000u);  // microseconds per frame first

    std::vector<uint8_t> triplets(768, 0xEE);
    EXPECT_EQ(tl::op_avipal(eight.c_str(), triplets.data()), 256);
    EXPECT_EQ(triplets, palette);
    EXPECT_EQ(tl::op_avipal(eight.c_str(), nullptr), 256);
    std::fill(triplets.begin(), triplets.end(), 0xEE);
    EXPECT_EQ(tl::op_avipal(four.c_str(), triplets.data()), 16);
    EXPECT_EQ(triplets[47], palette[47]);
    EXPECT_EQ(triplets[48], 0xEE);  // no more than the 16 colours
    EXPECT_EQ(tl::op_avipal(deep.c_str(), triplets.data()), 0);

    const std::string text = m_dir.file("text.avi");
    test_support::write_bytes(text, std::string(200, 'x'));
    EXPECT_EQ(tl::op_avihead(m_dir.file("missing.avi").c_str(), header), -1);
    EXPECT_EQ(tl::op_avipal(m_dir.file("missing.avi").c_str(), nullptr), -1);
    EXPECT_EQ(tl::op_avihead(text.c_str(), header), -2);
    EXPECT_EQ(tl::op_avipal(text.c_str(), nullptr), -2);
}

TEST_F(MovieReader, ColourCountsAreCappedByTheBitsAndTheEntriesPresent) {
    open_buffer(8, 4, 4);
    const std::string eight = write_movie("8.avi", 8, 4, 1, 1, index_pattern);
    const std::string four = write_movie("4.avi", 4, 8, 1, 1, [](int, int, int) { return 1u; });
    const std::vector<uint8_t> bytes8 = read_file(eight), bytes4 = read_file(four);
    const size_t format8 = strf_data(eight), format4 = strf_data(four);
    struct Case {
        const char* what;
        const std::vector<uint8_t>* file;
        size_t format;
        uint32_t listed;  // the format's colours-used field
        size_t keep;      // bytes of the file kept
        int32_t colours;
    } cases[] = {
        {"8 bits listing more than 256", &bytes8, format8, 1000, 4096, 256},
        {"4 bits listing 100", &bytes4, format4, 100, 4096, 16},
        {"8 bits listing 0: 2^8", &bytes8, format8, 0, 4096, 256},
        {"a table cut by the end of the bytes read", &bytes8, format8, 0, format8 + 40 + 4 * 30 + 2, 30},
        {"the format cut", &bytes8, format8, 0, format8 + 39, -2},
        {"the stream header cut", &bytes8, format8, 0, 100, -2},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = *c.file;
        std::memcpy(b.data() + c.format + 32, &c.listed, 4);
        b.resize(std::min(b.size(), c.keep));
        std::vector<uint8_t> triplets(768);
        EXPECT_EQ(tl::avi_palette(b.data(), b.size(), triplets.data()), c.colours) << c.what;
    }
    // A main header whose size points far beyond the bytes read.
    std::vector<uint8_t> b = bytes8;
    const uint32_t huge = 0xFFFFFFF0u;
    std::memcpy(b.data() + 28, &huge, 4);
    EXPECT_EQ(tl::avi_palette(b.data(), b.size(), nullptr), -2);
    // Opening caps the count too: an 8-bit movie listing 1000 colours plays as 256.
    std::vector<uint8_t> listed = bytes8;
    const uint32_t many = 1000;
    std::memcpy(listed.data() + format8 + 32, &many, 4);
    EXPECT_EQ(tl::format_colours(listed.data() + format8, 1064), 256u);
    EXPECT_EQ(tl::format_colours(listed.data() + format8, 40 + 4 * 7), 7u);
}

TEST_F(MovieReader, DamagedMoviesFailOrEndEarly) {
    const std::string good = write_movie("good.avi", 24, 16, 8, 5, [](int f, int x, int) { return f * 1000u + x; });
    const std::vector<uint8_t> bytes = read_file(good);
    const auto all = chunks(bytes);
    open_buffer(24, 16, 8);

    EXPECT_EQ(open(m_dir.file("missing.avi")), -1);
    const std::string tiny = m_dir.file("tiny.avi");
    test_support::write_bytes(tiny, std::string(reinterpret_cast<const char*>(bytes.data()), 30));
    EXPECT_EQ(open(tiny), -2);
    const std::string text = m_dir.file("text.avi");
    test_support::write_bytes(text, std::string(500, 'x'));
    EXPECT_EQ(open(text), -2);
    for (int32_t word : m_context) EXPECT_EQ(word, 0);

    // Cut inside the third picture: the two whole ones play.
    const Chunk* third = find(all, "00db", 2);
    ASSERT_TRUE(third);
    const std::string cut = m_dir.file("cut.avi");
    test_support::write_bytes(cut, std::string(reinterpret_cast<const char*>(bytes.data()), third->data_at + 10));
    ASSERT_EQ(open(cut), 0);
    EXPECT_EQ(tl::op_aviplay(m_context, 0, kNoDelay), 2);
    close();

    // A format no decompressor takes: a depth no picture has, or an unknown codec.
    const size_t format = strf_data(good);
    for (const auto& damage : std::vector<std::pair<size_t, uint32_t>>{{14, 13}, {16, 0x44495658}}) {
        const std::string corrupt = m_dir.file("corrupt.avi");
        test_support::write_bytes(corrupt, std::string(bytes.begin(), bytes.end()));
        std::vector<uint8_t> b = read_file(corrupt);
        if (damage.first == 14)
            b[format + 14] = static_cast<uint8_t>(damage.second);
        else
            std::memcpy(b.data() + format + damage.first, &damage.second, 4);
        test_support::write_bytes(corrupt, std::string(b.begin(), b.end()));
        const size_t blocks = win::handles().count(win::HandleType::GlobalMemory);
        EXPECT_EQ(open(corrupt), -5) << damage.first;
        EXPECT_EQ(win::handles().count(win::HandleType::GlobalMemory), blocks) << "the format memory is freed";
    }

    // The memory of every open context is given back.
    const size_t blocks = win::handles().count(win::HandleType::GlobalMemory);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(open(good), 0);
        close();
    }
    EXPECT_EQ(win::handles().count(win::HandleType::GlobalMemory), blocks);
}

TEST_F(MovieReader, ShowPlaysIntoTheFocusWindowUntilThePassesOrEscape) {
    int repaints = 0;
    win::WindowInfo info;
    info.client = win::RECT{0, 0, 32, 16};
    info.repaint = [&](const win::WindowPicture&) { ++repaints; };
    const win::HWND window = win::register_window(info);
    win::SetFocus(window);
    const win::HDC dc = win::GetDC(window);
    tl::op_setdc(dc);
    const std::string path = write_movie("show.avi", 32, 8, 4, 3, [](int f, int, int) { return f * 100u; });
    open_buffer(32, 8, 4);
    EXPECT_EQ(tl::op_showavi(path.c_str(), 2, kNoDelay), 0);
    EXPECT_EQ(repaints, 6);  // three pictures, two passes
    EXPECT_EQ(pixel(0, 0), 200u);

    repaints = 0;
    win::set_key_down(win::VK_ESCAPE, true);
    EXPECT_EQ(tl::op_showavi(path.c_str(), 0, kNoDelay), 0);  // 0 passes: until Escape
    EXPECT_EQ(repaints, 1);
    win::set_key_down(win::VK_ESCAPE, false);

    // A movie that can never be shown into the buffer ends after its first pass.
    tl::op_vbclose();
    open_buffer(8, 8, 4);
    repaints = 0;
    EXPECT_EQ(tl::op_showavi(path.c_str(), 0, kNoDelay), 0);
    EXPECT_EQ(repaints, 0);
    EXPECT_EQ(tl::op_showavi(m_dir.file("missing.avi").c_str(), 1, 0), -1);
    win::ReleaseDC(window, dc);
    win::DestroyWindow(window);
}
