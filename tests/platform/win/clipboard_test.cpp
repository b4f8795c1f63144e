#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/win/winplat.h"

using namespace win;

namespace {

class Clipboard : public testing::Test {
protected:
    void TearDown() override {
        CloseClipboard();
        OpenClipboard(0);
        EmptyClipboard();
        CloseClipboard();
    }

    // A bottom-up (or top-down) DIB section whose byte k of row r (in memory order)
    // is r * 16 + k; at 8 bits colour i is (red i, green 255 - i, blue i / 2).
    static HBITMAP section(int width, int height, int bits, bool top_down = false, DWORD red_mask = 0) {
        std::vector<uint8_t> info(40 + 1024);
        BITMAPINFOHEADER h{};
        h.biSize = 40;
        h.biWidth = width;
        h.biHeight = top_down ? -height : height;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(bits);
        std::memcpy(info.data(), &h, sizeof h);
        if (red_mask != 0) {
            h.biCompression = BI_BITFIELDS;
            std::memcpy(info.data(), &h, sizeof h);
            const DWORD masks[3] = {red_mask, 0x07E0, 0x001F};
            std::memcpy(info.data() + 40, masks, sizeof masks);
        }
        for (int i = 0; bits <= 8 && i < 256; ++i) {
            const RGBQUAD q{static_cast<BYTE>(i / 2), static_cast<BYTE>(255 - i), static_cast<BYTE>(i), 0};
            std::memcpy(info.data() + 40 + 4 * i, &q, sizeof q);
        }
        void* pixels = nullptr;
        HBITMAP bitmap = CreateDIBSection(0, info.data(), DIB_RGB_COLORS, &pixels, 0, 0);
        DIBSECTION ds{};
        GetObjectA(bitmap, sizeof ds, &ds);
        auto* p = static_cast<uint8_t*>(pixels);
        for (int r = 0; r < height; ++r)
            for (int k = 0; k < ds.dsBm.bmWidthBytes; ++k)
                p[r * ds.dsBm.bmWidthBytes + k] = static_cast<uint8_t>(r * 16 + k);
        return bitmap;
    }

    static HWND window() { return register_window(WindowInfo{}); }
};

TEST_F(Clipboard, OneWindowAtATimeHasItOpen) {
    const HWND a = window(), b = window();
    EXPECT_EQ(GetClipboardData(CF_DIB), 0u);  // closed
    ASSERT_TRUE(OpenClipboard(a));
    EXPECT_TRUE(OpenClipboard(a));
    EXPECT_FALSE(OpenClipboard(b));
    EXPECT_FALSE(OpenClipboard(0));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_TRUE(OpenClipboard(b));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(OpenClipboard(0x7777));  // not a window
    EXPECT_FALSE(EmptyClipboard());       // closed
}

TEST_F(Clipboard, OwnsWhatIsPutOnItAndFreesItWhenEmptiedOrReplaced) {
    const HBITMAP first = section(4, 2, 24), second = section(4, 2, 24);
    LOGPALETTE log{0x300, 1, {}};
    const HPALETTE palette = CreatePalette(&log);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 64);

    EXPECT_EQ(SetClipboardData(CF_BITMAP, first), 0u);  // not open
    ASSERT_TRUE(OpenClipboard(0));
    EXPECT_EQ(SetClipboardData(CF_BITMAP, block), 0u);  // wrong kind of handle
    EXPECT_EQ(SetClipboardData(CF_DIB, first), 0u);
    EXPECT_EQ(SetClipboardData(CF_BITMAP, 0), 0u);
    EXPECT_EQ(SetClipboardData(CF_BITMAP, first), first);
    EXPECT_EQ(SetClipboardData(CF_BITMAP, second), second);
    EXPECT_EQ(GetHandleType(first), HandleType::None);
    EXPECT_EQ(SetClipboardData(CF_PALETTE, palette), palette);
    EXPECT_EQ(SetClipboardData(CF_DIB, block), block);
    EXPECT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_PALETTE));
    ASSERT_TRUE(OpenClipboard(0));
    EXPECT_EQ(GetClipboardData(CF_DIB), block);
    EXPECT_EQ(GetClipboardData(CF_PALETTE), palette);
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GetHandleType(second), HandleType::None);
    EXPECT_EQ(GetHandleType(palette), HandleType::None);
    EXPECT_EQ(GetHandleType(block), HandleType::None);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
}

TEST_F(Clipboard, MakesADibFromABitmapAtItsDepth) {
    struct Case {
        int bits;
        bool top_down;
        DWORD red_mask;
        DWORD compression;
        size_t table_bytes;  // masks or colour table after the header
    } cases[] = {
        {8, false, 0, BI_RGB, 1024},
        {24, false, 0, BI_RGB, 0},
        {32, false, 0, BI_RGB, 0},
        {16, false, 0, BI_RGB, 0},              // 5-5-5
        {16, false, 0xF800, BI_BITFIELDS, 12},  // 5-6-5 keeps its masks
        {24, true, 0, BI_RGB, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits" << (c.top_down ? ", top-down" : ""));
        const int width = 5, height = 3;
        const HBITMAP bitmap = section(width, height, c.bits, c.top_down, c.red_mask);
        DIBSECTION ds{};
        GetObjectA(bitmap, sizeof ds, &ds);
        const int stride = ds.dsBm.bmWidthBytes;
        ASSERT_TRUE(OpenClipboard(0));
        ASSERT_EQ(SetClipboardData(CF_BITMAP, bitmap), bitmap);
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
        const HGLOBAL dib = GetClipboardData(CF_DIB);
        ASSERT_NE(dib, 0u);
        EXPECT_EQ(GetClipboardData(CF_DIB), dib);  // made once
        ASSERT_EQ(GlobalSize(dib), 40 + c.table_bytes + size_t(stride) * height);
        const auto* p = static_cast<const uint8_t*>(GlobalLock(dib));
        BITMAPINFOHEADER h;
        std::memcpy(&h, p, sizeof h);
        EXPECT_EQ(h.biSize, 40u);
        EXPECT_EQ(h.biWidth, width);
        EXPECT_EQ(h.biHeight, height);  // always bottom-up
        EXPECT_EQ(h.biBitCount, c.bits);
        EXPECT_EQ(h.biCompression, c.compression);
        if (c.compression == BI_BITFIELDS) {
            DWORD masks[3];
            std::memcpy(masks, p + 40, sizeof masks);
            EXPECT_EQ(masks[0], 0xF800u);
            EXPECT_EQ(masks[1], 0x07E0u);
            EXPECT_EQ(masks[2], 0x001Fu);
        }
        if (c.bits == 8) {
            RGBQUAD q;
            std::memcpy(&q, p + 40 + 4 * 200, sizeof q);
            EXPECT_EQ(q.rgbRed, 200);
            EXPECT_EQ(q.rgbGreen, 55);
            EXPECT_EQ(q.rgbBlue, 100);
        }
        const uint8_t* rows = p + 40 + c.table_bytes;
        for (int y = 0; y < height; ++y) {  // y: DIB row, bottom first
            const int memory_row = c.top_down ? height - 1 - y : y;
            EXPECT_EQ(rows[y * stride], memory_row * 16) << "row " << y;
            EXPECT_EQ(rows[y * stride + stride - 1], memory_row * 16 + stride - 1) << "row " << y;
        }
        GlobalUnlock(dib);

        // A new bitmap replaces the DIB made from the old one.
        const HBITMAP next = section(2, 2, 24);
        ASSERT_EQ(SetClipboardData(CF_BITMAP, next), next);
        EXPECT_EQ(GetHandleType(dib), HandleType::None);
        EXPECT_TRUE(EmptyClipboard());
        EXPECT_TRUE(CloseClipboard());
    }
}

TEST_F(Clipboard, ABitmapStillSelectedIntoADcIsFreedWhenTheDcLetsGo) {
    // The movie recording puts its capture bitmap on the clipboard before it deletes
    // the memory DC that holds it.
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP bitmap = section(8, 8, 32);
    const HGDIOBJ original = SelectObject(dc, bitmap);
    ASSERT_TRUE(OpenClipboard(0));
    ASSERT_EQ(SetClipboardData(CF_BITMAP, bitmap), bitmap);
    ASSERT_NE(GetClipboardData(CF_DIB), 0u);
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GetHandleType(bitmap), HandleType::Bitmap);  // the DC still draws into it
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(GetHandleType(bitmap), HandleType::None);
    EXPECT_NE(GetHandleType(original), HandleType::None);  // the stock bitmap stays

    // Selecting another bitmap lets go of it as well.
    const HDC other = CreateCompatibleDC(0);
    const HBITMAP kept = section(4, 4, 24), freed = section(4, 4, 24);
    SelectObject(other, freed);
    ASSERT_TRUE(OpenClipboard(0));
    SetClipboardData(CF_BITMAP, freed);
    EmptyClipboard();
    CloseClipboard();
    SelectObject(other, kept);
    EXPECT_EQ(GetHandleType(freed), HandleType::None);
    EXPECT_EQ(GetHandleType(kept), HandleType::Bitmap);
    DeleteDC(other);
    DeleteObject(kept);
}

TEST_F(Clipboard, DataFreedByItsMakerIsNoLongerOffered) {
    const HBITMAP bitmap = section(4, 4, 24);
    ASSERT_TRUE(OpenClipboard(0));
    SetClipboardData(CF_BITMAP, bitmap);
    DeleteObject(bitmap);
    EXPECT_EQ(GetClipboardData(CF_BITMAP), 0u);
    EXPECT_EQ(GetClipboardData(CF_DIB), 0u);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    CloseClipboard();
}

}  // namespace
