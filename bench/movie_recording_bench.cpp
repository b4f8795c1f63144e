// The library's share of recording the profile animation: per picture, a 32-bit
// window picture is put on the clipboard as a bitmap, taken into an 800 x 575
// buffer (_TLclip2vb@20), read out as 24-bit pixels (_TLgetdcb@12) and appended
// to an MS Video 1 movie (_TLaviframe@8); 100 pictures a run. Reported: pictures
// a second of the whole road and of each step, and the ratio to
// `ffmpeg -c:v msvideo1` encoding the same pictures (raw, at 800 x 576, the
// nearest size ffmpeg takes) in the same run.
//   build/bench/tlwvb32_movie_bench        (ffmpeg on PATH for the comparison)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/reference_command.h"
#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"
#include "platform/win/winplat.h"

namespace {

constexpr int kPictures = 100;
constexpr int kWidth = 800;
constexpr int kHeight = 575;
constexpr int32_t kMsvc = 0x4D535643;

using Clock = std::chrono::steady_clock;

// Picture f of a profile chart, 32-bit pixels, rows from the top: caption bar,
// white plot with grid and axes, a red curve that moves with f, axis labels.
std::vector<uint32_t> chart(int f, int h) {
    std::vector<uint32_t> p(size_t(kWidth) * h, 0xFFFFFF);
    auto put = [&](int x, int t, uint32_t c) {
        if (x >= 0 && x < kWidth && t >= 0 && t < h) p[size_t(t) * kWidth + x] = c;
    };
    for (int t = 0; t < 24; ++t)
        for (int x = 0; x < kWidth; ++x) put(x, t, uint32_t(128 + x * 127 / kWidth));
    for (int t = 41; t < h - 50; ++t)
        for (int x = 61; x < kWidth - 20; ++x)
            if (x % 74 == 0 || t % 53 == 0) put(x, t, 0xC0C0C0);
    for (int t = 41; t < h - 50; ++t) put(60, t, 0);
    for (int x = 60; x < kWidth - 20; ++x) put(x, h - 50, 0);
    for (int t = 41; t < h - 50; ++t) {
        const double depth = double(t - 41) / (h - 91);
        const int x = 61 + int((kWidth - 90) * std::exp(-depth * 3.0) * (0.5 + 0.5 * std::cos(f * 0.05 + depth * 4)));
        for (int k = -1; k <= 1; ++k) put(x + k, t, 0xFF0000);
    }
    for (int i = 0; i < 10; ++i)
        for (int dy = 0; dy < 9; ++dy)
            for (int dx = 0; dx < 30; ++dx)
                if ((dx * 7 + dy * 3 + i) % 5 < 2) put(70 + i * 74 + dx, h - 40 + dy, 0);
    return p;
}

std::string temp_path(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name)).string();
}

// The window's picture as a bitmap of the display (what BitBlt leaves in it).
win::HBITMAP window_bitmap(const std::vector<uint32_t>& picture) {
    win::BITMAPINFOHEADER h{40, kWidth, kHeight, 1, 32, win::BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const win::HBITMAP bitmap = win::CreateDIBSection(0, &h, win::DIB_RGB_COLORS, &bits, 0, 0);
    auto* rows = static_cast<uint32_t*>(bits);
    for (int t = 0; t < kHeight; ++t)
        std::memcpy(rows + size_t(kHeight - 1 - t) * kWidth, &picture[size_t(t) * kWidth], kWidth * 4);
    return bitmap;
}

struct Steps {
    double capture = 0, clip2vb = 0, getdcb = 0, aviframe = 0;
};

double seconds_since(Clock::time_point& t0) {
    const auto now = Clock::now();
    const double s = std::chrono::duration<double>(now - t0).count();
    t0 = now;
    return s;
}

bool record(const std::vector<std::vector<uint32_t>>& pictures, const std::string& path, Steps& steps) {
    int32_t context[7] = {};
    if (tl::op_avimake(path.c_str(), context, kMsvc, kWidth, kHeight, 24, 10000, 10) != 0) return false;
    tl::op_vbdepth(32);
    const int32_t slot = tl::op_vballoc(kWidth, kHeight);
    tl::op_vbopen(slot);
    std::vector<uint8_t> frame(size_t(tl::op_imagesiz(kWidth, kHeight)) + 1);
    bool ok = true;
    for (int f = 0; ok && f < kPictures; ++f) {
        auto t0 = Clock::now();
        const win::HBITMAP bitmap = window_bitmap(pictures[size_t(f) % pictures.size()]);
        win::OpenClipboard(0);
        win::SetClipboardData(win::CF_BITMAP, bitmap);
        win::CloseClipboard();
        steps.capture += seconds_since(t0);
        ok = tl::op_clip2vb(0, kWidth - 1, 0, kHeight - 1, 0) == 0;
        steps.clip2vb += seconds_since(t0);
        tl::op_move(0, kHeight - 1);
        tl::op_getdcb(frame.data(), kWidth, kHeight);
        steps.getdcb += seconds_since(t0);
        ok = ok && tl::op_aviframe(context, frame.data()) == 0;
        steps.aviframe += seconds_since(t0);
    }
    tl::op_avidone(context);
    tl::op_vbclose();
    tl::op_vbfree(slot);
    return ok;
}

double g_ours_fps = 0, g_ffmpeg_fps = 0;

void BM_RecordingRoad(benchmark::State& state) {
    tl::op_vbinit();
    if (tl::tl_state.avi_module == 0) {
        state.SkipWithError("the AVI file library was not found");
        return;
    }
    std::vector<std::vector<uint32_t>> pictures;
    for (int f = 0; f < kPictures; ++f) pictures.push_back(chart(f, kHeight));
    const std::string path = temp_path("recording.avi");
    Steps steps;
    double total = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!record(pictures, path, steps)) {
            state.SkipWithError("the recording failed");
            break;
        }
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(s);
        total += s;
        ++runs;
    }
    tl::op_vbfin();
    if (runs == 0) return;
    const double pictures_run = double(kPictures) * double(runs);
    g_ours_fps = pictures_run / total;
    state.counters["fps"] = g_ours_fps;
    state.counters["capture_ms"] = 1e3 * steps.capture / pictures_run;
    state.counters["clip2vb_ms"] = 1e3 * steps.clip2vb / pictures_run;
    state.counters["getdcb_ms"] = 1e3 * steps.getdcb / pictures_run;
    state.counters["aviframe_ms"] = 1e3 * steps.aviframe / pictures_run;
    std::error_code ec;
    state.counters["movie_kB"] = double(std::filesystem::file_size(path, ec)) / 1024;
    std::filesystem::remove(path, ec);
}

void BM_FfmpegEncoder(benchmark::State& state) {
    if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) {
        state.SkipWithError("ffmpeg is not installed");
        return;
    }
    const int h = kHeight + 1;
    const std::string raw = temp_path("pictures.bgr"), out = temp_path("ffmpeg.avi");
    {
        std::ofstream file(raw, std::ios::binary);
        std::vector<uint8_t> row(size_t(kWidth) * 3);
        for (int f = 0; f < kPictures; ++f) {
            const std::vector<uint32_t> p = chart(f, h);
            for (int t = 0; t < h; ++t) {
                for (int x = 0; x < kWidth; ++x) {
                    const uint32_t c = p[size_t(t) * kWidth + x];
                    row[3 * x] = uint8_t(c), row[3 * x + 1] = uint8_t(c >> 8), row[3 * x + 2] = uint8_t(c >> 16);
                }
                file.write(reinterpret_cast<const char*>(row.data()), std::streamsize(row.size()));
            }
        }
    }
    const std::string command = "ffmpeg -nostdin -v error -y -f rawvideo -pix_fmt bgr24 -s 800x" + std::to_string(h) +
                                " -r 10 -i '" + raw + "' -c:v msvideo1 '" + out + "'";
    if (const double per_run = bench::time_reference_command(state, command); per_run > 0)
        g_ffmpeg_fps = double(kPictures) / per_run;
    state.counters["fps"] = g_ffmpeg_fps;
    std::error_code ec;
    std::filesystem::remove(raw, ec);
    std::filesystem::remove(out, ec);
}

BENCHMARK(BM_RecordingRoad)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FfmpegEncoder)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_ours_fps > 0 && g_ffmpeg_fps > 0)
        std::printf("recording road %.0f pictures/s, ffmpeg msvideo1 encoding alone %.0f pictures/s, ratio %.1f\n",
                    g_ours_fps, g_ffmpeg_fps, g_ours_fps / g_ffmpeg_fps);
    return 0;
}
