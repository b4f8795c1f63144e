// Gouraud-shaded and texture-mapped triangles, small (legs of 10 pixels) and
// large (legs of 200), at 16 and 32 bits, beside SDL2's software renderer
// (SDL_RenderGeometry with vertex colours, and with an affine texture) drawing
// the same triangles into a surface of the same size and pixel form; and the
// cost of the z-buffer over the plain fills. Run by hand:
// build/bench/tlwvb32_render3d_bench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr int kBatch = 256;  // triangles between flushes (SDL) and between pictures (z-buffer)
constexpr int kTexture = 64;

// Right triangles with legs of `size` pixels at pseudo-random places inside the
// buffer, the same for everyone, listed in the order the unculled fills draw.
std::vector<int32_t> triangles(int size) {
    std::mt19937 random(117);
    std::vector<int32_t> v;
    for (int i = 0; i < kBatch; ++i) {
        const int x = static_cast<int>(random() % (kWidth - size)), y = static_cast<int>(random() % (kHeight - size));
        v.insert(v.end(), {x, y, x + size, y, x, y + size});
    }
    return v;
}

// Pixels of one triangle as the library fills it: rows of size, size - 1, ... 1.
double pixels_of(int size) { return size * (size + 1) / 2.0; }

std::vector<uint8_t> vertex_colours() {
    std::mt19937 random(118);
    std::vector<uint8_t> c(9 * kBatch);
    for (uint8_t& b : c) b = static_cast<uint8_t>(random());
    return c;
}

// Texels of a 64 x 64 texture at a depth: 2 bytes at 16 bits, 3 at 32.
std::vector<uint8_t> texels(int depth) {
    std::mt19937 random(119);
    std::vector<uint8_t> t(static_cast<size_t>(kTexture) * kTexture * (depth == 16 ? 2 : 3));
    for (uint8_t& b : t) b = static_cast<uint8_t>(random() | 1);
    return t;
}

void count(benchmark::State& state, int size) {
    const double triangles_done = static_cast<double>(state.iterations()) * kBatch;
    state.counters["triangles/s"] = benchmark::Counter(triangles_done, benchmark::Counter::kIsRate);
    state.counters["Mpixel/s"] =
        benchmark::Counter(triangles_done * pixels_of(size) / 1e6, benchmark::Counter::kIsRate);
}

struct Ours {
    explicit Ours(int depth) {
        tl::reset_state_to_load();
        tl::op_vbinit();
        tl::op_vbdepth(depth);
        tl::op_vbopen(tl::op_vballoc(kWidth, kHeight));
        tl::op_setcolor(depth == 16 ? 0x5A5A : 0x123456);
        zbuffer = tl::op_zballoc(kWidth, kHeight);
        tl::op_zbopen(zbuffer);
    }
    ~Ours() {
        tl::op_zbfree(zbuffer);
        tl::op_vbclose();
        tl::op_vbfree(-1);
        tl::op_vbfin();
    }
    int32_t zbuffer;
};

enum class Kind { flat, gouraud, texture };

// Each picture draws its triangles nearer and nearer, so that every pixel passes
// the z test and is written: the z-buffer's whole cost.
void ours(benchmark::State& state, Kind kind, bool zbuffered) {
    const int depth = static_cast<int>(state.range(0)), size = static_cast<int>(state.range(1));
    Ours library(depth);
    const std::vector<int32_t> v = triangles(size);
    const std::vector<uint8_t> colours = vertex_colours();
    const std::vector<uint8_t> texture = texels(depth);
    tl::op_texture(texture.data(), kTexture);
    const int32_t coords[6] = {0, 0, kTexture - 1, 0, 0, kTexture - 1};
    std::vector<double> view(9 * kBatch);
    for (int i = 0; i < kBatch; ++i)
        for (int k = 0; k < 3; ++k) view[9 * i + 3 * k + 2] = 2.0 - i / double(kBatch);
    for (auto _ : state) {
        if (zbuffered) tl::op_zbframe();
        for (int i = 0; i < kBatch; ++i) {
            const int32_t* t = &v[6 * i];
            const double* z = &view[9 * i];
            switch (kind) {
                case Kind::flat: zbuffered ? tl::op_polyfilz(t, z, 3) : tl::op_polyfill(t, nullptr, 3); break;
                case Kind::gouraud:
                    zbuffered ? tl::op_gouraudz(t, &colours[9 * i], z, 3) : tl::op_gouraud(t, &colours[9 * i], 3);
                    break;
                case Kind::texture: zbuffered ? tl::op_texmapz(t, coords, z, 3) : tl::op_texmap(t, coords, 3); break;
            }
        }
        benchmark::DoNotOptimize(tl::tl_state.bits[0]);
    }
    count(state, size);
}

struct Sdl {
    explicit Sdl(int depth) {
        const Uint32 format = depth == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_XRGB8888;
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, depth, format);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, kTexture, kTexture);
        }
        if (texture) {
            std::vector<uint8_t> pixels(static_cast<size_t>(kTexture) * kTexture * (depth / 8));
            std::mt19937 random(119);
            for (uint8_t& b : pixels) b = static_cast<uint8_t>(random() | 1);
            SDL_UpdateTexture(texture, nullptr, pixels.data(), kTexture * (depth / 8));
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        }
    }
    ~Sdl() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
};

void sdl(benchmark::State& state, Kind kind) {
    const int depth = static_cast<int>(state.range(0)), size = static_cast<int>(state.range(1));
    Sdl library(depth);
    if (!library.texture) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const std::vector<int32_t> v = triangles(size);
    const std::vector<uint8_t> colours = vertex_colours();
    const float uv[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    std::vector<SDL_Vertex> vertices(3 * kBatch);
    for (int i = 0; i < 3 * kBatch; ++i) {
        SDL_Vertex& s = vertices[i];
        s.position = {static_cast<float>(v[2 * i]), static_cast<float>(v[2 * i + 1])};
        if (kind == Kind::gouraud)
            s.color = {colours[3 * i], colours[3 * i + 1], colours[3 * i + 2], 255};
        else
            s.color = {255, 255, 255, 255};
        s.tex_coord = {uv[i % 3][0], uv[i % 3][1]};
    }
    SDL_Texture* texture = kind == Kind::texture ? library.texture : nullptr;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) SDL_RenderGeometry(library.renderer, texture, &vertices[3 * i], 3, nullptr, 0);
        SDL_RenderFlush(library.renderer);
        benchmark::DoNotOptimize(static_cast<uint8_t*>(library.surface->pixels)[0]);
    }
    count(state, size);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (const int depth : {16, 32})
        for (const int size : {10, 200}) b->Args({depth, size});
    b->ArgNames({"bits", "legs"});
}

}  // namespace

BENCHMARK_CAPTURE(ours, gouraud, Kind::gouraud, false)->Apply(sizes);
BENCHMARK_CAPTURE(sdl, gouraud, Kind::gouraud)->Apply(sizes);
BENCHMARK_CAPTURE(ours, texture, Kind::texture, false)->Apply(sizes);
BENCHMARK_CAPTURE(sdl, texture, Kind::texture)->Apply(sizes);
BENCHMARK_CAPTURE(ours, flat, Kind::flat, false)->Apply(sizes);
BENCHMARK_CAPTURE(ours, flat_zbuffered, Kind::flat, true)->Apply(sizes);
BENCHMARK_CAPTURE(ours, gouraud_zbuffered, Kind::gouraud, true)->Apply(sizes);
BENCHMARK_CAPTURE(ours, texture_zbuffered, Kind::texture, true)->Apply(sizes);
