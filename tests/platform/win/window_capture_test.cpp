#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/win/winplat.h"

using namespace win;

namespace {

// A 6 x 4 window whose rendering, rows top first, holds colours telling the
// pixel's place (with a top byte set, which copies ignore); it renders itself
// on every copy.
class WindowCapture : public testing::Test {
protected:
    static constexpr int kWidth = 6, kHeight = 4;

    void SetUp() override {
        WindowInfo info;
        info.client = RECT{0, 0, kWidth, kHeight};
        m_window = register_window(info);
        set_window_rendering(m_window, [this](std::vector<uint32_t>& pixels, int& width, int& height) {
            ++m_renderings;
            width = kWidth, height = kHeight;
            pixels.resize(kWidth * kHeight);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) pixels[y * kWidth + x] = colour(x, y) | 0xFF000000;
        });
    }
    void TearDown() override {
        DestroyWindow(m_window);
        set_display_mode(DisplayMode{});
    }

    static uint32_t colour(int x, int y) { return uint32_t(0x20 * x + 8) << 16 | uint32_t(0x40 * y + 8) << 8 | 0x80; }

    // Copies the window's picture into a new compatible bitmap of the display.
    HBITMAP capture(int x, int y, int width, int height, int x_src, int y_src, BOOL* done = nullptr) {
        const HDC window_dc = GetWindowDC(m_window);
        const HDC memory = CreateCompatibleDC(window_dc);
        const HBITMAP bitmap = CreateCompatibleBitmap(window_dc, kWidth, kHeight);
        const HGDIOBJ old = SelectObject(memory, bitmap);
        const BOOL copied = BitBlt(memory, x, y, width, height, window_dc, x_src, y_src, SRCCOPY);
        if (done) *done = copied;
        SelectObject(memory, old);
        DeleteDC(memory);
        EXPECT_EQ(ReleaseDC(m_window, window_dc), 1);
        return bitmap;
    }

    static std::vector<uint8_t> row(HBITMAP bitmap, int y_from_top) {
        DIBSECTION ds{};
        EXPECT_EQ(GetObjectA(bitmap, sizeof ds, &ds), int(sizeof ds));
        const auto* bits = static_cast<const uint8_t*>(ds.dsBm.bmBits);
        const int stored = ds.dsBm.bmHeight - 1 - y_from_top;  // bottom-up
        return {bits + stored * ds.dsBm.bmWidthBytes, bits + (stored + 1) * ds.dsBm.bmWidthBytes};
    }

    HWND m_window = 0;
    int m_renderings = 0;
};

TEST_F(WindowCapture, CopiesTheWindowsOwnRenderingInThePixelFormOfTheDisplay) {
    const uint32_t c = colour(2, 1);  // 0x484880
    const uint8_t r = c >> 16, g = c >> 8 & 0xFF, b = c & 0xFF;
    const uint16_t rgb565 = uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
    const uint16_t rgb555 = uint16_t((r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
    struct Case {
        int display_bits, bits;
        std::vector<uint8_t> pixel;  // pixel (2, 1) as stored
    };
    const Case cases[] = {
        {32, 32, {b, g, r, 0}},
        {24, 24, {b, g, r}},
        {16, 16, {uint8_t(rgb565), uint8_t(rgb565 >> 8)}},
        {15, 16, {uint8_t(rgb555), uint8_t(rgb555 >> 8)}},
    };
    for (const Case& k : cases) {
        set_display_mode(DisplayMode{1024, 768, k.display_bits});
        const HBITMAP bitmap = capture(0, 0, kWidth, kHeight, 0, 0);
        BITMAP bm{};
        ASSERT_EQ(GetObjectA(bitmap, sizeof bm, &bm), int(sizeof bm));
        EXPECT_EQ(bm.bmBitsPixel, k.bits) << k.display_bits;
        EXPECT_EQ(bm.bmWidth, kWidth);
        const std::vector<uint8_t> pixels = row(bitmap, 1);
        const size_t bytes = k.pixel.size();
        EXPECT_EQ(std::vector<uint8_t>(pixels.begin() + 2 * bytes, pixels.begin() + 3 * bytes), k.pixel)
            << k.display_bits;
        EXPECT_TRUE(DeleteObject(bitmap));
    }
    EXPECT_EQ(m_renderings, 4);
}

TEST_F(WindowCapture, APaletteDisplayTakesTheNearestColourOfTheDcsPalette) {
    set_display_mode(DisplayMode{1024, 768, 8});
    const HDC window_dc = GetWindowDC(m_window);
    LOGPALETTE log{0x300, 256, {}};
    log.palPalEntry[7] = PALETTEENTRY{0x48, 0x48, 0x80, 0};  // colour(2, 1)
    log.palPalEntry[9] = PALETTEENTRY{0x08, 0x08, 0x70, 0};  // near colour(0, 0)
    const HPALETTE palette = CreatePalette(&log);
    SelectPalette(window_dc, palette, FALSE);
    const HBITMAP bitmap = CreateCompatibleBitmap(window_dc, kWidth, kHeight);
    SelectPalette(window_dc, GetStockObject(DEFAULT_PALETTE), FALSE);
    ReleaseDC(m_window, window_dc);

    const HDC source = GetWindowDC(m_window), memory = CreateCompatibleDC(0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    ASSERT_TRUE(BitBlt(memory, 0, 0, kWidth, kHeight, source, 0, 0, SRCCOPY));
    SelectObject(memory, old);
    RGBQUAD table[256];
    SelectObject(memory, bitmap);
    EXPECT_EQ(GetDIBColorTable(memory, 0, 256, table), 256u);
    EXPECT_EQ(table[7].rgbBlue, 0x80);
    EXPECT_EQ(row(bitmap, 1)[2], 7);
    EXPECT_EQ(row(bitmap, 0)[0], 9);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(m_window, source);
    DeleteObject(bitmap);
    DeleteObject(palette);
}

TEST_F(WindowCapture, PixelsOutsideEitherPictureAreLeftAlone) {
    // Source (4, 2) onward lands at (1, 1): only a 2 x 2 block exists there.
    const HBITMAP bitmap = capture(1, 1, 10, 10, 4, 2);
    uint32_t pixel;
    auto at = [&](int x, int y) {
        const std::vector<uint8_t> r = row(bitmap, y);
        std::memcpy(&pixel, r.data() + 4 * x, 4);
        return pixel;
    };
    EXPECT_EQ(at(1, 1), colour(4, 2));
    EXPECT_EQ(at(2, 2), colour(5, 3));
    EXPECT_EQ(at(3, 1), 0u);
    EXPECT_EQ(at(1, 3), 0u);
    EXPECT_EQ(at(0, 0), 0u);
    DeleteObject(bitmap);
}

TEST_F(WindowCapture, WithoutARenderingTheDrawnPictureIsCopiedAndOtherCopiesAreRefused) {
    const HWND plain = register_window(WindowInfo{RECT{0, 0, 2, 1}, POINT{0, 0}, 0, {}});
    const HDC window_dc = GetWindowDC(plain);
    const uint8_t blue_red[8] = {0, 0, 0xFF, 0, 0xFF, 0, 0, 0};  // 32-bit BGRX: red, then blue
    BITMAPINFOHEADER h{40, 2, 1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    ASSERT_EQ(SetDIBitsToDevice(window_dc, 0, 0, 2, 1, 0, 0, 0, 1, blue_red, &h, DIB_RGB_COLORS), 1);
    const HDC memory = CreateCompatibleDC(window_dc);
    const HBITMAP bitmap = CreateCompatibleBitmap(window_dc, 2, 1);
    EXPECT_FALSE(BitBlt(memory, 0, 0, 2, 1, window_dc, 0, 0, SRCCOPY));  // the stock bitmap is selected
    const HGDIOBJ old = SelectObject(memory, bitmap);
    EXPECT_FALSE(BitBlt(memory, 0, 0, 2, 1, window_dc, 0, 0, 0x00EE0086));  // SRCPAINT
    EXPECT_FALSE(BitBlt(window_dc, 0, 0, 2, 1, memory, 0, 0, SRCCOPY));     // into a window
    ASSERT_TRUE(BitBlt(memory, 0, 0, 2, 1, window_dc, 0, 0, SRCCOPY));
    EXPECT_EQ(row(bitmap, 0), std::vector<uint8_t>(blue_red, blue_red + 8));
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(plain, window_dc);
    DeleteObject(bitmap);
    DestroyWindow(plain);
}

TEST_F(WindowCapture, AMemoryDcsBitmapsFollowItsSelectedBitmap) {
    const HDC memory = CreateCompatibleDC(0);
    const HBITMAP mono = CreateCompatibleBitmap(memory, 3, 3);  // the stock 1 x 1 bitmap is monochrome
    BITMAP bm{};
    GetObjectA(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    set_display_mode(DisplayMode{1024, 768, 16});
    const HDC screen = GetDC(0);
    const HBITMAP deep = CreateCompatibleBitmap(screen, 3, 3);
    const HGDIOBJ old = SelectObject(memory, deep);
    const HBITMAP alike = CreateCompatibleBitmap(memory, 5, 2);
    DIBSECTION ds{};
    GetObjectA(alike, sizeof ds, &ds);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 16);
    EXPECT_EQ(ds.dsBm.bmWidth, 5);
    EXPECT_EQ(ds.dsBitfields[0], 0xF800u);
    EXPECT_EQ(CreateCompatibleBitmap(memory, 0, 2), 0u);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(0, screen);
    for (HBITMAP b : {mono, deep, alike}) DeleteObject(b);
}

}  // namespace
