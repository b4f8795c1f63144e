// MS Video 1 encoding speed: 100 pictures of 800 x 575 written as a movie
// through the entry points, against `ffmpeg -c:v msvideo1` encoding the same
// raw pictures in the same run (ffmpeg takes only sizes that are multiples of
// 4, so the comparison is made at 800 x 576).
//   build/bench/avifile_bench            (ffmpeg on PATH for the comparison)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/avifile/avifil32.h"

namespace {

constexpr int kFrames = 100;
constexpr int kWidth = 800;

enum Content { kChart, kPattern };

// One 24-bit picture, rows bottom first.  The chart is what the animation
// records: a caption bar, white plot with grid and axes, a profile curve that
// moves with the frame; the pattern is a moving colour field with few flat areas.
std::vector<uint8_t> picture(Content content, int w, int h, int frame) {
    std::vector<uint8_t> p(size_t(w) * h * 3);
    auto put = [&](int x, int top_y, uint8_t r, uint8_t g, uint8_t b) {
        if (x < 0 || x >= w || top_y < 0 || top_y >= h) return;
        uint8_t* px = &p[(size_t(h - 1 - top_y) * w + size_t(x)) * 3];
        px[0] = b;
        px[1] = g;
        px[2] = r;
    };
    for (int t = 0; t < h; ++t)
        for (int x = 0; x < w; ++x) {
            if (content == kPattern) {
                put(x, t, uint8_t(x + frame * 3), uint8_t(t * 2 - frame), uint8_t((x ^ t) + frame));
            } else if (t < 24) {
                put(x, t, 0, 0, uint8_t(128 + x * 127 / w));  // caption bar
            } else {
                bool grid = (x > 60 && x < w - 20 && t > 40 && t < h - 50) && (x % 74 == 0 || t % 53 == 0);
                bool axis = (x == 60 && t > 40 && t < h - 50) || (t == h - 50 && x > 60 && x < w - 20);
                uint8_t v = axis ? 0 : grid ? 192 : 255;
                put(x, t, v, v, v);
            }
        }
    if (content == kChart) {
        for (int t = 41; t < h - 50; ++t) {  // concentration against depth
            double depth = double(t - 41) / (h - 91);
            int x = 61 + int((w - 90) * std::exp(-depth * 3.0) * (0.5 + 0.5 * std::cos(frame * 0.05 + depth * 4)));
            for (int k = -1; k <= 1; ++k) put(x + k, t, 255, 0, 0);
        }
        for (int i = 0; i < 10; ++i)  // axis labels
            for (int dy = 0; dy < 9; ++dy)
                for (int dx = 0; dx < 30; ++dx)
                    if ((dx * 7 + dy * 3 + i) % 5 < 2) put(70 + i * 74 + dx, h - 40 + dy, 0, 0, 0);
    }
    return p;
}

std::vector<std::vector<uint8_t>> pictures(Content content, int h) {
    std::vector<std::vector<uint8_t>> all;
    for (int f = 0; f < kFrames; ++f) all.push_back(picture(content, kWidth, h, f));
    return all;
}

std::string temp_path(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name)).string();
}

// The writer's calls of the graphics library: "MSVC", quality 10000, 10 a second.
bool write_movie(const std::string& path, int w, int h, const std::vector<std::vector<uint8_t>>& frames) {
    AVIFileInit();
    uint32_t file = 0, stream = 0, compressed = 0;
    bool ok = AVIFileOpenA(&file, path.c_str(), 0x1011, nullptr) == 0;
    avi::StreamInfo info{};
    info.fcc_type = avi::kTypeVideo;
    info.scale = 1;
    info.rate = 10;
    info.suggested_buffer_size = uint32_t(frames[0].size());
    info.frame = {0, 0, w, h};
    ok = ok && AVIFileCreateStreamA(file, &stream, &info) == 0;
    avi::CompressOptions opts{avi::kTypeVideo, avi::kHandlerMsvc, 0, 10000, 0, 0, 0, 0, 0, 0, 0};
    ok = ok && AVIMakeCompressedStream(&compressed, stream, &opts, nullptr) == 0;
    avi::BitmapInfoHeader fmt{40, w, h, 1, 24, 0, uint32_t(frames[0].size()), 0, 0, 0, 0};
    ok = ok && AVIStreamSetFormat(compressed, 0, &fmt, sizeof fmt) == 0;
    for (int i = 0; ok && i < int(frames.size()); ++i)
        ok = AVIStreamWrite(compressed, i, 1, frames[size_t(i)].data(), int32_t(frames[size_t(i)].size()),
                            avi::kKeyFrame, nullptr, nullptr) == 0;
    AVIStreamRelease(compressed);
    AVIStreamRelease(stream);
    AVIFileRelease(file);
    AVIFileExit();
    return ok;
}

// Frames per second measured, by run name, for the ratios at the end.
std::map<std::string, double> g_fps;

const char* content_name(Content c) { return c == kChart ? "chart" : "pattern"; }

std::string key(const char* who, Content c, int h) {
    return std::string(who) + "/" + content_name(c) + "/800x" + std::to_string(h);
}

// Times one run of `work` per iteration; records frames per second.
template <class Work>
void timed(benchmark::State& state, const std::string& name, Work&& work) {
    double total = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (!work()) {
            state.SkipWithError("the run failed");
            return;
        }
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        total += s;
        ++runs;
    }
    g_fps[name] = kFrames * double(runs) / total;
    state.counters["fps"] = g_fps[name];
}

void BM_OurEncoder(benchmark::State& state, Content content, int h) {
    const auto frames = pictures(content, h);
    const std::string path = temp_path("ours.avi");
    timed(state, key("ours", content, h), [&] { return write_movie(path, kWidth, h, frames); });
    std::error_code ec;
    state.counters["movie_kB"] = double(std::filesystem::file_size(path, ec)) / 1024;
    std::filesystem::remove(path, ec);
}

void BM_FfmpegEncoder(benchmark::State& state, Content content, int h) {
    if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) {
        state.SkipWithError("ffmpeg is not installed");
        return;
    }
    // The same pictures as raw top-down BGR for ffmpeg.
    const std::string raw = temp_path("frames.bgr"), out = temp_path("ffmpeg.avi");
    {
        std::ofstream f(raw, std::ios::binary);
        for (const auto& p : pictures(content, h))
            for (int t = 0; t < h; ++t)
                f.write(reinterpret_cast<const char*>(&p[size_t(h - 1 - t) * kWidth * 3]), kWidth * 3);
    }
    const std::string cmd = "ffmpeg -nostdin -v error -y -f rawvideo -pix_fmt bgr24 -s 800x" + std::to_string(h) +
                            " -r 10 -i '" + raw + "' -c:v msvideo1 '" + out + "'";
    timed(state, key("ffmpeg", content, h), [&] { return std::system(cmd.c_str()) == 0; });
    std::error_code ec;
    state.counters["movie_kB"] = double(std::filesystem::file_size(out, ec)) / 1024;
    std::filesystem::remove(raw, ec);
    std::filesystem::remove(out, ec);
}

}  // namespace

int main(int argc, char** argv) {
    for (Content c : {kChart, kPattern}) {
        for (int h : {575, 576})
            benchmark::RegisterBenchmark(key("ours", c, h).c_str(), BM_OurEncoder, c, h)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(key("ffmpeg", c, 576).c_str(), BM_FfmpegEncoder, c, 576)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (Content c : {kChart, kPattern}) {
        auto ours = g_fps.find(key("ours", c, 576)), theirs = g_fps.find(key("ffmpeg", c, 576));
        if (ours != g_fps.end() && theirs != g_fps.end())
            std::printf("%s: ours %.0f fps, ffmpeg %.0f fps, ratio %.1f\n", content_name(c), ours->second,
                        theirs->second, ours->second / theirs->second);
    }
    return 0;
}
