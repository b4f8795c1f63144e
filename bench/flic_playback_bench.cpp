// Playing an 800 x 575 delta-coded FLC (word-run deltas of shapes moving over a
// still background) into virtual buffers, against ffmpeg decoding the same file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "graphics/api/operations.h"
#include "graphics/files/flic_player.h"
#include "graphics/raster/tl_state.h"
#include "tests/graphics/files/flic_files.h"

namespace {

constexpr int kWidth = 800, kHeight = 575, kFrames = 100;

// Picture k: a still ramp with three moving shapes (about a tenth of the picture changes between pictures).
flic_files::Indexed picture(int k) {
    flic_files::Indexed p{kWidth, kHeight, std::vector<uint8_t>(size_t(kWidth) * kHeight)};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) p.at(x, y) = static_cast<uint8_t>(16 + (x / 8 + y / 6) % 200);
    auto box = [&](int x0, int y0, int w, int h, uint8_t v) {
        for (int y = std::max(y0, 0); y < std::min(y0 + h, kHeight); ++y)
            for (int x = std::max(x0, 0); x < std::min(x0 + w, kWidth); ++x)
                p.at(x, y) = static_cast<uint8_t>(v + (x ^ y) % 3);
    };
    box(20 + 6 * k, 100, 120, 90, 220);
    box(600 - 4 * k, 300 + 2 * k, 80, 140, 230);
    box(300, 20 + 5 * k, 160, 60, 240);
    return p;
}

const std::string& animation() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        const std::string p = std::string(tmp && *tmp ? tmp : "/tmp") + "/tlwvb32_flic_bench.flc";
        uint8_t rgb[256][3];
        for (int i = 0; i < 256; ++i)
            rgb[i][0] = static_cast<uint8_t>(i), rgb[i][1] = static_cast<uint8_t>(i * 3),
            rgb[i][2] = static_cast<uint8_t>(255 - i);
        std::vector<std::string> blocks;
        flic_files::Indexed previous = picture(0);
        blocks.push_back(
            flic_files::frame_bytes({flic_files::colours(false, rgb, {{0, 256}}), flic_files::byte_run(previous)}));
        for (int k = 1; k < kFrames; ++k) {
            flic_files::Indexed next = picture(k);
            blocks.push_back(flic_files::frame_bytes({flic_files::delta_flc(previous, next)}));
            previous = std::move(next);
        }
        std::ofstream(p, std::ios::binary) << flic_files::file_bytes(true, kWidth, kHeight, 40, blocks, kFrames);
        return p;
    }();
    return path;
}

void BM_flicplay(benchmark::State& state) {
    tl::reset_state_to_load();
    tl::op_vbinit();
    tl::op_vbdepth(static_cast<int32_t>(state.range(0)));
    const int32_t slot = tl::op_vballoc(kWidth, kHeight);
    tl::op_vbopen(slot);
    int32_t context[5];
    if (tl::op_flicopen(animation().c_str(), context) != 0) return state.SkipWithError("the animation did not open");
    int64_t frames = 0;
    for (auto _ : state) {
        tl::op_flicskip(context, -1);
        frames += tl::op_flicplay(context, kFrames, tl::kFlicNoWait);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    tl::op_flicdone(context);
    tl::op_vbclose();
    tl::op_vbfree(slot);
    tl::op_vbfin();
}

void BM_ffmpeg_decode_flc(benchmark::State& state) {
    const std::string command = "ffmpeg -v error -i '" + animation() + "' -f rawvideo -pix_fmt pal8 -y /dev/null";
    int64_t frames = 0;
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) return state.SkipWithError("ffmpeg failed or is not installed");
        frames += kFrames;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_flicplay)->Arg(8)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ffmpeg_decode_flc)->Unit(benchmark::kMillisecond)->UseRealTime();
