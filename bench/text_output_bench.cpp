// Text in the fixed OEM font: 1,000 short strings printed into an 800 x 575
// buffer at 8 and 32 bits, against cairo drawing the same strings with the same
// face and size, unantialiased, into an image surface of the same size.
// Run by hand: build/bench/tlwvb32_text_bench
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdio>
#include <string>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"
#include "platform/win/winplat.h"

namespace {

constexpr int kStrings = 1000;

std::vector<std::string> strings() {
    std::vector<std::string> out;
    for (int i = 0; i < kStrings; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "t = %d yr: %.3g", i, i * 0.731);
        out.emplace_back(text);
    }
    return out;
}

void BM_print(benchmark::State& state) {
    tl::reset_state_to_load();
    tl::op_vbinit();
    tl::op_vbdepth(static_cast<int32_t>(state.range(0)));
    tl::op_vbopen(tl::op_vballoc(800, 575));
    tl::op_setcolor(0x2A);
    const std::vector<std::string> texts = strings();
    for (auto _ : state) {
        for (int i = 0; i < kStrings; ++i) {
            tl::op_move(10 + (i % 4) * 190, 20 + (i / 4) % 40 * 14);
            tl::op_print(texts[i].data(), static_cast<int32_t>(texts[i].size()));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kStrings);
    tl::op_vbclose();
    tl::op_vbfree(-1);
    tl::op_vbfin();
}

// The reference: cairo's own text path, the toy font API on the same face.
void BM_cairo_show_text(benchmark::State& state) {
    const win::FontSource source = win::font_source(win::GetStockObject(win::OEM_FIXED_FONT));
    win::TEXTMETRICA m{};
    win::font_metrics(win::GetStockObject(win::OEM_FIXED_FONT), &m);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 575);
    cairo_t* cr = cairo_create(surface);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, options);
    cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, m.tmHeight - m.tmInternalLeading);
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.6);
    const std::vector<std::string> texts = strings();
    for (auto _ : state) {
        for (int i = 0; i < kStrings; ++i) {
            cairo_move_to(cr, 10 + (i % 4) * 190, 20 + (i / 4) % 40 * 14);
            cairo_show_text(cr, texts[i].c_str());
        }
        cairo_surface_flush(surface);
    }
    state.SetItemsProcessed(state.iterations() * kStrings);
    state.SetLabel(source.file);
    cairo_font_options_destroy(options);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace

BENCHMARK(BM_print)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_cairo_show_text)->Unit(benchmark::kMicrosecond);
