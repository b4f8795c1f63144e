// Reading what the engine writes at its largest: a model.dat of 15,000 rows
// and a profile of 1,000 times x 100 depth intervals (101 values a block),
// in the engine's "%.9E" layout. Each should read well under 50 ms. Also
// the bundle's way back: writing the .sdo of 20 x 15,000 rows and splitting
// it into the per-constituent files.
// Run: build/bench/bench_engine_outputs
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/core/engine_exchange/model_output.h"
#include "app/core/engine_exchange/output_bundle.h"
#include "app/core/engine_exchange/profile_files.h"
#include "app/core/project_data.h"
#include "platform/basic/msgbox.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

std::string e9(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9E", value);
    return buffer;
}

void write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string model_dat(int rows) {
    std::string text;
    for (int n = 0; n < rows; ++n) {
        const double t = n * 0.01;
        text += e9(t) + "  " + e9(1.5e3 + n) + "  " + e9(1e7 - 13.7 * n) + "  " + e9(-1.2e5 + 3.3 * n) + "  " +
                e9(2.25e4 / (1 + t)) + "\n";
    }
    return text;
}

std::string profile_dat(int times, int intervals) {
    std::string text = "NAPHTHALENE\n" + e9(10) + "\n" + std::to_string(intervals) + "  " + e9(0.008) + "\n";
    for (int t = 0; t < times; ++t) {
        text += e9(t * 0.01) + "\n";
        for (int k = 0; k <= intervals; ++k) {
            text += e9(6.5e7 / (1 + 0.01 * k + 0.001 * t));
            text += (k % 5 == 4 || k == intervals) ? "\n" : "  ";
        }
    }
    return text;
}

// The sample lake, its results and profiles in dir.
std::unique_ptr<sedtrace::ProjectData> project(const test_support::TempDir& dir) {
    auto pd = test_support::new_project();
    test_support::fill_lake(*pd);
    pd->ProjectFile = dir.file("lake.sdv");
    return pd;
}

void BM_ReadModelOutput15000Rows(benchmark::State& state) {
    test_support::TempDir dir;
    write(dir.file("model1.dat"), model_dat(sedtrace::kMaxResults));
    auto pd = project(dir);
    for (auto _ : state) {
        if (sedtrace::ReadModelOutput(*pd, 1) != sedtrace::kMaxResults) state.SkipWithError("short read");
    }
}
BENCHMARK(BM_ReadModelOutput15000Rows)->Unit(benchmark::kMillisecond);

void BM_ReadProfile1000Times100Layers(benchmark::State& state) {
    test_support::TempDir dir;
    write(dir.file("profile1.dat"), profile_dat(1000, 100));
    auto pd = project(dir);
    for (auto _ : state) {
        std::string name;
        if (!sedtrace::ReadProfileFile(*pd, 1, name).ok() || pd->ProfileTimeCount(1) != 1000)
            state.SkipWithError("short read");
    }
}
BENCHMARK(BM_ReadProfile1000Times100Layers)->Unit(benchmark::kMillisecond);

void BM_WriteAndSplitBundleOf20x15000Rows(benchmark::State& state) {
    test_support::TempDir dir;
    write(dir.file("model1.dat"), model_dat(sedtrace::kMaxResults));
    auto pd = project(dir);
    sedtrace::ReadModelOutput(*pd, 1);
    pd->NumContaminants = 20;
    for (int i = 1; i <= 20; ++i) {
        pd->ChemName(i) = "CONSTITUENT " + std::to_string(i);
        pd->ResultCount(i) = pd->ResultCount(1);
        for (int n = 1; n <= pd->ResultCount(1); ++n) {
            pd->ResultTime(i, n) = pd->ResultTime(1, n);
            pd->ResultConcWater(i, n) = pd->ResultConcWater(1, n) * i;
            pd->ResultConcMixed(i, n) = pd->ResultConcMixed(1, n);
            pd->ResultFlux(i, n) = pd->ResultFlux(1, n);
            pd->ResultVolat(i, n) = pd->ResultVolat(1, n);
        }
    }
    pd->OutputFile = dir.file("run.sdo");
    for (auto _ : state) {
        if (!sedtrace::WriteOutputFile(*pd).ok() || !sedtrace::SplitOutputFile(*pd).ok())
            state.SkipWithError("bundle failed");
    }
}
BENCHMARK(BM_WriteAndSplitBundleOf20x15000Rows)->Unit(benchmark::kMillisecond);

}  // namespace
