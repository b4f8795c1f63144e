// Nearest scaling by 2 and by 1/2 and a 30-degree rotation of an 800 x 575
// picture, at 8 bits (index images; pixman a8, SDL2_gfx 8-bit surfaces) and at
// 32 bits (our bitmaps hold 3 bytes a pixel there; pixman x8r8g8b8 and SDL2_gfx
// 32-bit surfaces hold 4), beside pixman with a nearest filter and SDL2_gfx's
// zoom and rotozoom without smoothing. SDL2_gfx makes a new surface for every
// result, which its time includes. Run by hand: build/bench/tlwvb32_transform_bench
#include <SDL2/SDL.h>
#include <SDL2/SDL2_rotozoom.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"

namespace {

constexpr int kWidth = 800, kHeight = 575;
constexpr int kAngle = 300;  // tenths of a degree

std::vector<uint8_t> picture(size_t bytes) {
    std::mt19937 random(146);
    std::vector<uint8_t> p(bytes);
    for (uint8_t& v : p) v = static_cast<uint8_t>(random());
    return p;
}

// Our bitmap forms take their pixel size from the depth of the active buffer.
struct Ours {
    explicit Ours(int depth) : bytes(depth == 8 ? 1 : 3), source(picture(size_t{kWidth} * kHeight * bytes)) {
        tl::reset_state_to_load();
        tl::op_vbinit();
        tl::op_vbdepth(depth);
        tl::op_vbopen(tl::op_vballoc(4, 4));
    }
    ~Ours() {
        tl::op_vbclose();
        tl::op_vbfree(-1);
        tl::op_vbfin();
    }
    int bytes;
    std::vector<uint8_t> source;
};

void BM_scale_ours(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const double factor = state.range(1) / 2.0;
    Ours ours(depth);
    const int dw = static_cast<int>(kWidth * factor), dh = static_cast<int>(kHeight * factor);
    std::vector<uint8_t> out(size_t(dw) * dh * ours.bytes);
    const auto scale = depth == 8 ? tl::op_scale : tl::op_scaledcb;
    for (auto _ : state) {
        scale(ours.source.data(), out.data(), kWidth, kHeight, dw, dh);
        benchmark::ClobberMemory();
    }
}

void BM_rotate_ours(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    Ours ours(depth);
    int w = 0, h = 0;
    tl::op_rotsize(kWidth, kHeight, kAngle, &w, &h);
    std::vector<uint8_t> out(size_t(w) * h * ours.bytes);
    const auto rotate = depth == 8 ? tl::op_rotate : tl::op_rotdcb;
    for (auto _ : state) {
        rotate(ours.source.data(), out.data(), kWidth, kHeight, kAngle);
        benchmark::ClobberMemory();
    }
}

struct Pixman {
    Pixman(int depth, int w, int h, int dw, int dh) : format(depth == 8 ? PIXMAN_a8 : PIXMAN_x8r8g8b8) {
        const int bytes = depth / 8, in_stride = (w * bytes + 3) / 4 * 4, out_stride = (dw * bytes + 3) / 4 * 4;
        std::vector<uint8_t> bytes_in = picture(size_t(in_stride) * h);
        in.resize(bytes_in.size() / 4 + 1);
        std::memcpy(in.data(), bytes_in.data(), bytes_in.size());
        out.resize(size_t(out_stride) * dh / 4 + 1);
        src = pixman_image_create_bits(format, w, h, in.data(), in_stride);
        dst = pixman_image_create_bits(format, dw, dh, out.data(), out_stride);
        pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
        this->dw = dw, this->dh = dh;
    }
    ~Pixman() {
        pixman_image_unref(src);
        pixman_image_unref(dst);
    }
    void run() { pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, dw, dh); }
    pixman_format_code_t format;
    std::vector<uint32_t> in, out;
    pixman_image_t *src, *dst;
    int dw, dh;
};

void BM_scale_pixman(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const double factor = state.range(1) / 2.0;
    Pixman p(depth, kWidth, kHeight, static_cast<int>(kWidth * factor), static_cast<int>(kHeight * factor));
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(1 / factor), pixman_double_to_fixed(1 / factor));
    pixman_image_set_transform(p.src, &t);
    for (auto _ : state) {
        p.run();
        benchmark::ClobberMemory();
    }
}

void BM_rotate_pixman(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    int w = 0, h = 0;
    tl::op_rotsize(kWidth, kHeight, kAngle, &w, &h);
    Pixman p(depth, kWidth, kHeight, w, h);
    // About the centres, destination to source.
    const double a = kAngle * M_PI / 1800, c = std::cos(a), s = std::sin(a);
    const pixman_transform_t t = {{{pixman_double_to_fixed(c), pixman_double_to_fixed(s),
                                    pixman_double_to_fixed(kWidth / 2.0 - c * w / 2 - s * h / 2)},
                                   {pixman_double_to_fixed(-s), pixman_double_to_fixed(c),
                                    pixman_double_to_fixed(kHeight / 2.0 + s * w / 2 - c * h / 2)},
                                   {0, 0, pixman_fixed_1}}};
    pixman_image_set_transform(p.src, &t);
    for (auto _ : state) {
        p.run();
        benchmark::ClobberMemory();
    }
}

SDL_Surface* sdl_picture(int depth) {
    SDL_Surface* s = SDL_CreateRGBSurface(0, kWidth, kHeight, depth, 0, 0, 0, 0);
    const std::vector<uint8_t> bytes = picture(size_t(s->pitch) * kHeight);
    std::memcpy(s->pixels, bytes.data(), bytes.size());
    return s;
}

void BM_scale_sdl2_gfx(benchmark::State& state) {
    SDL_Surface* source = sdl_picture(static_cast<int>(state.range(0)));
    const double factor = state.range(1) / 2.0;
    for (auto _ : state) {
        SDL_Surface* out = zoomSurface(source, factor, factor, SMOOTHING_OFF);
        benchmark::DoNotOptimize(out->pixels);
        SDL_FreeSurface(out);
    }
    SDL_FreeSurface(source);
}

void BM_rotate_sdl2_gfx(benchmark::State& state) {
    SDL_Surface* source = sdl_picture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SDL_Surface* out = rotozoomSurface(source, kAngle / 10.0, 1.0, SMOOTHING_OFF);
        benchmark::DoNotOptimize(out->pixels);
        SDL_FreeSurface(out);
    }
    SDL_FreeSurface(source);
}

// Arguments: depth, and the scale factor in halves (4 = x2, 1 = x0.5).
void scale_args(benchmark::internal::Benchmark* b) {
    for (int depth : {8, 32})
        for (int halves : {4, 1}) b->Args({depth, halves});
}

}  // namespace

BENCHMARK(BM_scale_ours)->Apply(scale_args)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_scale_pixman)->Apply(scale_args)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_scale_sdl2_gfx)->Apply(scale_args)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_rotate_ours)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_rotate_pixman)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_rotate_sdl2_gfx)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
