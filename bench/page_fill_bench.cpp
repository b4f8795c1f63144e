// Whole-buffer fill and erase of an 800 x 575 buffer against memset of the same
// bytes. Run by hand: build/bench/tlwvb32_fill_bench
#include <benchmark/benchmark.h>

#include <cstring>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"

namespace {

void open_buffer(int32_t depth) {
    tl::reset_state_to_load();
    tl::op_vbinit();
    tl::op_vbdepth(depth);
    tl::op_vbopen(tl::op_vballoc(800, 575));
    tl::op_setcolor(0x123456);
}

void close_buffer() {
    tl::op_vbclose();
    tl::op_vbfree(-1);
    tl::op_vbfin();
}

void BM_fillpage(benchmark::State& state) {
    open_buffer(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        tl::op_fillpage();
        benchmark::DoNotOptimize(tl::tl_state.bits);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * tl::tl_state.size);
    close_buffer();
}

void BM_erase(benchmark::State& state) {
    open_buffer(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        tl::op_erase();
        benchmark::DoNotOptimize(tl::tl_state.bits);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * tl::tl_state.size);
    close_buffer();
}

// The reference: memset of the same number of bytes into the same buffer.
void BM_memset(benchmark::State& state) {
    open_buffer(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        std::memset(tl::tl_state.bits, 0x56, static_cast<size_t>(tl::tl_state.size));
        benchmark::DoNotOptimize(tl::tl_state.bits);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * tl::tl_state.size);
    close_buffer();
}

}  // namespace

BENCHMARK(BM_fillpage)->Arg(8)->Arg(24)->Arg(32);
BENCHMARK(BM_erase)->Arg(8)->Arg(24)->Arg(32);
BENCHMARK(BM_memset)->Arg(8)->Arg(24)->Arg(32);
