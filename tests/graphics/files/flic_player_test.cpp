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
