#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/win/winplat.h"

using namespace win;

namespace {

// A header with room for masks and a 256-entry colour table after it.
struct Info {
    BITMAPV4HEADER header{};
    uint8_t table[1024]{};
};

Info make_info(DWORD size, int width, int height, int bits, DWORD compression) {
    Info info;
    info.header.bV4Size = size;
    info.header.bV4Width = width;
    info.header.bV4Height = height;
    info.header.bV4Planes = 1;
    info.header.bV4BitCount = static_cast<WORD>(bits);
    info.header.bV4V4Compression = compression;
    return info;
}

}  // namespace

TEST(DibSection, LayoutByDepth) {
    struct Case {
        DWORD header_size;
        int width, bits;
        DWORD compression;
        int stride;
        DWORD mask_red;
    } cases[] = {
        {40, 5, 8, BI_RGB, 8, 0},
        {40, 8, 24, BI_RGB, 24, 0xFF0000},
        {40, 5, 24, BI_RGB, 16, 0xFF0000},
        {108, 8, 16, BI_BITFIELDS, 16, 0xF800},
        {40, 8, 16, BI_BITFIELDS, 16, 0xF800},  // masks right after a 40-byte header
        {40, 8, 32, BI_BITFIELDS, 32, 0xFF0000},
        {40, 3, 1, BI_RGB, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, header " << c.header_size);
        Info info = make_info(c.header_size, c.width, 3, c.bits, c.compression);
        if (c.compression == BI_BITFIELDS) {
            info.header.bV4RedMask = c.mask_red;
            info.header.bV4GreenMask = c.bits == 16 ? 0x07E0 : 0xFF00;
            info.header.bV4BlueMask = c.bits == 16 ? 0x001F : 0xFF;
        }
        void* bits = reinterpret_cast<void*>(1);
        HBITMAP bitmap = CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, 0, 0);
        ASSERT_NE(bitmap, 0u);
        ASSERT_NE(bits, nullptr);
        DIBSECTION ds{};
        ASSERT_EQ(GetObjectA(bitmap, sizeof ds, &ds), static_cast<int>(sizeof ds));
        EXPECT_EQ(ds.dsBm.bmBits, bits);
        EXPECT_EQ(ds.dsBm.bmWidthBytes, c.stride);
        EXPECT_EQ(ds.dsBm.bmHeight, 3);
        EXPECT_EQ(ds.dsBmih.biSize, c.header_size);  // the header is kept as given
        EXPECT_EQ(ds.dsBitfields[0], c.mask_red);
        const auto* pixels = static_cast<const uint8_t*>(bits);
        for (int i = 0; i < c.stride * 3; ++i) ASSERT_EQ(pixels[i], 0) << "not zeroed at " << i;
        EXPECT_EQ(DeleteObject(bitmap), TRUE);
    }
}

TEST(DibSection, ColourTableFromColoursOrPaletteIndices) {
    Info info = make_info(40, 4, 1, 8, BI_RGB);
    auto* colours = reinterpret_cast<RGBQUAD*>(reinterpret_cast<uint8_t*>(&info) + 40);
    colours[3] = RGBQUAD{1, 2, 3, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(0);
    HBITMAP rgb = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
    ASSERT_NE(rgb, 0u);
    SelectObject(dc, rgb);
    RGBQUAD read[256]{};
    ASSERT_EQ(GetDIBColorTable(dc, 0, 256, read), 256u);
    EXPECT_EQ(read[3].rgbBlue, 1);
    EXPECT_EQ(read[3].rgbRed, 3);

    // Palette indices are looked up in the DC's palette (the default one: static colours).
    auto* indices = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(&info) + 40);
    for (int i = 0; i < 256; ++i) indices[i] = static_cast<uint16_t>(i);
    indices[0] = 19;  // white
    HBITMAP pal = CreateDIBSection(dc, &info, DIB_PAL_COLORS, &bits, 0, 0);
    ASSERT_NE(pal, 0u);
    SelectObject(dc, pal);
    ASSERT_EQ(GetDIBColorTable(dc, 0, 2, read), 2u);
    EXPECT_EQ(read[0].rgbRed, 255);
    EXPECT_EQ(read[1].rgbRed, 128);  // index 1: dark red
    SelectObject(dc, GetCurrentObject(dc, OBJ_BITMAP));
    DeleteDC(dc);
    DeleteObject(rgb);
    DeleteObject(pal);
}

TEST(DibSection, RefusesBadHeadersAndImpossibleSizes) {
    struct Case {
        const char* what;
        Info info;
    } cases[] = {
        {"zero width", make_info(40, 0, 3, 24, BI_RGB)},
        {"negative width", make_info(40, -4, 3, 24, BI_RGB)},
        {"zero height", make_info(40, 4, 0, 24, BI_RGB)},
        {"odd depth", make_info(40, 4, 3, 12, BI_RGB)},
        {"bit fields at 24", make_info(40, 4, 3, 24, BI_BITFIELDS)},
        {"bad header size", make_info(20, 4, 3, 24, BI_RGB)},
        {"over 2 GiB", make_info(40, 65536, 65536, 32, BI_RGB)},
        {"overflowing width", make_info(40, INT32_MAX, 2, 32, BI_RGB)},
    };
    for (auto& c : cases) {
        void* bits = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(0, &c.info, DIB_RGB_COLORS, &bits, 0, 0), 0u) << c.what;
        EXPECT_EQ(bits, nullptr) << c.what;
    }
}

TEST(DibSection, TopDownHeaderIsAccepted) {
    Info info = make_info(40, 4, -2, 32, BI_RGB);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, 0, 0);
    ASSERT_NE(bitmap, 0u);
    BITMAP bm{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmHeight, 2);
    EXPECT_EQ(bm.bmWidthBytes, 16);
    DeleteObject(bitmap);
}
