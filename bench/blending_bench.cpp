// Blending two 800 x 575 pictures by a global and by a per-pixel opacity, in
// caller memory at 24 bits (3 bytes a pixel) and 16 bits and into a 32-bit
// buffer, beside pixman compositing the same (OVER of an opaque picture through
// a solid or an a8 mask onto x8r8g8b8 or r5g6b5, in place); and colour reduction
// of a picture of 256 distinct colours. Run by hand: build/bench/tlwvb32_blend_bench
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <random>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"

namespace {

constexpr int kWidth = 800, kHeight = 575, kPixels = kWidth * kHeight;

std::vector<uint8_t> noise(size_t bytes, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> p(bytes);
    for (uint8_t& v : p) v = static_cast<uint8_t>(random());
    return p;
}

struct Library {
    explicit Library(int depth) {
        tl::reset_state_to_load();
        tl::op_vbinit();
        tl::op_vbdepth(depth);
        tl::op_vbopen(tl::op_vballoc(kWidth, kHeight));
        tl::op_opacity(100);
    }
    ~Library() {
        tl::op_vbclose();
        tl::op_vbfree(-1);
        tl::op_vbfin();
    }
};

// Arguments: depth (16 or 24), per-pixel opacity (0 or 1).
void BM_blend_bitmaps_ours(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const bool per_pixel = state.range(1) != 0;
    Library library(depth);
    const int bytes = depth / 8;
    const std::vector<uint8_t> a = noise(size_t{kPixels} * bytes, 1), opacity = noise(kPixels, 3);
    std::vector<uint8_t> b = noise(size_t{kPixels} * bytes, 2);
    for (auto _ : state) {
        if (per_pixel)
            tl::op_blendvar(a.data(), b.data(), opacity.data(), b.data(), kPixels);
        else
            tl::op_blenddcb(a.data(), b.data(), b.data(), kPixels);
        benchmark::ClobberMemory();
    }
}

void BM_blend_buffer_ours(benchmark::State& state) {
    const bool per_pixel = state.range(0) != 0;
    Library library(32);
    const std::vector<uint8_t> a = noise(size_t{kPixels} * 3, 1), opacity = noise(kPixels, 3);
    tl::op_move(0, kHeight - 1);
    for (auto _ : state) {
        if (per_pixel)
            tl::op_blendvbv(a.data(), nullptr, opacity.data(), kWidth, kHeight);
        else
            tl::op_blendvb(a.data(), nullptr, kWidth, kHeight);
        benchmark::ClobberMemory();
    }
}

// Arguments: depth (16 or 32), per-pixel opacity (0 or 1).
void BM_blend_pixman(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const bool per_pixel = state.range(1) != 0;
    const pixman_format_code_t format = depth == 16 ? PIXMAN_r5g6b5 : PIXMAN_x8r8g8b8;
    const int stride = kWidth * depth / 8;
    std::vector<uint8_t> a = noise(size_t(stride) * kHeight, 1), b = noise(size_t(stride) * kHeight, 2),
                         opacity = noise(size_t{kPixels}, 3);
    pixman_image_t* src =
        pixman_image_create_bits(format, kWidth, kHeight, reinterpret_cast<uint32_t*>(a.data()), stride);
    pixman_image_t* dst =
        pixman_image_create_bits(format, kWidth, kHeight, reinterpret_cast<uint32_t*>(b.data()), stride);
    const pixman_color_t alpha = {0, 0, 0, static_cast<uint16_t>(100 * 257)};
    pixman_image_t* mask = per_pixel ? pixman_image_create_bits(PIXMAN_a8, kWidth, kHeight,
                                                                reinterpret_cast<uint32_t*>(opacity.data()), kWidth)
                                     : pixman_image_create_solid_fill(&alpha);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
    pixman_image_unref(mask);
}

// 256 distinct colours, reduced to 236 and to one.
void BM_reduce(benchmark::State& state) {
    Library library(8);
    const std::vector<uint8_t> palette = noise(768, 4);
    std::vector<uint8_t> pixels = noise(size_t{kPixels}, 5);
    for (int i = 0; i < 256; ++i) pixels[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    std::vector<uint8_t> work(768);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(tl::tl_state.bits, pixels.data(), pixels.size());
        work = palette;
        state.ResumeTiming();
        tl::op_reduce(0, static_cast<int32_t>(state.range(0)), work.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_blend_bitmaps_ours)
    ->Args({24, 0})
    ->Args({24, 1})
    ->Args({16, 0})
    ->Args({16, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_blend_buffer_ours)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_blend_pixman)->Args({32, 0})->Args({32, 1})->Args({16, 0})->Args({16, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_reduce)->Arg(236)->Arg(1)->Unit(benchmark::kMicrosecond);
