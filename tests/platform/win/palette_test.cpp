#include <gtest/gtest.h>

#include "platform/win/winplat.h"

using namespace win;

namespace {

struct DisplayGuard {
    explicit DisplayGuard(int bits) { set_display_mode(DisplayMode{1024, 768, bits}); }
    ~DisplayGuard() { set_display_mode(DisplayMode{}); }
};

LOGPALETTE make_logpalette(int count, BYTE flags) {
    LOGPALETTE lp{};
    lp.palVersion = 0x300;
    lp.palNumEntries = static_cast<WORD>(count);
    for (int i = 0; i < count; ++i) lp.palPalEntry[i] = PALETTEENTRY{BYTE(i), BYTE(2 * i), 0, flags};
    return lp;
}

}  // namespace

TEST(Palette, CreateSelectRealizeAnimate) {
    LOGPALETTE lp = make_logpalette(256, 0);
    lp.palPalEntry[5].peFlags = PC_RESERVED;
    HPALETTE palette = CreatePalette(&lp);
    ASSERT_NE(palette, 0u);
    WORD count = 0;
    EXPECT_EQ(GetObjectA(palette, sizeof count, &count), 2);
    EXPECT_EQ(count, 256);

    HDC dc = GetDC(0);
    HPALETTE displaced = SelectPalette(dc, palette, FALSE);
    EXPECT_EQ(displaced, GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(DeleteObject(palette), FALSE);  // selected
    {
        DisplayGuard eight(8);
        EXPECT_EQ(RealizePalette(dc), 256u);
    }
    EXPECT_EQ(RealizePalette(dc), 0u);  // a true-colour display maps nothing

    // Only entries reserved for animation change.
    PALETTEENTRY fresh[2] = {{9, 9, 9, PC_RESERVED}, {7, 7, 7, PC_RESERVED}};
    EXPECT_EQ(AnimatePalette(palette, 4, 2, fresh), TRUE);
    PALETTEENTRY read[2]{};
    EXPECT_EQ(GetPaletteEntries(palette, 4, 2, read), 2u);
    EXPECT_EQ(read[0].peRed, 4);
    EXPECT_EQ(read[1].peRed, 7);
    EXPECT_EQ(GetPaletteEntries(palette, 255, 5, read), 1u);

    EXPECT_EQ(SelectPalette(dc, displaced, FALSE), palette);
    EXPECT_EQ(DeleteObject(palette), TRUE);
    ReleaseDC(0, dc);
}

TEST(Palette, RefusesBadRecords) {
    LOGPALETTE lp = make_logpalette(0, 0);
    EXPECT_EQ(CreatePalette(&lp), 0u);
    lp = make_logpalette(4, 0);
    lp.palVersion = 0x200;
    EXPECT_EQ(CreatePalette(&lp), 0u);
    EXPECT_EQ(CreatePalette(nullptr), 0u);
    lp = make_logpalette(4, 0);
    lp.palNumEntries = 1000;  // more than a palette holds: 256 are taken
    HPALETTE palette = CreatePalette(&lp);
    EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 256u);
    DeleteObject(palette);
}

TEST(SystemPalette, StaticColoursOnPaletteDisplaysOnly) {
    HDC dc = GetDC(0);
    PALETTEENTRY entries[256]{};
    EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 256, entries), 0u);  // 32-bit display
    {
        DisplayGuard eight(8);
        ASSERT_EQ(GetSystemPaletteEntries(dc, 0, 256, entries), 256u);
        EXPECT_EQ(entries[1].peRed, 128);
        EXPECT_EQ(entries[9].peRed, 164);
        EXPECT_EQ(entries[9].peGreen, 200);
        EXPECT_EQ(entries[246].peBlue, 240);
        EXPECT_EQ(entries[249].peRed, 255);
        EXPECT_EQ(entries[249].peGreen, 0);
        EXPECT_EQ(entries[255].peBlue, 255);
        EXPECT_EQ(GetSystemPaletteEntries(dc, 250, 10, entries), 6u);
    }
    {
        DisplayGuard four(4);
        ASSERT_EQ(GetSystemPaletteEntries(dc, 0, 256, entries), 16u);
        EXPECT_EQ(entries[7].peRed, 192);
        EXPECT_EQ(entries[8].peRed, 128);
        EXPECT_EQ(entries[15].peBlue, 255);
    }
    ReleaseDC(0, dc);
}
