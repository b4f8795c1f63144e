// Decoding a 1920 x 1080 4:2:0 quality-85 JPEG from memory into a 24-bit buffer,
// against libjpeg-turbo with the same integer transform (islow) and replicated
// chroma (no fancy upsampling), its SIMD turned off, in the same process. For
// context the benchmark runs itself once more in a child process where
// libjpeg-turbo may use its SIMD code (it reads JSIMD_FORCENONE once per process).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"

// After the library's headers: it defines TRUE and FALSE as macros.
extern "C" {
#include <jpeglib.h>
}

extern char** environ;

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// A photograph-like picture: smooth light over the frame, a few shapes with hard
// edges and some fine grain.
std::vector<uint8_t> picture() {
    std::vector<uint8_t> rgb(size_t(kWidth) * kHeight * 3);
    uint32_t state = 12345;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            state = state * 1664525u + 1013904223u;
            const double grain = static_cast<double>(state >> 24) / 12.0 - 10.6;
            const double fx = x / 1920.0, fy = y / 1080.0;
            double r = 120 + 80 * std::sin(6.0 * fx + 2.0 * fy) + 30 * std::sin(40.0 * fx * fy);
            double g = 110 + 70 * std::cos(5.0 * fy - 3.0 * fx) + 25 * std::sin(23.0 * fx);
            double b = 100 + 90 * std::sin(4.0 * fx * fx + 7.0 * fy);
            const double dx = x - 700.0, dy = y - 500.0;
            if (dx * dx + dy * dy < 250.0 * 250.0) r = 230 - 0.1 * dy, g = 60, b = 40;
            if (x > 1300 && x < 1700 && y > 200 && y < 900) r = 30, g = 40 + 0.1 * x - 130, b = 200;
            if (((x / 40) + (y / 40)) % 2 == 0 && y > 950) r = g = b = 240;
            const double v[3] = {r + grain, g + grain, b + grain};
            for (int c = 0; c < 3; ++c)
                rgb[(size_t(y) * kWidth + x) * 3 + c] = static_cast<uint8_t>(std::clamp(v[c], 0.0, 255.0));
        }
    }
    return rgb;
}

struct ErrorManager {
    jpeg_error_mgr base;
    jmp_buf escape;
};
void on_error(j_common_ptr info) { longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1); }

// The picture compressed as cjpeg does by default at quality 85 (4:2:0, baseline Huffman tables).
const std::vector<uint8_t>& jpeg() {
    static const std::vector<uint8_t> file = [] {
        const std::vector<uint8_t> rgb = picture();
        jpeg_compress_struct c{};
        jpeg_error_mgr err{};
        c.err = jpeg_std_error(&err);
        jpeg_create_compress(&c);
        unsigned char* out = nullptr;
        unsigned long size = 0;
        jpeg_mem_dest(&c, &out, &size);
        c.image_width = kWidth;
        c.image_height = kHeight;
        c.input_components = 3;
        c.in_color_space = JCS_RGB;
        jpeg_set_defaults(&c);
        jpeg_set_quality(&c, 85, TRUE);
        jpeg_start_compress(&c, TRUE);
        while (c.next_scanline < c.image_height) {
            JSAMPROW row = const_cast<uint8_t*>(rgb.data() + size_t(c.next_scanline) * kWidth * 3);
            jpeg_write_scanlines(&c, &row, 1);
        }
        jpeg_finish_compress(&c);
        jpeg_destroy_compress(&c);
        std::vector<uint8_t> bytes(out, out + size);
        std::free(out);
        return bytes;
    }();
    return file;
}

void report(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight * 3);
    state.counters["file_kB"] = static_cast<double>(jpeg().size()) / 1024.0;
}

void BM_tlwvb32_showjpeg(benchmark::State& state) {
    std::vector<uint8_t> file = jpeg();
    tl::reset_state_to_load();
    tl::op_vbinit();
    tl::op_vbdepth(24);
    const int32_t slot = tl::op_vballoc(kWidth, kHeight);
    tl::op_vbopen(slot);
    tl::op_imagebuf(file.data(), static_cast<int32_t>(file.size()));
    for (auto _ : state) {
        if (tl::op_showjpeg(nullptr, 4) != 0) return state.SkipWithError("the picture did not decode");
        benchmark::ClobberMemory();
    }
    report(state);
    tl::op_imagebuf(nullptr, 0);
    tl::op_vbclose();
    tl::op_vbfree(slot);
    tl::op_vbfin();
}

// libjpeg-turbo into the same kind of buffer: blue, green, red rows of a bottom-up picture.
void libjpeg_decode(benchmark::State& state) {
    const std::vector<uint8_t>& file = jpeg();
    const size_t rowbytes = size_t(kWidth) * 3;
    std::vector<uint8_t> buffer(rowbytes * kHeight);
    std::vector<JSAMPROW> rows(kHeight);
    for (int y = 0; y < kHeight; ++y) rows[y] = buffer.data() + rowbytes * (kHeight - 1 - y);
    for (auto _ : state) {
        jpeg_decompress_struct d{};
        ErrorManager err{};
        d.err = jpeg_std_error(&err.base);
        err.base.error_exit = on_error;
        if (setjmp(err.escape)) {
            jpeg_destroy_decompress(&d);
            return state.SkipWithError("libjpeg-turbo failed");
        }
        jpeg_create_decompress(&d);
        jpeg_mem_src(&d, file.data(), static_cast<unsigned long>(file.size()));
        jpeg_read_header(&d, TRUE);
        d.dct_method = JDCT_ISLOW;
        d.do_fancy_upsampling = FALSE;
        d.out_color_space = JCS_EXT_BGR;
        jpeg_start_decompress(&d);
        while (d.output_scanline < d.output_height)
            jpeg_read_scanlines(&d, rows.data() + d.output_scanline, d.output_height - d.output_scanline);
        jpeg_finish_decompress(&d);
        jpeg_destroy_decompress(&d);
        benchmark::ClobberMemory();
    }
    report(state);
}

void BM_libjpeg_turbo_islow_scalar(benchmark::State& state) { libjpeg_decode(state); }
void BM_libjpeg_turbo_islow_simd(benchmark::State& state) { libjpeg_decode(state); }

}  // namespace

BENCHMARK(BM_tlwvb32_showjpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_libjpeg_turbo_islow_scalar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_libjpeg_turbo_islow_simd)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The child run: only libjpeg-turbo with its SIMD code.
    const bool simd_child = argc > 1 && std::strcmp(argv[1], "--simd-child") == 0;
    std::vector<char*> args(argv, argv + argc);
    if (simd_child) {
        args.erase(args.begin() + 1);
        static char filter[] = "--benchmark_filter=BM_libjpeg_turbo_islow_simd";
        args.push_back(filter);
    } else {
        setenv("JSIMD_FORCENONE", "1", 1);
        static char filter[] = "--benchmark_filter=BM_tlwvb32|scalar";
        args.insert(args.begin() + 1, filter);  // a filter given on the command line comes later and wins
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (simd_child) return 0;

    // libjpeg-turbo with SIMD, for context, in a process of its own.
    std::fflush(stdout);
    unsetenv("JSIMD_FORCENONE");
    std::vector<char*> child = {argv[0], const_cast<char*>("--simd-child"), nullptr};
    pid_t pid;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, child.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    return 0;
}
