// Look-up in an image library of 1,000 entries (32 a block, so 32 blocks): the
// last entry, walking the whole chain, against the first, which the cached first
// block holds. Run by hand: build/bench/tlwvb32_library_bench
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"
#include "tests/support/image_library.h"
#include "tests/support/temp_dir.h"

namespace {

void look_up(benchmark::State& state, const char* name) {
    test_support::TempDir dir;
    std::vector<test_support::LibraryItem> items;
    for (int i = 0; i < 1000; ++i) items.push_back({"IMG" + std::to_string(i) + ".BMP", 8, "BM", 0});
    const std::string path = dir.file("big.lib");
    test_support::write_bytes(path, test_support::make_image_library(items));
    tl::reset_state_to_load();
    const int32_t handle = tl::op_Iopen(path.c_str());
    for (auto _ : state) benchmark::DoNotOptimize(tl::op_Iseek(name, handle));
    tl::op_Iclose(handle);
}

void BM_find_last_entry(benchmark::State& state) { look_up(state, "img999.bmp"); }
void BM_find_first_entry(benchmark::State& state) { look_up(state, "img0.bmp"); }

}  // namespace

BENCHMARK(BM_find_last_entry)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_find_first_entry)->Unit(benchmark::kMicrosecond);
