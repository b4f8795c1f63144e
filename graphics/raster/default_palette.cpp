// The fixed default palette: VGA-style blocks, greys, nine hue wheels and the
// colours the platform keeps at its palette's ends.
#include <array>

#include "graphics/raster/palette_forms.h"

namespace tl {
namespace {

std::array<win::PALETTEENTRY, 256> make_default_palette() {
    std::array<win::PALETTEENTRY, 256> p{};
    auto set = [&](int i, int r, int g, int b) { p[i] = win::PALETTEENTRY{uint8_t(r), uint8_t(g), uint8_t(b), 0}; };
    const int low[10][3] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
                            {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, {192, 220, 192}, {164, 200, 240}};
    for (int i = 0; i < 10; ++i) set(i, low[i][0], low[i][1], low[i][2]);
    const int ega[16][3] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                            {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                            {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                            {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
    for (int i = 0; i < 16; ++i) set(10 + i, ega[i][0], ega[i][1], ega[i][2]);
    const int grey[4] = {0, 85, 170, 255};
    for (int i = 0; i < 4; ++i) set(26 + i, grey[i], grey[i], grey[i]);

    // Each wheel steps through 24 hues with the levels A < B < C < D < E.
    const int levels[9][5] = {{0, 64, 125, 190, 255}, {125, 157, 190, 222, 255}, {182, 198, 218, 234, 255},
                              {0, 28, 56, 85, 113},   {56, 68, 85, 97, 113},     {80, 89, 97, 105, 113},
                              {0, 16, 32, 48, 64},    {32, 40, 48, 56, 64},      {44, 48, 52, 60, 64}};
    // Positions into the level set (0 = A ... 4 = E) for red, green, blue.
    const int wheel[24][3] = {{0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
                              {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
                              {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};
    for (int w = 0; w < 9; ++w)
        for (int h = 0; h < 24; ++h)
            set(30 + 24 * w + h, levels[w][wheel[h][0]], levels[w][wheel[h][1]], levels[w][wheel[h][2]]);

    const int high[10][3] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},
                             {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255}};
    for (int i = 0; i < 10; ++i) set(246 + i, high[i][0], high[i][1], high[i][2]);
    return p;
}

}  // namespace

const win::PALETTEENTRY* default_palette() {
    static const std::array<win::PALETTEENTRY, 256> palette = make_default_palette();
    return palette.data();
}

}  // namespace tl
