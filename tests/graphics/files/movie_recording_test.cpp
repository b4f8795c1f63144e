// The profile animation's road for every picture, checked with Debian's ffprobe
// and ffmpeg as an independent decoder: a window picture put on the clipboard as
// a bitmap, taken into a buffer with _TLclip2vb@20, read out with _TLgetdcb@12
// or _TLgetimage@12 and appended with _TLaviframe@8 to a movie of _TLavimake@32.
#include <gtest/gtest.h>

#include "tests/graphics/clipboard_fixture.h"
#include "tests/graphics/files/movie_files.h"
#include "tests/support/movie_probe.h"
#include "tests/support/temp_dir.h"

using tl::tl_state;
using namespace movie_files;

namespace {

constexpr int32_t kMsvc = 0x4D535643;

// One recorded picture: what the window shows, as the screen holds it.
struct Scene {
    int display_bits;  // depth of the window's picture and of the buffers
    int width, height;
    int frames;
};

// Colour of pixel (x, t), t counted from the top, in picture f: every 2 x 2
// quadrant holds at most two colours (a plain field and a thin moving curve),
// which MS Video 1 codes exactly.
void colour(int x, int t, int f, uint8_t rgb[3]) {
    const bool curve = x == 40 + 3 * f + t / 8;
    rgb[0] = curve ? 255 : static_cast<uint8_t>((x / 2) * 9 + f * 40);
    rgb[1] = curve ? 0 : static_cast<uint8_t>((t / 2) * 5);
    rgb[2] = curve ? 0 : static_cast<uint8_t>(((x / 2) ^ (t / 2)) * 3);
}
uint8_t index_of(int x, int t, int f) {
    return x == 20 + f + t / 8 ? 250 : static_cast<uint8_t>(((x / 2) * 7 + (t / 2) * 3 + f) % 256);
}

uint8_t to5(uint8_t v) { return static_cast<uint8_t>((v * 31 + 127) / 255); }

class MovieRecording : public ClipboardTest {
protected:
    void SetUp() override {
        ClipboardTest::SetUp();
        if (!test_support::have_ffmpeg())
            GTEST_SKIP() << "ffmpeg/ffprobe are not installed: the check against an independent decoder is skipped";
        ASSERT_NE(tl_state.avi_module, 0u);
    }

    // The window's picture as a bitmap of the display's depth (at 8 bits with the
    // library palette as its colour table, as a realized palette gives it).
    win::HBITMAP window_picture(const Scene& s, int f) {
        std::vector<uint8_t> info(40 + 1024);
        win::BITMAPINFOHEADER h{};
        h.biSize = 40;
        h.biWidth = s.width;
        h.biHeight = s.height;
        h.biPlanes = 1;
        h.biBitCount = static_cast<win::WORD>(s.display_bits);
        if (s.display_bits == 16) {
            h.biCompression = win::BI_BITFIELDS;
            const uint32_t masks[3] = {0xF800, 0x07E0, 0x001F};
            std::memcpy(info.data() + 40, masks, sizeof masks);
        }
        std::memcpy(info.data(), &h, sizeof h);
        if (s.display_bits == 8) std::memcpy(info.data() + 40, tl_state.palette_rgbquad, 1024);
        void* bits = nullptr;
        const win::HBITMAP bitmap = win::CreateDIBSection(0, info.data(), win::DIB_RGB_COLORS, &bits, 0, 0);
        const int stride = row_bytes(s.width, s.display_bits);
        for (int t = 0; t < s.height; ++t) {
            uint8_t* row = static_cast<uint8_t*>(bits) + static_cast<size_t>(s.height - 1 - t) * stride;
            for (int x = 0; x < s.width; ++x) {
                uint8_t rgb[3];
                colour(x, t, f, rgb);
                if (s.display_bits == 8) {
                    row[x] = index_of(x, t, f);
                } else if (s.display_bits == 16) {
                    const uint16_t v = static_cast<uint16_t>((rgb[0] >> 3) << 11 | (rgb[1] >> 2) << 5 | rgb[2] >> 3);
                    std::memcpy(row + 2 * x, &v, 2);
                } else {
                    uint8_t* p = row + x * (s.display_bits / 8);
                    p[0] = rgb[2], p[1] = rgb[1], p[2] = rgb[0];
                    if (s.display_bits == 32) p[3] = 0;
                }
            }
        }
        return bitmap;
    }

    // Records the scene as the animation page does, into `path`.
    void record(const Scene& s, const std::string& path) {
        const win::HWND page = win::register_window(win::WindowInfo{{0, 0, s.width, s.height + 8}, {0, 0}, 0, {}});
        win::SetFocus(page);
        // The page's load: a placeholder buffer; the palette in use.
        const int32_t placeholder = open_buffer(s.display_bits, 4, 4);
        tl::op_setdacs(0, 256, distinct_palette().data());

        const int movie_bits = s.display_bits == 32 ? 24 : s.display_bits;
        int32_t context[7] = {};
        ASSERT_EQ(tl::op_avimake(path.c_str(), context, kMsvc, s.width, s.height, movie_bits, 10000, 10), 0);
        tl::op_vbclose();
        tl::op_vbfree(placeholder);
        const int32_t slot = tl::op_vballoc(s.width, s.height);
        ASSERT_GE(slot, 0);
        ASSERT_EQ(tl::op_vbopen(slot), 0);
        tl::op_vbcolors();
        std::vector<uint8_t> frame(std::max<size_t>(static_cast<size_t>(tl::op_imagesiz(s.width, s.height)) + 1,
                                                    static_cast<size_t>(context[5])));
        const size_t bitmaps = win::handles().count(win::HandleType::Bitmap);
        for (int f = 0; f < s.frames; ++f) {
            const win::HDC memory = win::CreateCompatibleDC(0);
            const win::HBITMAP picture = window_picture(s, f);
            win::SelectObject(memory, picture);
            ASSERT_TRUE(win::OpenClipboard(page));
            ASSERT_EQ(win::SetClipboardData(win::CF_BITMAP, picture), picture);
            win::CloseClipboard();
            ASSERT_EQ(tl::op_clip2vb(0, s.width - 1, 0, s.height - 1, 0), 0);
            tl::op_move(0, s.height - 1);
            if (s.display_bits == 8)
                tl::op_getimage(frame.data(), s.width, s.height);
            else
                tl::op_getdcb(frame.data(), s.width, s.height);
            ASSERT_EQ(tl::op_aviframe(context, frame.data()), 0);
            win::DeleteDC(memory);
        }
        EXPECT_EQ(win::handles().count(win::HandleType::Bitmap), bitmaps);  // nothing outlives its picture
        EXPECT_EQ(tl::op_avidone(context), 0);
    }

    test_support::TempDir m_dir;
};

TEST_F(MovieRecording, ProbesAsMsVideo1WithThePicturesSizeCountAndRate) {
    for (const Scene& s : {Scene{32, 800, 575, 3}, Scene{16, 64, 48, 2}, Scene{8, 64, 48, 2}}) {
        SCOPED_TRACE(testing::Message() << s.display_bits << "-bit display");
        const std::string path = m_dir.file("movie" + std::to_string(s.display_bits) + ".avi");
        record(s, path);
        auto kv = test_support::probe_movie(path);
        EXPECT_EQ(kv["codec_name"], "msvideo1");
        EXPECT_EQ(kv["codec_tag_string"], "MSVC");
        EXPECT_EQ(kv["width"], std::to_string(s.width));
        EXPECT_EQ(kv["height"], std::to_string(s.height));
        EXPECT_EQ(kv["nb_read_frames"], std::to_string(s.frames));
        EXPECT_EQ(kv["r_frame_rate"], "10/1");
        tl::op_vbclose();
        tl::op_vbfree(-1);
    }
}

TEST_F(MovieRecording, DirectColourPicturesDecodeToTheWindowQuantisedToRgb555) {
    // The animation's 800 x 575 from a 32-bit display: whole blocks over the top
    // 572 rows, the bottom 3 left uncoded; and a 16-bit display's 5-6-5 pictures.
    for (const Scene& s : {Scene{32, 800, 575, 3}, Scene{16, 64, 48, 2}}) {
        SCOPED_TRACE(testing::Message() << s.display_bits << "-bit display");
        const std::string path = m_dir.file("movie.avi");
        record(s, path);
        const std::vector<uint8_t> raw = test_support::decode_movie(path, "rgb555le");
        const size_t n = static_cast<size_t>(s.width) * s.height;
        ASSERT_EQ(raw.size(), 2 * n * s.frames);
        const int coded_rows = s.height / 4 * 4;
        for (int f = 0; f < s.frames; ++f) {
            size_t wrong = 0;
            for (int t = 0; t < s.height; ++t)
                for (int x = 0; x < s.width; ++x) {
                    uint8_t rgb[3];
                    colour(x, t, f, rgb);
                    uint16_t want = 0;
                    if (t < coded_rows && s.display_bits == 16)
                        want = static_cast<uint16_t>((rgb[0] >> 3) << 10 | (rgb[1] >> 3) << 5 | rgb[2] >> 3);
                    else if (t < coded_rows)
                        want = static_cast<uint16_t>(to5(rgb[0]) << 10 | to5(rgb[1]) << 5 | to5(rgb[2]));
                    const size_t at = 2 * (f * n + static_cast<size_t>(t) * s.width + x);
                    wrong += (raw[at] | (raw[at + 1] & 0x7F) << 8) != want;
                }
            EXPECT_EQ(wrong, 0u) << "picture " << f;
        }
        tl::op_vbclose();
        tl::op_vbfree(-1);
    }
}

TEST_F(MovieRecording, EightBitPicturesDecodeThroughThePaletteOfTheStart) {
    const Scene s{8, 64, 48, 2};
    const std::string path = m_dir.file("movie.avi");
    start(8);
    record(s, path);
    const std::vector<uint8_t> palette = distinct_palette();
    const std::vector<uint8_t> raw = test_support::decode_movie(path, "rgb24");
    const size_t n = static_cast<size_t>(s.width) * s.height;
    ASSERT_EQ(raw.size(), 3 * n * s.frames);
    for (int f = 0; f < s.frames; ++f) {
        size_t wrong = 0;
        for (int t = 0; t < s.height; ++t)
            for (int x = 0; x < s.width; ++x) {
                const uint8_t* want = &palette[3 * index_of(x, t, f)];
                const uint8_t* got = &raw[3 * (f * n + static_cast<size_t>(t) * s.width + x)];
                wrong += std::memcmp(want, got, 3) != 0;
            }
        EXPECT_EQ(wrong, 0u) << "picture " << f;
    }
}

}  // namespace
