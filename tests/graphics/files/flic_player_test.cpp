// FLI and FLC animations made by hand with every chunk kind, played into buffers
// and compared frame by frame with ffmpeg's decoding (committed with the files,
// and made afresh where ffmpeg is installed); the context, delays, skipping and
// rewinding, the fit of 256 colours into 236, damaged files, and the whole-file
// player with its repeat count and the Escape key.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/files/flic_player.h"
#include "tests/graphics/files/flic_files.h"
#include "tests/graphics/files/rgb_pictures.h"
#include "tests/graphics/library_fixture.h"
#include "tests/support/external_program.h"
#include "tests/support/temp_dir.h"

using tl::tl_state;
using namespace flic_files;

namespace {

const std::string kFixtures = SEDTRACE_TEST_DATA_DIR "/graphics/flic/";
constexpr int kW = 40, kH = 24;  // the committed animations
constexpr int kFlcFrames = 6, kFliFrames = 5;

// The context's fields (16-bit words, positions as two of them).
uint32_t field(const int32_t* ctx, int at, int bytes = 2) {
    uint32_t v = 0;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(ctx) + at, bytes);
    return v;
}
uint32_t position(const int32_t* ctx) { return field(ctx, 2, 4); }

// The fit of 256 colours into 236 exactly as written: every pair i < j in use
// compared, a later pair at an equal distance winning.
void naive_fit(const uint8_t colours[256][3], uint8_t map[256], uint8_t fitted[236][3]) {
    bool used[256];
    for (int i = 0; i < 256; ++i) used[i] = true, map[i] = static_cast<uint8_t>(i);
    for (int n = 256; n > 236; --n) {
        int bi = -1, bj = -1, best = 0;
        for (int i = 0; i < 256; ++i)
            for (int j = i + 1; j < 256; ++j) {
                if (!used[i] || !used[j]) continue;
                int d = 0;
                for (int k = 0; k < 3; ++k) d += (colours[i][k] - colours[j][k]) * (colours[i][k] - colours[j][k]);
                if (bi < 0 || d <= best) best = d, bi = i, bj = j;
            }
        for (int k = 0; k < 256; ++k)
            if (map[k] == bi) map[k] = static_cast<uint8_t>(bj);
        used[bi] = false;
    }
    uint8_t index[256]{};
    for (int i = 0, next = 0; i < 256; ++i)
        if (used[i]) {
            index[i] = static_cast<uint8_t>(next);
            std::memcpy(fitted[next++], colours[i], 3);
        }
    for (int k = 0; k < 256; ++k) map[k] = static_cast<uint8_t>(index[map[k]] + 10);
}

// ffmpeg's decoding of a file: its frames as pictures.
std::vector<rgb_pictures::Picture> frames_of(const std::vector<uint8_t>& raw, int w, int h) {
    std::vector<rgb_pictures::Picture> out;
    const size_t size = size_t(w) * h * 3;
    for (size_t at = 0; at + size <= raw.size(); at += size)
        out.push_back({w, h, 3, std::vector<uint8_t>(raw.begin() + long(at), raw.begin() + long(at + size))});
    return out;
}
std::vector<uint8_t> bytes_of(const std::string& path) {
    const std::string s = test_support::read_bytes(path);
    return {s.begin(), s.end()};
}

class FlicFiles : public LibraryTest {
protected:
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = m_dir.file(name);
        test_support::write_bytes(path, bytes);
        return path;
    }
    // Plays a file one frame at a time into the open buffer, handing each frame's number to `check`.
    template <typename Check>
    int play_frames(const std::string& path, int32_t flags, Check check) {
        int32_t ctx[5];
        EXPECT_EQ(tl::op_flicopen(path.c_str(), ctx), 0);
        int n = 0;
        while (tl::op_flicplay(ctx, 1, flags | tl::kFlicNoWait) == 1) check(n++);
        tl::op_flicdone(ctx);
        return n;
    }
    // Largest difference of the frames played from each of the reference frames.
    int largest_difference(const std::string& path, const std::vector<rgb_pictures::Picture>& ref) {
        int worst = 0;
        const int n = play_frames(path, 0, [&](int f) {
            if (f < static_cast<int>(ref.size())) worst = std::max(worst, rgb_pictures::largest_difference(ref[f]));
        });
        EXPECT_EQ(n, static_cast<int>(ref.size())) << path;
        return worst;
    }
    uint32_t pixel(int x, int y) const {
        const uint8_t* p = tl_state.bits + tl_state.rowbytes * (tl_state.maxy - y) + x * (tl_state.depth / 8);
        uint32_t v = 0;
        std::memcpy(&v, p, tl_state.depth / 8);
        return v;
    }

    test_support::TempDir m_dir;
};

// 6-bit colours: the library widens them as c x 255 / 63, ffmpeg by repeating the top bits.
constexpr int kSixBitTolerance = 1;

}  // namespace

// The committed animations against ffmpeg's decoding of them, at every depth:
// FLC (8-bit colours) exactly, FLI (6-bit colours) within the widening.
TEST_F(FlicFiles, CommittedAnimationsMatchFfmpegsDecoding) {
    struct Case {
        const char* file;
        int frames, tolerance;
    };
    for (const Case c : {Case{"anim.flc", kFlcFrames, 0}, Case{"anim.fli", kFliFrames, kSixBitTolerance}}) {
        const auto ref = frames_of(bytes_of(kFixtures + c.file + ".rgb"), kW, kH);
        ASSERT_EQ(static_cast<int>(ref.size()), c.frames) << c.file;
        for (int depth : {16, 24, 32}) {
            SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(depth) + " bits");
            const int32_t slot = open_buffer(depth, kW, kH);
            EXPECT_LE(largest_difference(kFixtures + c.file, ref), c.tolerance);
            tl::op_vbclose();
            tl::op_vbfree(slot);
        }
    }
}

// Made afresh and decoded by ffmpeg: the committed decodings are still ffmpeg's,
// and a larger animation of other pictures plays the same.
TEST_F(FlicFiles, FfmpegDecodesTheSameFrames) {
    const std::string ffmpeg = test_support::find_program("ffmpeg");
    if (ffmpeg.empty()) GTEST_SKIP() << "ffmpeg is not installed: the comparison with its decoding is skipped";
    auto decode = [&](const std::string& path) {
        return test_support::run_capture(ffmpeg + " -v error -i " + test_support::quoted(path) +
                                         " -fps_mode passthrough -f rawvideo -pix_fmt rgb24 -")
            .value_or(std::vector<uint8_t>{});
    };
    for (const char* file : {"anim.flc", "anim.fli"})
        EXPECT_EQ(decode(kFixtures + file), bytes_of(kFixtures + file + ".rgb")) << file;
    const int w = 96, h = 52;
    for (bool flc : {true, false}) {
        const std::string path = write(flc ? "big.flc" : "big.fli", flc ? flc_animation(w, h) : fli_animation(w, h));
        const auto ref = frames_of(decode(path), w, h);
        open_buffer(24, w, h);
        EXPECT_LE(largest_difference(path, ref), flc ? 0 : kSixBitTolerance) << path;
        tl::op_vbclose();
    }
}

TEST_F(FlicFiles, TheFitFollowsTheRuleAsWritten) {
    uint8_t sets[3][256][3];
    uint32_t state = 99;
    for (int i = 0; i < 256; ++i)
        for (int k = 0; k < 3; ++k) {
            state = state * 1664525u + 1013904223u;
            sets[0][i][k] = Palette().rgb[i][k];                       // all distinct
            sets[1][i][k] = static_cast<uint8_t>(i / 16 * 17);         // sixteen greys, many times each
            sets[2][i][k] = static_cast<uint8_t>((state >> 30) * 85);  // few levels: ties everywhere
        }
    for (auto& colours : sets) {
        uint8_t map[256], fitted[236][3], want_map[256], want_fitted[236][3];
        tl::fit_colours(colours, map, fitted);
        naive_fit(colours, want_map, want_fitted);
        EXPECT_EQ(std::memcmp(map, want_map, sizeof map), 0);
        EXPECT_EQ(std::memcmp(fitted, want_fitted, sizeof fitted), 0);
        for (uint8_t m : map) EXPECT_TRUE(m >= 10 && m <= 245);
    }
}

// At 8 bits the 256 colours are fitted into entries 10 to 245 (the others kept)
// and every pixel mapped into them; flag 8 sets colours 10 to 245 directly and
// flag 16 keeps the palette; both draw the file's indexes.
TEST_F(FlicFiles, EightBitBuffersGetFittedColoursOrTheFileIndexes) {
    const std::string path = kFixtures + "anim.flc";
    const Palette file;
    uint8_t map[256], fitted[236][3];
    naive_fit(file.rgb, map, fitted);
    const Indexed first = picture(kW, kH, 0);
    open_buffer(8, kW, kH);
    uint8_t marks[256][3];
    for (int i = 0; i < 256; ++i) marks[i][0] = 1, marks[i][1] = 2, marks[i][2] = static_cast<uint8_t>(i);
    auto entry = [](int i) {
        const win::PALETTEENTRY& e = tl_state.logpalette.palPalEntry[i];
        return std::array<uint8_t, 3>{e.peRed, e.peGreen, e.peBlue};
    };
    auto colour = [](const uint8_t(&c)[3]) { return std::array<uint8_t, 3>{c[0], c[1], c[2]}; };
    auto play_first = [&](int32_t flags) {
        tl::op_setdacs(0, 256, marks[0]);
        int32_t ctx[5];
        ASSERT_EQ(tl::op_flicopen(path.c_str(), ctx), 0);
        EXPECT_EQ(tl::op_flicplay(ctx, 1, flags | tl::kFlicNoWait), 1);
        tl::op_flicdone(ctx);
    };

    play_first(0);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(entry(i), i >= 10 && i <= 245 ? colour(fitted[i - 10]) : colour(marks[i])) << i;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) ASSERT_EQ(pixel(x, y), map[first.at(x, y)]) << x << "," << y;

    play_first(tl::kFlicDirectColours);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(entry(i), colour(i >= 10 && i <= 245 ? file.rgb[i] : marks[i])) << i;
    EXPECT_EQ(pixel(0, 0), first.at(0, 0));
    EXPECT_EQ(pixel(kW - 1, kH - 1), first.at(kW - 1, kH - 1));

    play_first(tl::kFlicIgnoreColours);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(entry(i), colour(marks[i])) << i;
    EXPECT_EQ(pixel(kW - 1, kH - 1), first.at(kW - 1, kH - 1));

    // Deeper buffers draw the kept palette's colours.
    tl::op_vbclose();
    open_buffer(24, kW, kH);
    play_first(tl::kFlicIgnoreColours);
    const uint8_t v = first.at(5, 3);
    EXPECT_EQ(rgb_pictures::buffer_rgb(5, 3), (std::array<int, 3>{1, 2, v}));
}

TEST_F(FlicFiles, HeaderContextAndDelays) {
    const std::string flc = kFixtures + "anim.flc", fli = kFixtures + "anim.fli";
    uint8_t h[128];
    ASSERT_EQ(tl::op_flichead(flc.c_str(), h), 0);
    EXPECT_EQ(std::memcmp(h, bytes_of(flc).data(), 128), 0);
    int32_t w = 0, ht = 0;
    EXPECT_EQ(tl::op_flicsize(h, &w, &ht), 0);
    EXPECT_EQ(w, kW);
    EXPECT_EQ(ht, kH);
    h[5] = 0x12;  // magic 0x1212
    EXPECT_EQ(tl::op_flicsize(h, &w, &ht), 0);
    EXPECT_EQ(w, -1);
    EXPECT_EQ(ht, -1);
    int32_t ctx[5];
    EXPECT_EQ(tl::op_flichead(m_dir.file("missing.flc").c_str(), h), -1);
    EXPECT_EQ(tl::op_flicopen(m_dir.file("missing.flc").c_str(), ctx), -1);
    const std::string good = test_support::read_bytes(flc);
    const std::string short_file = write("short.flc", good.substr(0, 100));
    EXPECT_EQ(tl::op_flichead(short_file.c_str(), h), -2);
    EXPECT_EQ(tl::op_flicopen(short_file.c_str(), ctx), -2);
    std::string bad = good;
    bad[4] = 0x13;
    EXPECT_EQ(tl::op_flichead(write("bad.flc", bad).c_str(), h), -2);

    ASSERT_EQ(tl::op_flicopen(flc.c_str(), ctx), 0);
    EXPECT_NE(field(ctx, 0), 0u);
    EXPECT_EQ(position(ctx), 128u);
    EXPECT_EQ(field(ctx, 6), unsigned(kFlcFrames));
    EXPECT_EQ(field(ctx, 8), unsigned(kW));
    EXPECT_EQ(field(ctx, 10), unsigned(kH));
    EXPECT_EQ(field(ctx, 12), 2u);  // 110 ms
    EXPECT_EQ(field(ctx, 14), 0u);
    EXPECT_EQ(field(ctx, 16, 4), 128u);

    // Each frame waits the delay on the library's clock.
    open_buffer(24, kW, kH);
    use_stepping_clock();
    const uint32_t before = m_clock;
    EXPECT_EQ(tl::op_flicplay(ctx, 2, 0), 2);
    EXPECT_GE(m_clock - before, 2u * 2 * 55);
    EXPECT_LT(m_clock - before, 2u * 2 * 55 + 20);
    tl::op_flicdone(ctx);
    EXPECT_EQ(field(ctx, 0), 0u);

    int32_t fli_ctx[5];
    ASSERT_EQ(tl::op_flicopen(fli.c_str(), fli_ctx), 0);
    EXPECT_EQ(field(fli_ctx, 12), 1u);  // 5/70 s
    tl::op_flicdone(fli_ctx);
    std::string slow = good;
    const uint32_t ms = 55u * 70000;  // more ticks than the context's word holds
    std::memcpy(&slow[16], &ms, 4);
    ASSERT_EQ(tl::op_flicopen(write("slow.flc", slow).c_str(), ctx), 0);
    EXPECT_EQ(field(ctx, 12), 0xFFFFu);
    tl::op_flicdone(ctx);
}

// The prefix block counts as no frame; playing past the end plays what there
// is; skipping moves without drawing; -1 goes back to the first frame.
TEST_F(FlicFiles, PlaySkipAndRewind) {
    const std::string path = kFixtures + "anim.flc";
    const std::vector<uint8_t> bytes = bytes_of(path);
    const auto ref = frames_of(bytes_of(path + ".rgb"), kW, kH);
    std::vector<uint32_t> block_at = {128};  // prefix, then the six frames
    for (int i = 0; i < 7; ++i) {
        uint32_t size;
        std::memcpy(&size, bytes.data() + block_at.back(), 4);
        block_at.push_back(block_at.back() + size);
    }
    int32_t ctx[5];
    ASSERT_EQ(tl::op_flicopen(path.c_str(), ctx), 0);
    EXPECT_EQ(tl::op_flicplay(ctx, 1, tl::kFlicNoWait), 0) << "no active buffer";
    open_buffer(24, kW, kH);
    EXPECT_EQ(tl::op_flicplay(ctx, 0, tl::kFlicNoWait), 0);
    EXPECT_EQ(tl::op_flicplay(ctx, 100, tl::kFlicNoWait), kFlcFrames);
    EXPECT_EQ(position(ctx), bytes.size());
    EXPECT_EQ(tl::op_flicplay(ctx, 1, tl::kFlicNoWait), 0);

    EXPECT_EQ(tl::op_flicskip(ctx, -1), 0);
    EXPECT_EQ(position(ctx), 128u);
    EXPECT_EQ(tl::op_flicskip(ctx, 2), 2) << "the prefix is no frame";
    EXPECT_EQ(position(ctx), block_at[3]);
    EXPECT_EQ(tl::op_flicskip(ctx, -1), 0);
    EXPECT_EQ(tl::op_flicplay(ctx, 1, tl::kFlicNoWait), 1);
    EXPECT_EQ(rgb_pictures::largest_difference(ref[0]), 0);
    EXPECT_EQ(tl::op_flicskip(ctx, 1), 1);
    EXPECT_EQ(position(ctx), block_at[3]);
    EXPECT_EQ(tl::op_flicplay(ctx, 1, tl::kFlicNoWait), 1);
    EXPECT_EQ(rgb_pictures::largest_difference(ref[2]), 0) << "the third frame (a whole picture)";
    EXPECT_EQ(tl::op_flicskip(ctx, 100), kFlcFrames - 3);
    EXPECT_EQ(tl::op_flicskip(ctx, 1), 0);
    tl::op_flicdone(ctx);
}

// With flag 4 the animation lies in the I/O work buffer and the context's
// position is an offset into it; skipping follows the context's memory flag.
TEST_F(FlicFiles, AnimationsInTheWorkBuffer) {
    const std::string path = kFixtures + "anim.flc";
    std::vector<uint8_t> bytes = bytes_of(path);
    const auto ref = frames_of(bytes_of(path + ".rgb"), kW, kH);
    int32_t ctx[5];
    ASSERT_EQ(tl::op_flicopen(path.c_str(), ctx), 0);
    tl::op_flicdone(ctx);  // no file from here on
    tl::op_imagebuf(bytes.data(), static_cast<int32_t>(bytes.size()));
    open_buffer(32, kW, kH);
    for (int f = 0; f < kFlcFrames; ++f) {
        ASSERT_EQ(tl::op_flicplay(ctx, 1, tl::kFlicInMemory | tl::kFlicNoWait), 1) << f;
        EXPECT_EQ(field(ctx, 14), 1u);
        EXPECT_EQ(rgb_pictures::largest_difference(ref[f]), 0) << f;
    }
    EXPECT_EQ(position(ctx), bytes.size());
    EXPECT_EQ(tl::op_flicplay(ctx, 1, tl::kFlicInMemory), 0);
    EXPECT_EQ(tl::op_flicskip(ctx, -1), 0);
    EXPECT_EQ(tl::op_flicskip(ctx, 100), kFlcFrames);
    tl::op_imagebuf(nullptr, 0);
}

namespace {

// A 16 x 8 FLC of the given frame blocks (after a first frame of colours and a picture).
std::string small_flc(const std::vector<std::string>& more) {
    const Palette pal;
    std::vector<std::string> blocks = {frame_bytes({colours(false, pal.rgb, {{0, 256}}), copy(picture(16, 8, 0))})};
    blocks.insert(blocks.end(), more.begin(), more.end());
    return file_bytes(true, 16, 8, 0, blocks, static_cast<int>(blocks.size()));
}

std::string raw_chunk(uint32_t size, uint16_t type, const std::string& data) {
    std::string s;
    put32(s, size);
    put16(s, type);
    return s + data;
}

// A frame block whose chunk bytes are given as they are.
std::string raw_frame(const std::string& chunks, uint16_t count, uint32_t size_change = 0) {
    std::string s;
    put32(s, static_cast<uint32_t>(chunks.size() + 16 + size_change));
    put16(s, 0xF1FA);
    put16(s, count);
    return s + std::string(8, '\0') + chunks;
}

}  // namespace

// A frame whose chunks run past their sizes ends playback uncounted, with the
// position left at that frame; unknown chunks are passed over.
TEST_F(FlicFiles, DamagedFramesEndPlayback) {
    const Indexed p = picture(16, 8, 1);
    const std::string copy_data(p.pixels.begin(), p.pixels.end());
    std::string fli_delta;  // first line 0, one line, one packet copying 5 indexes, cut after 2
    put16(fli_delta, 0), put16(fli_delta, 1);
    fli_delta += std::string("\x01\x00\x05\x01\x02", 5);
    std::string flc_delta;  // one line led by the undefined 01 word
    put16(flc_delta, 1), put16(flc_delta, 0x4001);
    struct Case {
        const char* what;
        std::string frame;
        int played;  // of the two frames
    };
    const Case cases[] = {
        {"an unknown chunk is passed over", raw_frame(raw_chunk(10, 99, "abcd"), 1), 2},
        {"a chunk smaller than its header", raw_frame(raw_chunk(4, 16, copy_data), 1), 1},
        {"a chunk past its frame", raw_frame(raw_chunk(6 + 128, 16, copy_data), 1, static_cast<uint32_t>(-50)), 1},
        {"more chunks than the frame holds", raw_frame(raw_chunk(6 + 128, 16, copy_data), 2), 1},
        {"a picture shorter than the frame", raw_frame(raw_chunk(6 + 100, 16, copy_data.substr(0, 100)), 1), 1},
        {"a line-run delta cut inside a packet", raw_frame(raw_chunk(6 + 9, 12, fli_delta), 1), 1},
        {"a word delta with the undefined word", raw_frame(raw_chunk(6 + 4, 7, flc_delta), 1), 1},
        {"a frame smaller than its header", raw_frame("", 0, static_cast<uint32_t>(-4)), 1},
        {"a block of another type", std::string("\x10\x00\x00\x00\x34\x12", 6) + std::string(10, '\0'), 1},
        {"a file ending inside the frame", raw_frame(raw_chunk(6 + 128, 16, copy_data), 1).substr(0, 60), 1},
    };
    open_buffer(24, 16, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = small_flc({c.frame});
        int32_t ctx[5];
        ASSERT_EQ(tl::op_flicopen(write("damaged.flc", bytes).c_str(), ctx), 0);
        uint32_t first_size;
        std::memcpy(&first_size, bytes.data() + 128, 4);
        EXPECT_EQ(tl::op_flicplay(ctx, 5, tl::kFlicNoWait), c.played);
        if (c.played == 1) {
            EXPECT_EQ(position(ctx), 128 + first_size) << "left at the damaged frame";
            EXPECT_EQ(tl::op_flicplay(ctx, 5, tl::kFlicNoWait), 0);
        }
        tl::op_flicdone(ctx);
    }
}

// Skips, counts and line numbers come from the file: every write is cut to the
// frame and to the buffer, wherever the frame's corner lies.
TEST_F(FlicFiles, WritesStayInTheFrameAndTheBuffer) {
    std::string fli;  // lines 6 to 11 of an 8-line frame, each copying 10 indexes from column 12 of 16
    put16(fli, 6), put16(fli, 6);
    for (int l = 0; l < 6; ++l) fli += std::string("\x01\x0C\x0A", 3) + std::string(10, '\x33');
    std::string flc;  // skip 16384 lines, then a line that writes; then a line past column 255
    put16(flc, 2), put16(flc, 0xC000), put16(flc, 1);
    flc += std::string("\x00\x7F", 2) + std::string(254, '\x44');
    put16(flc, 1);
    flc += std::string("\xFF\xFE\x55\x55", 4);
    std::string runs;  // each line one run of 100 indexes 0x66 where 16 fit
    for (int y = 0; y < 8; ++y) runs += std::string("\x01\x64\x66", 3);
    const std::string bytes = file_bytes(
        true, 16, 8, 0,
        {frame_bytes({{12, fli}}), frame_bytes({{7, flc}}), frame_bytes({{15, runs}}), frame_bytes({black()})}, 4);
    const std::string path = write("wild.flc", bytes);
    struct Corner {
        int x, y;
    };
    for (const Corner at : {Corner{10, 6}, Corner{40, 28}, Corner{-5, -3}}) {
        SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
        open_buffer(8, 48, 32);
        tl::op_setcolor(0xEE);
        tl::op_fillpage();
        tl::op_move(at.x, at.y);
        int frames = 0;
        const int n = play_frames(path, tl::kFlicAtCursor | tl::kFlicIgnoreColours, [&](int f) {
            ++frames;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 48; ++x) {
                    const bool in_frame = x >= at.x && x < at.x + 16 && y >= at.y && y < at.y + 8;
                    if (!in_frame) {
                        ASSERT_EQ(pixel(x, y), 0xEEu) << "frame " << f << " at " << x << "," << y;
                    }
                }
            if (f == 2 && at.x == 10) {
                EXPECT_EQ(pixel(at.x + 15, at.y + 7), 0x66u);
            }
        });
        EXPECT_EQ(n, 4);
        if (at.x == 10) {
            EXPECT_EQ(pixel(10, 6), 0u) << "the black frame fills the frame";
            EXPECT_EQ(pixel(25, 13), 0u);
        }
        tl::op_vbclose();
    }
}

// An odd width's last pixel comes from its own word; colour packets past entry
// 255 are read and dropped.
TEST_F(FlicFiles, LastPixelWordsAndColourPacketsPastTheTable) {
    std::string flc;  // one line: its last pixel 0x42, then one packet repeating the pair (7, 8) twice
    put16(flc, 1), put16(flc, 0x8042), put16(flc, 1);
    flc += std::string("\x00\xFE\x07\x08", 4);
    const Palette pal;
    const std::string bytes =
        file_bytes(true, 5, 2, 0, {frame_bytes({colours(false, pal.rgb, {{250, 10}}), {7, flc}})}, 1);
    open_buffer(24, 8, 2);
    uint8_t marks[256][3] = {};
    tl::op_setdacs(0, 256, marks[0]);
    EXPECT_EQ(play_frames(write("odd.flc", bytes), 0, [](int) {}), 1);
    for (int i = 0; i < 256; ++i) {
        const win::PALETTEENTRY& e = tl_state.logpalette.palPalEntry[i];
        const bool set = i >= 250;
        EXPECT_EQ(e.peRed, set ? pal.rgb[i][0] : 0) << i;
        EXPECT_EQ(e.peBlue, set ? pal.rgb[i][2] : 0) << i;
    }
    EXPECT_EQ(rgb_pictures::buffer_rgb(4, 0)[0], 0) << "entry 0x42 was left black";
    tl::op_setrgb(0x42, 1, 2, 3);
    tl::op_setrgb(7, 7, 7, 7);
    tl::op_setrgb(8, 8, 8, 8);
    tl::op_vbopen(tl_state.active);  // the palette's pixel form again
    EXPECT_EQ(play_frames(write("odd.flc", bytes), tl::kFlicIgnoreColours, [](int) {}), 1);
    EXPECT_EQ(rgb_pictures::buffer_rgb(4, 0), (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(rgb_pictures::buffer_rgb(0, 0), (std::array<int, 3>{7, 7, 7}));
    EXPECT_EQ(rgb_pictures::buffer_rgb(1, 0), (std::array<int, 3>{8, 8, 8}));
    EXPECT_EQ(rgb_pictures::buffer_rgb(2, 0), (std::array<int, 3>{7, 7, 7}));
    EXPECT_EQ(rgb_pictures::buffer_rgb(3, 0), (std::array<int, 3>{8, 8, 8}));
}

TEST_F(FlicFiles, ShowPlaysIntoTheFocusWindowUntilThePassesOrEscape) {
    int repaints = 0;
    win::WindowInfo info;
    info.client = win::RECT{0, 0, 80, 48};
    info.repaint = [&](const win::WindowPicture&) { ++repaints; };
    const win::HWND window = win::register_window(info);
    win::SetFocus(window);
    const win::HDC dc = win::GetDC(window);
    tl::op_setdc(dc);
    open_buffer(24, kW, kH);
    const std::string path = kFixtures + "anim.flc";
    EXPECT_EQ(tl::op_showflic(path.c_str(), 2, tl::kFlicNoWait), 0);
    EXPECT_EQ(repaints, kFlcFrames + kFlcFrames - 1) << "the second pass skips the first frame";

    repaints = 0;
    win::set_key_down(win::VK_ESCAPE, true);
    EXPECT_EQ(tl::op_showflic(path.c_str(), 0, tl::kFlicNoWait), 0);  // 0: until Escape
    EXPECT_EQ(repaints, 1);
    win::set_key_down(win::VK_ESCAPE, false);

    // One frame: the second pass plays nothing, so showing it for ever ends there.
    const Palette pal;
    const std::string one =
        write("one.flc", file_bytes(true, 8, 4, 0, {frame_bytes({colours(false, pal.rgb, {{0, 256}}), black()})}, 1));
    repaints = 0;
    EXPECT_EQ(tl::op_showflic(one.c_str(), 0, tl::kFlicNoWait), 0);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(tl::op_showflic(m_dir.file("missing.flc").c_str(), 1, 0), -1);
    win::ReleaseDC(window, dc);
    win::DestroyWindow(window);
}
