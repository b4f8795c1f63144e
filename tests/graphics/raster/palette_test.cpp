#include <cstring>

#include "graphics/raster/palette_forms.h"
#include "tests/graphics/library_fixture.h"

using tl::tl_state;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb rgb_of(const win::PALETTEENTRY& e) { return Rgb{e.peRed, e.peGreen, e.peBlue}; }
Rgb entry(int i) { return rgb_of(tl_state.logpalette.palPalEntry[i]); }

bool operator==(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

}  // namespace

class Palettes : public LibraryTest {};

TEST_F(Palettes, DefaultPaletteEntries) {
    const uint32_t palette = tl::op_defpal();
    ASSERT_NE(palette, 0u);
    struct Case {
        int index;
        Rgb colour;
    } cases[] = {
        {0, {0, 0, 0}},         {9, {164, 200, 240}}, {11, {0, 0, 170}},      {16, {170, 85, 0}},
        {25, {255, 255, 255}},  {27, {85, 85, 85}},   {30, {0, 0, 255}},      {31, {64, 0, 255}},
        {38, {255, 0, 0}},      {53, {0, 64, 255}},   {54, {125, 125, 255}},  {78, {182, 182, 255}},
        {102, {0, 0, 113}},     {245, {44, 48, 64}},  {246, {255, 251, 240}}, {247, {160, 160, 164}},
        {248, {128, 128, 128}}, {249, {255, 0, 0}},   {250, {0, 255, 0}},     {251, {255, 255, 0}},
        {252, {0, 0, 255}},     {253, {255, 0, 255}}, {254, {0, 255, 255}},   {255, {255, 255, 255}},
    };
    for (const Case& c : cases) EXPECT_EQ(entry(c.index), c.colour) << "entry " << c.index;
    for (int i = 0; i < 256; ++i) ASSERT_EQ(tl_state.logpalette.palPalEntry[i].peFlags, win::PC_RESERVED) << i;
    EXPECT_EQ(tl_state.palette_rgbquad[31].rgbRed, 64);
    EXPECT_EQ(tl_state.palette_rgbquad[31].rgbBlue, 255);
    // The platform palette holds the same colours.
    win::PALETTEENTRY made[256];
    ASSERT_EQ(win::GetPaletteEntries(palette, 0, 256, made), 256u);
    EXPECT_EQ(made[53].peGreen, 64);
    win::DeleteObject(palette);
}

TEST_F(Palettes, PaletteDisplaysKeepTheSystemColours) {
    start(8);
    uint32_t palette = tl::op_defpal();
    // The system's static colours (flags as reported) agree with the default table.
    for (int i : {0, 7, 8, 9, 246, 255}) EXPECT_EQ(entry(i), rgb_of(tl::default_palette()[i])) << i;
    EXPECT_EQ(entry(9), (Rgb{164, 200, 240}));
    EXPECT_EQ(tl_state.logpalette.palPalEntry[9].peFlags, 0);
    EXPECT_EQ(entry(10), (Rgb{0, 0, 0}));
    EXPECT_EQ(tl_state.logpalette.palPalEntry[10].peFlags, win::PC_RESERVED);
    EXPECT_EQ(entry(246), (Rgb{255, 251, 240}));
    EXPECT_EQ(tl_state.logpalette.palPalEntry[246].peFlags, 0);
    win::DeleteObject(palette);

    start(4);
    palette = tl::op_defpal();
    EXPECT_EQ(entry(7), (Rgb{192, 192, 192}));
    EXPECT_EQ(entry(8), (Rgb{192, 220, 192}));  // the table's entry 8
    EXPECT_EQ(tl_state.logpalette.palPalEntry[8].peFlags, win::PC_RESERVED);
    EXPECT_EQ(entry(248), (Rgb{128, 128, 128}));  // system entry 8
    EXPECT_EQ(entry(249), (Rgb{255, 0, 0}));
    EXPECT_EQ(tl_state.logpalette.palPalEntry[249].peFlags, 0);
    win::DeleteObject(palette);
}

TEST_F(Palettes, LogicalPaletteFromCallerColours) {
    const uint8_t colours[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::memset(&tl_state.logpalette.palPalEntry[13], 0x77, 4);
    uint32_t palette = tl::op_logpal(10, 3, colours);
    EXPECT_EQ(entry(10), (Rgb{1, 2, 3}));
    EXPECT_EQ(entry(12), (Rgb{7, 8, 9}));
    EXPECT_EQ(entry(13), (Rgb{0, 0, 0}));
    EXPECT_EQ(entry(245), (Rgb{0, 0, 0}));
    EXPECT_EQ(entry(9), (Rgb{164, 200, 240}));  // ends from the default table
    EXPECT_EQ(entry(246), (Rgb{255, 251, 240}));
    EXPECT_EQ(tl_state.logpalette.palPalEntry[13].peFlags, win::PC_RESERVED);
    EXPECT_EQ(tl_state.palette_rgbquad[12].rgbBlue, 9);
    win::DeleteObject(palette);

    palette = tl::op_logpal(10, 0, colours);
    for (int i = 10; i < 246; ++i) ASSERT_EQ(entry(i), (Rgb{0, 0, 0})) << i;
    win::DeleteObject(palette);
}

TEST_F(Palettes, CallerRangesAreClampedToTheTable) {
    uint8_t colours[3 * 300];
    for (int i = 0; i < 900; ++i) colours[i] = static_cast<uint8_t>(i / 3);
    std::memset(tl_state.dib_header, 0x5A, sizeof tl_state.dib_header);
    const win::HDC memory_dc = tl_state.memory_dc;

    uint32_t palette = tl::op_logpal(250, 20, colours);
    EXPECT_EQ(entry(255), (Rgb{5, 5, 5}));
    win::DeleteObject(palette);
    palette = tl::op_logpal(-5, 10, colours);
    EXPECT_EQ(entry(0), (Rgb{5, 5, 5}));
    EXPECT_EQ(entry(4), (Rgb{9, 9, 9}));
    win::DeleteObject(palette);

    open_buffer(24, 4, 1);
    EXPECT_EQ(tl::op_setdacs(200, 300, colours), 0);
    EXPECT_EQ(entry(255), (Rgb{55, 55, 55}));
    EXPECT_EQ(tl::op_setdacs(-2, 4, colours), 0);
    EXPECT_EQ(entry(1), (Rgb{3, 3, 3}));
    EXPECT_EQ(tl::op_setdacs(300, 4, colours), 0);
    EXPECT_EQ(tl::op_setdacs(0, -4, colours), 0);

    uint8_t read[3 * 20];
    std::memset(read, 0xEE, sizeof read);
    EXPECT_EQ(tl::op_getdacs(250, 20, read), 0);
    EXPECT_EQ(read[0], 50);
    EXPECT_EQ(read[17], 55);
    EXPECT_EQ(read[18], 0xEE);  // nothing past entry 255

    for (uint8_t byte : tl_state.dib_header) ASSERT_EQ(byte, 0x5A);
    EXPECT_EQ(tl_state.memory_dc, memory_dc);
}

TEST_F(Palettes, SetDacsReachesEveryFormOfTheActiveBuffer) {
    const uint8_t colours[6] = {0x12, 0x34, 0x56, 0xFF, 0x80, 0x01};
    EXPECT_EQ(tl::op_setdacs(20, 2, colours), 0);  // no active buffer: nothing
    EXPECT_EQ(entry(20), (Rgb{0, 0, 0}));

    // The realized palette is animated.
    win::HDC window_dc = win::GetDC(0);
    tl::op_setdc(window_dc);
    const uint32_t palette = tl::op_defpal();
    tl::op_realize(palette);
    tl_state.alpha = 0x7F;
    open_buffer(32, 4, 1);
    EXPECT_EQ(tl::op_setdacs(20, 2, colours), 0);
    EXPECT_EQ(entry(21), (Rgb{0xFF, 0x80, 0x01}));
    EXPECT_EQ(tl_state.palette_rgbquad[20].rgbBlue, 0x56);
    const uint8_t direct[4] = {0x7F, 0x12, 0x34, 0x56};
    EXPECT_EQ(std::memcmp(&tl_state.palette_direct[20], direct, 4), 0);
    win::PALETTEENTRY shown{};
    win::GetPaletteEntries(palette, 21, 1, &shown);
    EXPECT_EQ(shown.peRed, 0xFF);

    open_buffer(16, 4, 1);
    EXPECT_EQ(tl::op_setrgb(300, 0xF8, 0xFC, 0xF8), 0);  // index taken as its low byte: 44
    EXPECT_EQ(tl::palette_direct16(44), 0xFFFF);

    open_buffer(8, 4, 1);
    EXPECT_EQ(tl::op_setdacs(30, 1, colours), 0);
    EXPECT_EQ(tl_state.bmi[40 + 4 * 30 + 2], 0x12);  // the buffer's own colour table
    tl::op_vbclose();
    tl::op_vbfin();
    win::DeleteObject(palette);
    win::ReleaseDC(0, window_dc);
}

TEST_F(Palettes, SetRgbKeepsFlagsAndReadsBack) {
    open_buffer(24, 4, 1);
    tl_state.logpalette.palPalEntry[3].peFlags = 0;
    tl_state.palette_rgbquad[3].rgbReserved = 9;
    EXPECT_EQ(tl::op_setrgb(3, 10, 20, 30), 0);
    EXPECT_EQ(entry(3), (Rgb{10, 20, 30}));
    EXPECT_EQ(tl_state.logpalette.palPalEntry[3].peFlags, 0);
    EXPECT_EQ(tl_state.palette_rgbquad[3].rgbReserved, 9);
    int32_t r = -1, g = -1, b = -1;
    EXPECT_EQ(tl::op_getrgb(259, &r, &g, &b), 0);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(g, 20);
    EXPECT_EQ(b, 30);
    tl::op_vbclose();
    EXPECT_EQ(tl::op_setrgb(3, 1, 1, 1), 0);  // no active buffer: nothing
    EXPECT_EQ(entry(3), (Rgb{10, 20, 30}));
}

TEST_F(Palettes, NearestEntryOnTheDefaultPalette) {
    win::DeleteObject(tl::op_defpal());
    struct Case {
        int r, g, b, index;
    } cases[] = {
        {0, 0, 0, 0},         // entries 0, 10 and 26 are black: the lowest wins
        {255, 255, 255, 25},  // 25, 29 and 255 are white
        {250, 0, 0, 38},      // the first wheel's red comes before entry 249
        {164, 200, 240, 9},  {166, 202, 240, 9}, {44, 48, 64, 245},
    };
    for (const Case& c : cases) EXPECT_EQ(tl::op_findrgb(c.r, c.g, c.b), c.index) << c.r << "," << c.g << "," << c.b;
}

TEST_F(Palettes, SixBitValuesExpand) {
    const uint8_t source[6] = {0, 63, 32, 0x41, 0xFF, 1};
    uint8_t destination[7];
    std::memset(destination, 0xEE, sizeof destination);
    EXPECT_EQ(tl::op_mapdacs(source, destination, 2), 0);
    const uint8_t expected[7] = {0, 255, 130, 4, 255, 4, 0xEE};
    EXPECT_EQ(std::memcmp(destination, expected, sizeof expected), 0);
}

TEST_F(Palettes, RealizeKeepsTheFirstDisplacedPalette) {
    win::HDC window_dc = win::GetDC(0);
    tl::op_setdc(window_dc);
    const uint32_t first = tl::op_defpal();
    const uint32_t second = tl::op_defpal();
    EXPECT_EQ(tl::op_realize(first), 0);
    EXPECT_EQ(tl::op_realize(second), 0);
    EXPECT_EQ(tl_state.palette, second);
    EXPECT_EQ(tl_state.displaced_palette, win::GetStockObject(win::DEFAULT_PALETTE));
    EXPECT_EQ(win::GetCurrentObject(window_dc, win::OBJ_PAL), second);
    tl::op_vbfin();
    EXPECT_EQ(win::GetCurrentObject(window_dc, win::OBJ_PAL), win::GetStockObject(win::DEFAULT_PALETTE));
    win::DeleteObject(first);
    win::DeleteObject(second);
    win::ReleaseDC(0, window_dc);
}
