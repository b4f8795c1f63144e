// Playing an MS Video 1 movie into a virtual buffer (decoding through the AVI file
// library and converting to the buffer's depth), against ffmpeg decoding the same
// movie to raw frames.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"
#include "platform/win/winplat.h"

namespace {

constexpr int kFrames = 100;

// ffmpeg's moving test pattern, 800 x 576 (its encoder takes sizes in whole blocks), as MS Video 1.
const std::string& movie() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string p = std::string(tmp && *tmp ? tmp : "/tmp") + "/tlwvb32_playback_bench.avi";
        const std::string command = "ffmpeg -v error -f lavfi -i testsrc=size=800x576:rate=25 -frames:v " +
                                    std::to_string(kFrames) + " -c:v msvideo1 -y '" + p + "'";
        if (std::system(command.c_str()) != 0) p.clear();
        return p;
    }();
    return path;
}

void BM_aviplay_msvc(benchmark::State& state) {
    if (movie().empty()) return state.SkipWithError("ffmpeg could not make the movie");
    tl::reset_state_to_load();
    tl::op_vbinit();
    tl::op_vbdepth(static_cast<int32_t>(state.range(0)));
    const int32_t slot = tl::op_vballoc(800, 576);
    tl::op_vbopen(slot);
    int32_t context[12];
    if (tl::op_aviopen(movie().c_str(), context) != 0) return state.SkipWithError("the movie did not open");
    int64_t frames = 0;
    for (auto _ : state) {
        tl::op_aviskip(context, -1);
        frames += tl::op_aviplay(context, 0, 1);  // no delay
    }
    state.SetItemsProcessed(frames);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    tl::op_avidone(context);
    tl::op_vbclose();
    tl::op_vbfree(slot);
    tl::op_vbfin();
}

void BM_ffmpeg_decode_msvc(benchmark::State& state) {
    if (movie().empty()) return state.SkipWithError("ffmpeg could not make the movie");
    const std::string command = "ffmpeg -v error -i '" + movie() + "' -f rawvideo -pix_fmt rgb555le -y /dev/null";
    int64_t frames = 0;
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) return state.SkipWithError("ffmpeg failed");
        frames += kFrames;
    }
    state.SetItemsProcessed(frames);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_aviplay_msvc)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ffmpeg_decode_msvc)->Unit(benchmark::kMillisecond)->UseRealTime();
