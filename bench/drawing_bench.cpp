// Lines, filled rectangles and polygons, and the seed fill, in an 800 x 575
// buffer at 8 and 32 bits, beside pixman's fills and cairo with antialiasing off
// on images of the same size and depth (cairo's A8 and RGB24 formats). Run by
// hand: build/bench/tlwvb32_drawing_bench
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pixman.h>

#include <cmath>
#include <random>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"

namespace {

constexpr int kWidth = 800, kHeight = 575;

struct Ours {
    explicit Ours(int depth) {
        tl::reset_state_to_load();
        tl::op_vbinit();
        tl::op_vbdepth(depth);
        tl::op_vbopen(tl::op_vballoc(kWidth, kHeight));
        tl::op_setcolor(depth == 8 ? 0x5A : 0x123456);
    }
    ~Ours() {
        tl::op_vbclose();
        tl::op_vbfree(-1);
        tl::op_vbfin();
    }
};

struct Cairo {
    explicit Cairo(int depth) {
        surface = cairo_image_surface_create(depth == 8 ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_RGB24, kWidth, kHeight);
        cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 0.07, 0.2, 0.34);
        cairo_set_line_width(cr, 1.0);
    }
    ~Cairo() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    cairo_surface_t* surface;
    cairo_t* cr;
};

struct Pixman {
    explicit Pixman(int depth) : bpp(depth), stride_words(kWidth * (depth / 8) / 4), bits(stride_words * kHeight) {}
    int bpp;
    int stride_words;
    std::vector<uint32_t> bits;
};

// Endpoints of the general lines: the same pseudo-random set for everyone.
std::vector<int> line_points() {
    std::mt19937 random(140);
    std::vector<int> p(4 * 1024);
    for (size_t i = 0; i < p.size(); i += 2) {
        p[i] = static_cast<int>(random() % kWidth);
        p[i + 1] = static_cast<int>(random() % kHeight);
    }
    return p;
}

// A regular hexagon inscribed in the box of width w and height h at (x, y).
std::vector<int32_t> hexagon(int x, int y, int w, int h) {
    std::vector<int32_t> v;
    for (int k = 0; k < 6; ++k) {
        const double a = k * M_PI / 3;
        v.push_back(x + static_cast<int32_t>(std::lround((std::cos(a) + 1) * (w - 1) / 2)));
        v.push_back(y + static_cast<int32_t>(std::lround((std::sin(a) + 1) * (h - 1) / 2)));
    }
    return v;
}

// --- horizontal lines, 700 pixels ---------------------------------------------

void BM_hline_ours(benchmark::State& state) {
    Ours buffer(static_cast<int>(state.range(0)));
    int y = 0;
    for (auto _ : state) {
        // Our rows lie bottom-up in memory: from the last row up, memory is walked
        // upward as in the other libraries' top-down images.
        tl::op_move(50, kHeight - 1 - y);
        tl::op_draw(749, kHeight - 1 - y);
        y = (y + 1) % kHeight;
        benchmark::ClobberMemory();
    }
}

void BM_hline_pixman(benchmark::State& state) {
    Pixman image(static_cast<int>(state.range(0)));
    int y = 0;
    for (auto _ : state) {
        pixman_fill(image.bits.data(), image.stride_words, image.bpp, 50, y, 700, 1, 0x5A5A5A5A);
        y = (y + 1) % kHeight;
        benchmark::ClobberMemory();
    }
}

void BM_hline_cairo(benchmark::State& state) {
    Cairo image(static_cast<int>(state.range(0)));
    int y = 0;
    for (auto _ : state) {
        cairo_move_to(image.cr, 50.5, y + 0.5);
        cairo_line_to(image.cr, 749.5, y + 0.5);
        cairo_stroke(image.cr);
        y = (y + 1) % kHeight;
    }
    cairo_surface_flush(image.surface);
}

// --- general lines ----------------------------------------------------------------

void BM_line_ours(benchmark::State& state) {
    Ours buffer(static_cast<int>(state.range(0)));
    const std::vector<int> p = line_points();
    size_t i = 0;
    for (auto _ : state) {
        tl::op_move(p[i], p[i + 1]);
        tl::op_draw(p[i + 2], p[i + 3]);
        i = (i + 4) % p.size();
        benchmark::ClobberMemory();
    }
}

void BM_line_cairo(benchmark::State& state) {
    Cairo image(static_cast<int>(state.range(0)));
    const std::vector<int> p = line_points();
    size_t i = 0;
    for (auto _ : state) {
        cairo_move_to(image.cr, p[i] + 0.5, p[i + 1] + 0.5);
        cairo_line_to(image.cr, p[i + 2] + 0.5, p[i + 3] + 0.5);
        cairo_stroke(image.cr);
        i = (i + 4) % p.size();
    }
    cairo_surface_flush(image.surface);
}

// --- filled rectangles: 16 x 16 at moving places, and the whole buffer ---------

void BM_rect_ours(benchmark::State& state) {
    Ours buffer(static_cast<int>(state.range(0)));
    const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
    int x = 0;
    for (auto _ : state) {
        const int x1 = x % (kWidth - w + 1), y1 = x % (kHeight - h + 1);
        tl::op_rect(x1, x1 + w - 1, y1, y1 + h - 1);
        x += 7;
        benchmark::ClobberMemory();
    }
}

void BM_rect_pixman(benchmark::State& state) {
    Pixman image(static_cast<int>(state.range(0)));
    const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
    int x = 0;
    for (auto _ : state) {
        const int x1 = x % (kWidth - w + 1), y1 = x % (kHeight - h + 1);
        pixman_fill(image.bits.data(), image.stride_words, image.bpp, x1, y1, w, h, 0x5A5A5A5A);
        x += 7;
        benchmark::ClobberMemory();
    }
}

void BM_rect_cairo(benchmark::State& state) {
    Cairo image(static_cast<int>(state.range(0)));
    const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
    int x = 0;
    for (auto _ : state) {
        const int x1 = x % (kWidth - w + 1), y1 = x % (kHeight - h + 1);
        cairo_rectangle(image.cr, x1, y1, w, h);
        cairo_fill(image.cr);
        x += 7;
    }
    cairo_surface_flush(image.surface);
}

// --- filled polygons: a hexagon of 20 x 20, and one spanning the buffer --------

void BM_polygon_ours(benchmark::State& state) {
    Ours buffer(static_cast<int>(state.range(0)));
    const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
    int x = 0;
    for (auto _ : state) {
        const std::vector<int32_t> v = hexagon(x % (kWidth - w + 1), x % (kHeight - h + 1), w, h);
        tl::op_polyfill(v.data(), nullptr, 6);
        x += 7;
        benchmark::ClobberMemory();
    }
}

void BM_polygon_cairo(benchmark::State& state) {
    Cairo image(static_cast<int>(state.range(0)));
    const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
    int x = 0;
    for (auto _ : state) {
        const std::vector<int32_t> v = hexagon(x % (kWidth - w + 1), x % (kHeight - h + 1), w, h);
        cairo_move_to(image.cr, v[0], v[1]);
        for (int k = 1; k < 6; ++k) cairo_line_to(image.cr, v[2 * k], v[2 * k + 1]);
        cairo_close_path(image.cr);
        cairo_fill(image.cr);
        x += 7;
    }
    cairo_surface_flush(image.surface);
}

// --- flood fill of the whole buffer ---------------------------------------------

void BM_flood_ours(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    Ours buffer(depth);
    bool odd = false;
    for (auto _ : state) {
        tl::op_setcolor(odd ? 1 : 2);  // a new colour each time, so every call fills it all
        tl::op_flood(400, 300);
        odd = !odd;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

}  // namespace

BENCHMARK(BM_hline_ours)->Arg(8)->Arg(32);
BENCHMARK(BM_hline_pixman)->Arg(8)->Arg(32);
BENCHMARK(BM_hline_cairo)->Arg(8)->Arg(32);
BENCHMARK(BM_line_ours)->Arg(8)->Arg(32);
BENCHMARK(BM_line_cairo)->Arg(8)->Arg(32);
BENCHMARK(BM_rect_ours)->Args({8, 16, 16})->Args({32, 16, 16})->Args({8, 800, 575})->Args({32, 800, 575});
BENCHMARK(BM_rect_pixman)->Args({8, 16, 16})->Args({32, 16, 16})->Args({8, 800, 575})->Args({32, 800, 575});
BENCHMARK(BM_rect_cairo)->Args({8, 16, 16})->Args({32, 16, 16})->Args({8, 800, 575})->Args({32, 800, 575});
BENCHMARK(BM_polygon_ours)->Args({8, 20, 20})->Args({32, 20, 20})->Args({8, 800, 575})->Args({32, 800, 575});
BENCHMARK(BM_polygon_cairo)->Args({8, 20, 20})->Args({32, 20, 20})->Args({8, 800, 575})->Args({32, 800, 575});
BENCHMARK(BM_flood_ours)->Arg(8)->Arg(32);
