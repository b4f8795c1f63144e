#include <gtest/gtest.h>

#include <cstring>

#include "platform/win/winplat.h"

using namespace win;

namespace {

HBITMAP make_dib(int width, int height, int bits, void** pixels = nullptr) {
    BITMAPV4HEADER header{};
    header.bV4Size = 40;
    header.bV4Width = width;
    header.bV4Height = height;
    header.bV4Planes = 1;
    header.bV4BitCount = static_cast<WORD>(bits);
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } info{};
    std::memcpy(&info.header, &header, 40);
    void* bits_out = nullptr;
    HBITMAP bitmap = CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits_out, 0, 0);
    if (pixels) *pixels = bits_out;
    return bitmap;
}

}  // namespace

TEST(MemoryDc, StartsWithStockObjectsAndSwapsBitmaps) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP original = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
    ASSERT_NE(original, 0u);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PAL), GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));

    HBITMAP a = make_dib(8, 2, 24);
    HBITMAP b = make_dib(8, 2, 24);
    EXPECT_EQ(SelectObject(dc, a), original);
    EXPECT_EQ(SelectObject(dc, b), a);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), b);

    // A bitmap sits in one DC at a time and cannot be deleted while it does.
    HDC other = CreateCompatibleDC(dc);
    EXPECT_EQ(SelectObject(other, b), 0u);
    EXPECT_EQ(DeleteObject(b), FALSE);
    EXPECT_EQ(DeleteObject(a), TRUE);
    EXPECT_EQ(SelectObject(dc, original), b);
    EXPECT_EQ(DeleteObject(b), TRUE);

    // Deleting a DC lets go of its bitmap.
    HBITMAP c = make_dib(4, 1, 8);
    SelectObject(other, c);
    EXPECT_EQ(DeleteDC(other), TRUE);
    EXPECT_EQ(DeleteObject(c), TRUE);
    EXPECT_EQ(DeleteObject(original), TRUE);  // stock objects ignore deletion
    EXPECT_EQ(GetHandleType(original), HandleType::Bitmap);
    EXPECT_EQ(DeleteDC(dc), TRUE);
}

TEST(MemoryDc, StretchModeAndFontMetrics) {
    HDC dc = CreateCompatibleDC(0);
    EXPECT_EQ(SetStretchBltMode(dc, COLORONCOLOR), BLACKONWHITE);
    EXPECT_EQ(GetStretchBltMode(dc), COLORONCOLOR);
    EXPECT_EQ(SetStretchBltMode(dc, 9), 0);
    EXPECT_EQ(GetStretchBltMode(dc), COLORONCOLOR);

    HFONT oem = static_cast<HFONT>(GetStockObject(OEM_FIXED_FONT));
    ASSERT_NE(oem, 0u);
    EXPECT_EQ(GetStockObject(OEM_FIXED_FONT), oem);
    EXPECT_EQ(SelectObject(dc, oem), GetStockObject(SYSTEM_FONT));
    TEXTMETRICA metrics{}, own{};
    ASSERT_EQ(GetTextMetricsA(dc, &metrics), TRUE);
    ASSERT_EQ(font_metrics(oem, &own), TRUE);
    EXPECT_EQ(metrics.tmHeight, own.tmHeight);
    EXPECT_EQ(metrics.tmAveCharWidth, own.tmAveCharWidth);
    EXPECT_EQ(GetTextMetricsA(0, &metrics), FALSE);
    EXPECT_EQ(GetStockObject(99), 0u);
    // Only memory DCs hold bitmaps.
    HDC screen = GetDC(0);
    EXPECT_EQ(SelectObject(screen, make_dib(4, 4, 32)), 0u);
    EXPECT_EQ(ReleaseDC(0, screen), 1);
    EXPECT_EQ(DeleteDC(dc), TRUE);
}

TEST(WindowDc, BelongsToARegisteredWindow) {
    EXPECT_EQ(GetDC(12345), 0u);
    HWND window = register_window(WindowInfo{{0, 0, 640, 480}, {100, 50}, 7, {}});
    HDC dc = GetDC(window);
    ASSERT_NE(dc, 0u);
    EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
    EXPECT_EQ(ReleaseDC(0, dc), 0);  // not the screen's
    EXPECT_EQ(DeleteDC(dc), FALSE);  // window DCs are released, not deleted
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    EXPECT_EQ(DestroyWindow(window), TRUE);
}
