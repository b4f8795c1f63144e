// Copies of a whole 800 x 575 buffer between two buffers, plain and with a
// transparent colour, at 8, 16 and 32 bits, against memcpy of the same bytes and
// SDL2's software blit (plain and colour-keyed) of the same pictures.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/raster/buffer_copies.h"
#include "graphics/raster/tl_state.h"
#include "platform/win/winplat.h"

namespace {

constexpr int kWidth = 800, kHeight = 575;
constexpr uint32_t kKey = 0x10;

// A picture where about a quarter of the pixels have the transparent colour.
void fill_picture(uint8_t* bits, size_t bytes, int pixel_bytes) {
    uint32_t seed = 12345;
    for (size_t i = 0; i + pixel_bytes <= bytes; i += pixel_bytes) {
        seed = seed * 1103515245u + 12345u;
        const uint32_t v = (seed >> 16) % 4 == 0 ? kKey : seed >> 8;
        std::memcpy(bits + i, &v, pixel_bytes);
    }
}

struct Buffers {
    int32_t a = -1, b = -1;
    size_t bytes = 0;
    explicit Buffers(int depth) {
        tl::reset_state_to_load();
        tl::op_vbinit();
        tl::op_vbdepth(depth);
        a = tl::op_vballoc(kWidth, kHeight);
        b = tl::op_vballoc(kWidth, kHeight);
        bytes = static_cast<size_t>(tl::tl_state.slots[a].rowbytes) * kHeight;
        fill_picture(tl::tl_state.slots[a].bits, bytes, depth / 8);
    }
    ~Buffers() {
        tl::op_vbfree(-1);
        tl::op_vbfin();
    }
};

void set_bytes(benchmark::State& state, size_t bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_memcpy(benchmark::State& state) {
    Buffers buffers(static_cast<int>(state.range(0)));
    const uint8_t* from = tl::tl_state.slots[buffers.a].bits;
    uint8_t* to = tl::tl_state.slots[buffers.b].bits;
    for (auto _ : state) {
        std::memcpy(to, from, buffers.bytes);
        benchmark::ClobberMemory();
    }
    set_bytes(state, buffers.bytes);
}

void BM_vbcopy(benchmark::State& state) {
    Buffers buffers(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tl::op_vbcopy(0, kWidth - 1, 0, kHeight - 1, 0, kHeight - 1, buffers.a, buffers.b);
        benchmark::ClobberMemory();
    }
    set_bytes(state, buffers.bytes);
}

// range(1): the kernels (2 AVX-512, 1 AVX2, 0 portable; capped at what the processor has).
void BM_vbtcopy(benchmark::State& state) {
    Buffers buffers(static_cast<int>(state.range(0)));
    const int was = tl::use_kernels(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        tl::op_vbtcopy(0, kWidth - 1, 0, kHeight - 1, 0, kHeight - 1, kKey, buffers.a, buffers.b);
        benchmark::ClobberMemory();
    }
    set_bytes(state, buffers.bytes);
    tl::use_kernels(was);
}

// SDL surfaces of the same pixels; range(1) = 1 blits with the colour key.
void BM_sdl_blit(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const Uint32 format = depth == 8    ? SDL_PIXELFORMAT_INDEX8
                          : depth == 16 ? SDL_PIXELFORMAT_RGB565
                                        : SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, depth, format);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, depth, format);
    if (depth == 8) {
        std::vector<SDL_Color> colours(256);
        for (int i = 0; i < 256; ++i) colours[i] = SDL_Color{Uint8(i), Uint8(255 - i), Uint8(i * 3), 255};
        SDL_SetPaletteColors(from->format->palette, colours.data(), 0, 256);
        SDL_SetPaletteColors(to->format->palette, colours.data(), 0, 256);
    }
    for (int y = 0; y < kHeight; ++y)
        fill_picture(static_cast<uint8_t*>(from->pixels) + y * from->pitch, kWidth * depth / 8, depth / 8);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    if (state.range(1)) SDL_SetColorKey(from, SDL_TRUE, kKey);
    for (auto _ : state) {
        SDL_BlitSurface(from, nullptr, to, nullptr);
        benchmark::ClobberMemory();
    }
    set_bytes(state, static_cast<size_t>(from->pitch) * kHeight);
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
}

}  // namespace

BENCHMARK(BM_memcpy)->Arg(8)->Arg(16)->Arg(32);
BENCHMARK(BM_vbcopy)->Arg(8)->Arg(16)->Arg(32);
BENCHMARK(BM_vbtcopy)->ArgsProduct({{8, 16, 32}, {2, 1, 0}});
BENCHMARK(BM_sdl_blit)->ArgsProduct({{8, 16, 32}, {0, 1}});
