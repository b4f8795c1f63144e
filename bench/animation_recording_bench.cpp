// Recording the profile animation: 100 profile times at 800 x 575 from the
// animation page (offscreen), per picture, and how that divides between
// drawing the chart (the page drawn and rendered) and the library's part
// (the window's picture into a bitmap, the clipboard, _TLclip2vb@20,
// _TLgetdcb@12, _TLaviframe@8 with MS Video 1), against ffmpeg's msvideo1
// encoder on the same pictures in the same run (at 800 x 576, the nearest
// size it takes: the last row repeated).
// Run: build/bench/bench_animation_recording     (ffmpeg on PATH for the comparison)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/animation/KtWzAnimate.h"
#include "app/animation/animation_graphics.h"
#include "app/program_parts.h"
#include "bench/reference_command.h"
#include "platform/ui/form_registry.h"
#include "platform/win/winplat.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kTimes = 100;
constexpr int kPoints = 20;  // depth intervals
using Clock = std::chrono::steady_clock;

test_support::TempDir& folder() {
    static test_support::TempDir dir;
    return dir;
}

// A peak that moves down and spreads over the years.
std::string profile_file(double scale) {
    std::ostringstream out;
    out << "PYRENE\n 100\n " << kPoints << "  .02\n";
    for (int t = 0; t < kTimes; ++t) {
        out << " " << t << "\n";
        for (int k = 0; k <= kPoints; ++k) {
            const double depth = 0.02 * k, centre = 0.05 + 0.003 * t, width = 0.002 + 0.0002 * t;
            out << " " << scale * std::exp(-(depth - centre) * (depth - centre) / width);
        }
        out << "\n";
    }
    return out.str();
}

sedtrace::KtWzAnimate& page() {
    static sedtrace::KtWzAnimate* shown = [] {
        sedtrace::ProjectData& pd = sedtrace::project_data();
        test_support::fill_lake(pd);
        pd.ProjectFile = folder().file("lake.sdv");
        pd.AviFileName = folder().file("lake.avi");
        pd.CurContaminant = 1;
        test_support::write_bytes(folder().file("profile1.dat"), profile_file(2e7));
        test_support::write_bytes(folder().file("pwprofile1.dat"), profile_file(4e4));
        ui::show_form(sedtrace::KtWzAnimate::kFormName);
        return static_cast<sedtrace::KtWzAnimate*>(ui::loaded_form(sedtrace::KtWzAnimate::kFormName));
    }();
    return *shown;
}

// The pictures the chart drawing made, as the window shows them.
std::vector<std::vector<uint32_t>>& pictures() {
    static std::vector<std::vector<uint32_t>> p;
    return p;
}

double g_recording = 0, g_drawing = 0, g_library = 0, g_ffmpeg = 0;  // seconds a picture

void BM_RecordingFromThePage(benchmark::State& state) {
    sedtrace::KtWzAnimate& p = page();
    if (p.profiles().time_count() != kTimes || !p.Go->isEnabled()) {
        state.SkipWithError("the page has no profiles or no graphics library");
        return;
    }
    double total = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        p.Go->click();
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(s);
        total += s;
        ++runs;
    }
    g_recording = total / double(runs * kTimes);
    state.counters["ms_per_picture"] = 1e3 * g_recording;
    std::error_code ec;
    state.counters["movie_kB"] = double(std::filesystem::file_size(sedtrace::project_data().AviFileName, ec)) / 1024;
}

void BM_ChartDrawing(benchmark::State& state) {
    sedtrace::KtWzAnimate& p = page();
    sedtrace::ProjectData& pd = sedtrace::project_data();
    double total = 0;
    int64_t runs = 0;
    QImage image(p.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        pictures().clear();
        const auto t0 = Clock::now();
        for (int16_t t = 1; t <= kTimes; ++t) {
            pd.AnimTimeIndex = t;
            p.DrawProfileFrame();
            p.render(&image);
            state.PauseTiming();
            const auto* bits = reinterpret_cast<const uint32_t*>(image.constBits());
            pictures().emplace_back(bits, bits + size_t(image.width()) * image.height());
            state.ResumeTiming();
        }
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(s);
        total += s;
        ++runs;
    }
    g_drawing = total / double(runs * kTimes);
    state.counters["ms_per_picture"] = 1e3 * g_drawing;
}

void BM_LibraryPart(benchmark::State& state) {
    // The page's library ends with it; this recording starts its own.
    ui::unload_form(sedtrace::KtWzAnimate::kFormName);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int width = sedtrace::KtWzAnimate::kClientWidth, height = sedtrace::KtWzAnimate::kClientHeight;
    win::WindowInfo info;
    info.client = win::RECT{0, 0, width, height};
    const win::HWND window = win::register_window(info);
    size_t shown = 0;
    win::set_window_rendering(window, [&](std::vector<uint32_t>& pixels, int& w, int& h) {
        pixels = pictures()[shown++ % pictures().size()];
        w = width, h = height;
    });
    sedtrace::AnimationGraphics graphics;
    graphics.start(window);
    const std::string movie = folder().file("library.avi");
    double total = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        graphics.begin_movie(movie, width, height - 8);
        for (int t = 0; t < kTimes; ++t) graphics.add_picture();
        graphics.end_movie();
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(s);
        total += s;
        ++runs;
    }
    graphics.end();
    win::DestroyWindow(window);
    g_library = total / double(runs * kTimes);
    state.counters["ms_per_picture"] = 1e3 * g_library;
}

void BM_FfmpegEncoder(benchmark::State& state) {
    if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) {
        state.SkipWithError("ffmpeg is not installed");
        return;
    }
    const int width = sedtrace::KtWzAnimate::kClientWidth, rows = 576;
    const std::string raw = folder().file("pictures.bgr"), out = folder().file("ffmpeg.avi");
    {
        std::ofstream file(raw, std::ios::binary);
        std::vector<uint8_t> row(size_t(width) * 3);
        for (const std::vector<uint32_t>& p : pictures())
            for (int y = 0; y < rows; ++y) {
                const uint32_t* line = p.data() + size_t(std::min(y, 574)) * width;
                for (int x = 0; x < width; ++x)
                    row[3 * x] = uint8_t(line[x]), row[3 * x + 1] = uint8_t(line[x] >> 8),
                            row[3 * x + 2] = uint8_t(line[x] >> 16);
                file.write(reinterpret_cast<const char*>(row.data()), std::streamsize(row.size()));
            }
    }
    const std::string command = "ffmpeg -nostdin -v error -y -f rawvideo -pix_fmt bgr24 -s 800x576 -r 10 -i '" + raw +
                                "' -c:v msvideo1 '" + out + "'";
    if (const double per_run = bench::time_reference_command(state, command); per_run > 0) g_ffmpeg = per_run / kTimes;
    state.counters["ms_per_picture"] = 1e3 * g_ffmpeg;
}

BENCHMARK(BM_RecordingFromThePage)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartDrawing)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryPart)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FfmpegEncoder)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    win::use_x_display(false);
    sedtrace::register_program_parts();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_recording > 0)
        std::printf(
            "per picture: recording %.2f ms (%d pictures %.2f s) = chart drawing %.2f ms + library %.2f ms + the rest "
            "%.2f ms; ffmpeg msvideo1 encoding alone %.2f ms\n",
            1e3 * g_recording, kTimes, kTimes * g_recording, 1e3 * g_drawing, 1e3 * g_library,
            1e3 * (g_recording - g_drawing - g_library), 1e3 * g_ffmpeg);
    ui::unload_all_forms();
    return 0;
}
