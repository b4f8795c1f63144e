// The deposition over the water body of one 1,000 x 1,000 field of the
// host's air-deposition file, as the reader hands it over: texts split from
// the file's lines. It should take well under 50 ms.
//
//   Polar          1,000 rays (0 to 359.64 degrees) of 1,000 radii (10 m to
//                  10 km), over a square of 5 km beside the source that
//                  holds about 18% of the nodes (each converted from text)
//   PolarCorners   the square beyond the rays' reach: the four corners
//   Cartesian      1,000 x 1,000 nodes 10 m apart, a quarter inside
//   *FromLines     the same with the 1,001 lines split first, as the reader
//                  does for every "deposition rate" record
// Run: build/bench/bench_deposition
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/host/deposition.h"
#include "app/host/host_lines.h"

namespace {

constexpr int kSize = 1000;

struct Field {
    std::string axis_line;
    std::vector<std::string> row_lines;
    std::vector<std::string_view> axis;
    std::vector<std::vector<std::string_view>> rows;
};

// A field whose row heads step by head_step and whose axis steps by axis_step.
Field make_field(double head_step, double axis_step) {
    Field f;
    for (int i = 0; i < kSize; ++i) f.axis_line += (i ? "," : "") + std::to_string(axis_step * (i + 1));
    for (int r = 0; r < kSize; ++r) {
        std::string line = std::to_string(head_step * r);
        for (int i = 0; i < kSize; ++i) line += "," + std::to_string(1e-6 * ((r * 7 + i * 13) % 1000 + 1));
        f.row_lines.push_back(std::move(line));
    }
    f.axis = sedtrace::split_items(f.axis_line);
    for (const std::string& line : f.row_lines) f.rows.push_back(sedtrace::split_items(line));
    return f;
}

const Field& polar() {
    static const Field f = make_field(0.36, 10);
    return f;
}
const Field& cartesian() {
    static const Field f = make_field(10, 10);
    return f;
}

const sedtrace::WaterBodySquare kBeside{100, 2500, 5100, -2500};

void BM_Polar(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(sedtrace::DepositionOverWaterBody(kBeside, polar().axis, polar().rows).value());
    }
}
BENCHMARK(BM_Polar)->Unit(benchmark::kMillisecond);

void BM_PolarCorners(benchmark::State& state) {
    const sedtrace::WaterBodySquare beyond{20000, 30000, 25000, 25000};
    for (auto _ : state) {
        benchmark::DoNotOptimize(sedtrace::DepositionOverWaterBody(beyond, polar().axis, polar().rows).value());
    }
}
BENCHMARK(BM_PolarCorners)->Unit(benchmark::kMillisecond);

void BM_Cartesian(benchmark::State& state) {
    const sedtrace::WaterBodySquare quarter{0, 5000, 5000, 0};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            sedtrace::CartesianDepositionOverWaterBody(quarter, cartesian().axis, cartesian().rows).value());
    }
}
BENCHMARK(BM_Cartesian)->Unit(benchmark::kMillisecond);

void BM_PolarFromLines(benchmark::State& state) {
    for (auto _ : state) {
        const std::vector<std::string_view> axis = sedtrace::split_items(polar().axis_line);
        std::vector<std::vector<std::string_view>> rows;
        rows.reserve(kSize);
        for (const std::string& line : polar().row_lines) rows.push_back(sedtrace::split_items(line));
        benchmark::DoNotOptimize(sedtrace::DepositionOverWaterBody(kBeside, axis, rows).value());
    }
}
BENCHMARK(BM_PolarFromLines)->Unit(benchmark::kMillisecond);

}  // namespace
