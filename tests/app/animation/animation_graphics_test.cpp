// The library's part in the movie recording, through the exports bound by
// name in the build's libtlwvb32.so: pictures of a window taken from its own
// rendering, checked with Debian's ffprobe and ffmpeg as an independent
// decoder.
#include "app/animation/animation_graphics.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "app/animation/tl_win.h"
#include "platform/win/winplat.h"
#include "tests/support/movie_probe.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace sedtrace;
using test_support::quoted;
using test_support::run_capture;

// Flat 4 x 4 blocks of colours that MS Video 1 and a 256-colour palette both
// hold exactly (the palette's static black, white, red and blue), changing
// with the picture number.
uint32_t colour(int x, int y, int picture) {
    static constexpr uint32_t kColours[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x0000FF};
    return kColours[(x / 4 + 3 * (y / 4) + picture) % 4];
}

class AnimationGraphicsTest : public testing::Test {
protected:
    void SetUp() override {
        win::use_x_display(false);
        std::string missing;
        ASSERT_TRUE(TLWin::bind_all(missing)) << missing;
    }
    void TearDown() override {
        if (m_window) win::DestroyWindow(m_window);
        win::set_display_mode(win::DisplayMode{});
        win::use_x_display(true);
    }

    // A page window of width x (height + 8) showing picture m_picture.
    void open_window(int display_bits, int width, int height) {
        win::set_display_mode(win::DisplayMode{1024, 768, display_bits});
        win::WindowInfo info;
        info.client = win::RECT{0, 0, width, height + 8};
        m_window = win::register_window(info);
        win::set_window_rendering(m_window, [this, width, height](std::vector<uint32_t>& pixels, int& w, int& h) {
            w = width, h = height + 8;
            pixels.assign(size_t(w) * h, 0x808080);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) pixels[size_t(y) * w + x] = colour(x, y, m_picture);
        });
    }

    // The pictures as ffmpeg decodes them, top row first: 0x00RRGGBB, each
    // colour field of an RGB555 movie widened by a shift of 3.
    std::vector<uint32_t> decode(const std::string& path, bool palette) {
        const std::vector<uint8_t> b = test_support::decode_movie(path, palette ? "rgb24" : "rgb555le");
        std::vector<uint32_t> pixels;
        for (size_t i = 0; palette && i + 2 < b.size(); i += 3)
            pixels.push_back(uint32_t(b[i]) << 16 | b[i + 1] << 8 | b[i + 2]);
        for (size_t i = 0; !palette && i + 1 < b.size(); i += 2) {
            const uint32_t v = b[i] | b[i + 1] << 8;
            pixels.push_back((v >> 10 & 31) << 19 | (v >> 5 & 31) << 11 | (v & 31) << 3);
        }
        return pixels;
    }

    test_support::TempDir m_dir;
    win::HWND m_window = 0;
    int m_picture = 0;
};

TEST_F(AnimationGraphicsTest, EveryPictureOfTheWindowBecomesAFrameAtTheDisplaysDepth) {
    if (!test_support::have_ffmpeg()) GTEST_SKIP() << "ffmpeg/ffprobe are not installed: the movie is not checked";
    struct Case {
        int display_bits, width, height;
        const char* pix_fmt;  // of the movie as ffmpeg decodes it
    };
    // 102 pixels of 3 bytes are not whole words: the rows are padded for the writer.
    // A 16-bit display's pictures are taken at the buffers' 24 bits.
    const Case cases[] = {
        {32, 800, 575, "rgb555le"}, {32, 102, 50, "rgb555le"}, {16, 64, 48, "rgb555le"},
        {24, 102, 20, "rgb555le"},  {8, 102, 20, "pal8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.display_bits << "-bit display, " << c.width << " x " << c.height);
        open_window(c.display_bits, c.width, c.height);
        AnimationGraphics graphics;
        graphics.start(m_window);
        EXPECT_EQ(graphics.colour_depth(), c.display_bits == 16 ? 24 : c.display_bits);
        const std::string path = m_dir.file("movie.avi");
        ASSERT_EQ(graphics.begin_movie(path, c.width, c.height), 0);
        const size_t bitmaps = win::handles().count(win::HandleType::Bitmap);
        const size_t dcs = win::handles().count(win::HandleType::DeviceContext);
        for (m_picture = 0; m_picture < 3; ++m_picture) EXPECT_TRUE(graphics.add_picture());
        // Nothing taken for a picture outlives it.
        EXPECT_EQ(win::handles().count(win::HandleType::Bitmap), bitmaps);
        EXPECT_EQ(win::handles().count(win::HandleType::DeviceContext), dcs);
        graphics.end_movie();
        graphics.end();
        win::DestroyWindow(std::exchange(m_window, 0));

        auto kv = test_support::probe_movie(path);
        EXPECT_EQ(kv["codec_name"], "msvideo1");
        EXPECT_EQ(kv["pix_fmt"], c.pix_fmt);
        EXPECT_EQ(kv["width"], std::to_string(c.width));
        EXPECT_EQ(kv["height"], std::to_string(c.height));
        EXPECT_EQ(kv["nb_read_frames"], "3");
        EXPECT_EQ(kv["r_frame_rate"], "10/1");
        const bool palette = c.display_bits == 8;
        const std::vector<uint32_t> decoded = decode(path, palette);
        const size_t n = size_t(c.width) * c.height;
        ASSERT_EQ(decoded.size(), n * 3);
        // Whole 4 x 4 blocks are coded: the left columns and top rows that fill them.
        // Direct colours are held as RGB555, palette colours exactly.
        const uint32_t kept = palette ? 0xFFFFFF : 0xF8F8F8;
        for (int f = 0; f < 3; ++f) {
            size_t wrong = 0;
            for (int y = 0; y < c.height / 4 * 4; ++y)
                for (int x = 0; x < c.width / 4 * 4; ++x) {
                    wrong += decoded[f * n + size_t(y) * c.width + x] != (colour(x, y, f) & kept);
                }
            EXPECT_EQ(wrong, 0u) << "picture " << f;
        }
    }
}

TEST_F(AnimationGraphicsTest, AMovieWithoutPicturesIsWhole) {
    if (!test_support::have_ffmpeg()) GTEST_SKIP() << "ffmpeg/ffprobe are not installed: the movie is not checked";
    open_window(32, 800, 575);
    AnimationGraphics graphics;
    graphics.start(m_window);
    const std::string path = m_dir.file("empty.avi");
    ASSERT_EQ(graphics.begin_movie(path, 800, 575), 0);
    graphics.end_movie();
    graphics.end();
    // ffprobe reads the stream (it counts no frame: "N/A"), ffmpeg decodes nothing without complaint.
    auto kv = test_support::probe_movie(path);
    EXPECT_EQ(kv["codec_name"], "msvideo1");
    EXPECT_EQ(kv["width"], "800");
    EXPECT_EQ(kv["nb_read_frames"], "N/A");
    const auto decoded =
        run_capture(test_support::find_program("ffmpeg") + " -v error -i " + quoted(path) + " -f rawvideo -");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_TRUE(decoded->empty());
}

TEST_F(AnimationGraphicsTest, AFrameThatCannotBeWrittenIsReported) {
    open_window(32, 800, 575);
    AnimationGraphics graphics;
    graphics.start(m_window);
    EXPECT_EQ(graphics.begin_movie(m_dir.file("missing/movie.avi"), 800, 575), -1);

    // A disk that fills after the first picture.
    const std::string path = m_dir.file("full.avi");
    ASSERT_EQ(graphics.begin_movie(path, 800, 575), 0);
    EXPECT_TRUE(graphics.add_picture());
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previous = signal(SIGXFSZ, SIG_IGN);
    namespace fs = std::filesystem;
    const fs::path temp = *fs::directory_iterator(m_dir.path());  // the writer's file under its temporary name
    rlimit full = saved;
    full.rlim_cur = fs::file_size(temp) + 1000;
    setrlimit(RLIMIT_FSIZE, &full);
    m_picture = 1;
    const bool written = graphics.add_picture();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    graphics.end_movie();
    graphics.end();
    if (test_support::have_ffmpeg()) {
        EXPECT_EQ(test_support::probe_movie(path)["nb_read_frames"], "1");  // whole, with the picture written
    }
}

}  // namespace
