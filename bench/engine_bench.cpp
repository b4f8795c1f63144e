// Cost of the engine: the whole 100-year run of the default grid through its
// files, and the simulation alone as the grid and the period grow.
#include <benchmark/benchmark.h>

#include "engine/engine_run.h"
#include "engine/model_setup.h"
#include "engine/simulation.h"
#include "tests/engine/engine_fixture.h"

namespace {

using namespace sdv;

class NullSink : public OutputSink {
public:
    Outcome<void> row(const OutputRow&) override { return {}; }
    Outcome<void> profile(double, std::span<const double>, std::span<const double>) override { return {}; }
};

// 100 years, a row a year, a profile every 10 years.
HkParameters century(double years = 100) {
    HkParameters hk = test::example_hk();
    hk.HKEndTime = years;
    hk.HKTimeSteps = 100;
    hk.HKPrintFreq = 1000;
    return hk;
}

void report_cell_steps(benchmark::State& state, long long steps, int substeps, int cells) {
    const double cell_steps = static_cast<double>(steps) * substeps * (cells + 2);
    state.counters["substeps"] = substeps;
    state.counters["cell_steps"] = cell_steps;
    state.counters["cells"] = cells;
    // Cell-steps per second; its inverse is the cost of one cell and substep.
    state.counters["cell_steps_per_s"] = benchmark::Counter(cell_steps, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Run100YearsDefaultGrid(benchmark::State& state) {
    test::TempFolder dir;
    test::write_engine_inputs(dir.path(), test::example_inputs(), test::example_layer(), century());
    for (auto _ : state) {
        const auto outcome = run_engine(dir.path());
        if (outcome.exit_code != 0) state.SkipWithError(outcome.status.c_str());
    }
    auto model = build_model(test::example_inputs(), test::example_layer(), century(), {}, {}, kCells);
    report_cell_steps(state, total_steps(100, kBaseStep), substeps_for(model->chain, kBaseStep), kCells);
}
BENCHMARK(BM_Run100YearsDefaultGrid)->Unit(benchmark::kMillisecond);

void simulate_case(benchmark::State& state, int cells, double years,
                   Sweeps sweeps = Sweeps::fastest) {
    const HkParameters hk = century(years);
    auto model = build_model(test::example_inputs(), test::example_layer(), hk, {}, {}, cells);
    RunSettings settings;
    settings.cells = cells;
    settings.sweeps = sweeps;
    NullSink sink;
    int substeps = 0;
    for (auto _ : state) {
        auto summary = simulate(*model, hk, settings, sink);
        benchmark::DoNotOptimize(summary);
        substeps = summary->substeps;
    }
    report_cell_steps(state, total_steps(years, kBaseStep), substeps, cells);
}

void BM_SimulateCells(benchmark::State& state) { simulate_case(state, static_cast<int>(state.range(0)), 100); }
BENCHMARK(BM_SimulateCells)->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// The reference: the same run on the textbook Thomas sweeps, and on the lane
// sweeps without the widest vector unit.
void BM_SimulatePlainSweeps(benchmark::State& state) {
    simulate_case(state, kCells, 100, Sweeps::plain);
}
BENCHMARK(BM_SimulatePlainSweeps)->Unit(benchmark::kMillisecond);

void BM_SimulatePortableLanes(benchmark::State& state) {
    simulate_case(state, kCells, 100, Sweeps::portable_lanes);
}
BENCHMARK(BM_SimulatePortableLanes)->Unit(benchmark::kMillisecond);

void BM_SimulateYears(benchmark::State& state) { simulate_case(state, kCells, static_cast<double>(state.range(0))); }
BENCHMARK(BM_SimulateYears)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
