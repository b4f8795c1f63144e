// Cost and accuracy of the engine.  In one run: the worked example and the
// stiff case (the mixed layer setting the rate: Kdm = 0 at 2000 cells) on
// the adaptive integrator and on the fixed-step backward Euler, each with
// its error against a reference run (the adaptive integrator at a
// tolerance of 1e-11); 1000 years at 500 cells for every case of the tests'
// random table and the stiff cases; the time per simulated year against the
// cells and the stiffness; the whole run through the files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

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

struct Case {
    SdxInput input;
    LayerData layer;
    HkParameters hk;
    std::vector<FluxSeries> water, air;
    int cells = kCells;
};

HkParameters period(double years, long long row_every, long long profile_every) {
    HkParameters hk = test::example_hk();
    hk.HKEndTime = years;
    hk.HKTimeSteps = row_every;
    hk.HKPrintFreq = profile_every;
    return hk;
}

// The worked example as the program's default hk.dat runs it: 10 years, a
// row every 0.1 yr and a profile every year.
Case worked_example(double years = 10, int cells = kCells) {
    return {test::example_inputs(), test::example_layer(), period(years, 10, 100), {}, {}, cells};
}

// The mixed layer sets the rate: without sorption there its exchange with
// the first deep cell (g0 Fdpm / Zm, growing with the cells) is the
// stiffest term.
Case mixed_layer_stiff(double years, int cells) {
    Case c = worked_example(years, cells);
    c.input.Kdm = 0;
    c.hk = period(years, 100, 1000);
    return c;
}

// A water box flushed in five minutes: backward Euler at its substep cap.
Case flushed_in_minutes(double years, int cells) {
    Case c = worked_example(years, cells);
    c.input.CalcValue1 = 3e6 * 1e5;
    c.hk = period(years, 100, 1000);
    return c;
}

Model build(const Case& c) { return std::move(*build_model(c.input, c.layer, c.hk, c.water, c.air, c.cells)); }

RunSettings settings_for(int cells, Integrator integrator, double tolerance = kRelativeTolerance) {
    RunSettings s;
    s.cells = cells;
    s.integrator = integrator;
    s.relative_tolerance = tolerance;
    return s;
}

// The largest errors against a reference: Cw and Cm relative to each
// series' largest value, the profiles relative to their peak.
struct Errors {
    double Cw = 0, Cm = 0, profile = 0;
};
Errors errors_of(const test::MemorySink& run, const test::MemorySink& ref) {
    Errors e;
    double Cw_scale = 0, Cm_scale = 0;
    for (const auto& row : ref.rows) {
        Cw_scale = std::max(Cw_scale, std::fabs(row.Cw));
        Cm_scale = std::max(Cm_scale, std::fabs(row.Cm));
    }
    for (size_t r = 0; r < ref.rows.size(); ++r) {
        e.Cw = std::max(e.Cw, std::fabs(run.rows[r].Cw - ref.rows[r].Cw) / Cw_scale);
        e.Cm = std::max(e.Cm, std::fabs(run.rows[r].Cm - ref.rows[r].Cm) / Cm_scale);
    }
    for (size_t b = 0; b < ref.totals.size(); ++b) {
        double peak = 0;
        for (double v : ref.totals[b]) peak = std::max(peak, std::fabs(v));
        for (size_t i = 0; i < ref.totals[b].size(); ++i)
            e.profile = std::max(e.profile, std::fabs(run.totals[b][i] - ref.totals[b][i]) / peak);
    }
    return e;
}

void report(benchmark::State& state, const SimulationSummary& s, const Case& c) {
    state.counters["cells"] = c.cells;
    state.counters["years"] = c.hk.HKEndTime;
    // Seconds per simulated year.
    state.counters["s_per_yr"] =
        benchmark::Counter(c.hk.HKEndTime, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (s.integrator == Integrator::tr_bdf2) {
        state.counters["steps"] = static_cast<double>(s.step_statistics.taken);
        state.counters["rejected"] = static_cast<double>(s.step_statistics.rejected);
        state.counters["factorizations"] = static_cast<double>(s.step_statistics.factorizations);
    } else {
        state.counters["steps"] = static_cast<double>(s.steps) * s.substeps;
    }
    state.counters["closure"] = s.closure_error;
}

SimulationSummary run_timed(benchmark::State& state, const Case& c, const RunSettings& settings,
                            test::MemorySink* keep = nullptr) {
    const Model model = build(c);
    SimulationSummary summary;
    for (auto _ : state) {
        test::MemorySink sink;
        auto s = simulate(model, c.hk, settings, sink);
        if (!s) {
            state.SkipWithError(s.reason().c_str());
            return summary;
        }
        summary = *s;
        if (keep) *keep = std::move(sink);
    }
    report(state, summary, c);
    return summary;
}

// Accuracy: 0 the worked example (10 yr, 500 cells), 1 the stiff case (100
// yr, 2000 cells); integrator 0 adaptive, 1 backward Euler.
void BM_Accuracy(benchmark::State& state) {
    const Case c = state.range(0) == 0 ? worked_example() : mixed_layer_stiff(100, 2000);
    static std::map<int64_t, test::MemorySink> references;
    auto& ref = references[state.range(0)];
    if (ref.rows.empty()) simulate(build(c), c.hk, settings_for(c.cells, Integrator::tr_bdf2, 1e-11), ref);
    test::MemorySink sink;
    run_timed(state, c, settings_for(c.cells, state.range(1) == 0 ? Integrator::tr_bdf2 : Integrator::theta), &sink);
    const Errors e = errors_of(sink, ref);
    state.counters["err_Cw"] = e.Cw;
    state.counters["err_Cm"] = e.Cm;
    state.counters["err_profile"] = e.profile;
}
BENCHMARK(BM_Accuracy)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"stiff", "euler"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// 1000 years at 500 cells, a row a year: the random table's cases 0-11,
// then 12 the mixed layer setting the rate and 13 the water flushed in
// minutes.
void BM_ThousandYears(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    Case c;
    if (index < 12) {
        test::RandomCase rc = test::random_case(20240611, index);
        c = {rc.input, rc.layer, rc.hk, rc.water, rc.air, kCells};
        c.hk = period(1000, 100, 1000);
        c.hk.HKEnhancedDiff = rc.hk.HKEnhancedDiff;
        c.hk.HKEnhancedMixDepth = rc.hk.HKEnhancedMixDepth;
    } else {
        c = index == 12 ? mixed_layer_stiff(1000, kCells) : flushed_in_minutes(1000, kCells);
    }
    run_timed(state, c, settings_for(kCells, Integrator::tr_bdf2));
}
BENCHMARK(BM_ThousandYears)->DenseRange(0, 13)->Unit(benchmark::kMillisecond);

// Backward Euler on the stiff cases, 1000 years at 500 cells (one run each:
// the second takes about half a minute).
void BM_ThousandYearsEuler(benchmark::State& state) {
    const Case c = state.range(0) == 12 ? mixed_layer_stiff(1000, kCells) : flushed_in_minutes(1000, kCells);
    run_timed(state, c, settings_for(kCells, Integrator::theta));
}
BENCHMARK(BM_ThousandYearsEuler)->Arg(12)->Arg(13)->Unit(benchmark::kMillisecond)->Iterations(1);

// Time per simulated year against the cells, 100 years: 0 the worked
// example, 1 the mixed layer setting the rate.
void BM_Cells(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(1));
    const Case c = state.range(0) == 0 ? worked_example(100, cells) : mixed_layer_stiff(100, cells);
    run_timed(state, c, settings_for(cells, Integrator::tr_bdf2));
}
BENCHMARK(BM_Cells)
    ->ArgsProduct({{0, 1}, {125, 250, 500, 1000, 2000, 4000}})
    ->ArgNames({"stiff", "cells"})
    ->Unit(benchmark::kMillisecond);

// Time per simulated year against the stiffness of the water box: its
// residence time 1 yr / 10^k, 100 years at 500 cells.
void BM_Stiffness(benchmark::State& state) {
    Case c = worked_example(100, kCells);
    c.hk = period(100, 100, 1000);
    c.input.CalcValue1 = 3e6 * std::pow(10.0, static_cast<double>(state.range(0)));
    const Model model = build(c);
    state.counters["water_rate"] = -model.chain.diag[kWater] / model.chain.storage[kWater];
    run_timed(state, c, settings_for(kCells, Integrator::tr_bdf2));
}
BENCHMARK(BM_Stiffness)->DenseRange(0, 6)->ArgName("k")->Unit(benchmark::kMillisecond);

// The sweeps under the adaptive integrator: the plain Thomas sweeps and the
// portable lanes against the fastest (the worked example for 100 years).
void BM_Sweeps(benchmark::State& state) {
    const Case c = worked_example(100, kCells);
    RunSettings s = settings_for(kCells, Integrator::tr_bdf2);
    s.sweeps = state.range(0) == 0 ? Sweeps::fastest : state.range(0) == 1 ? Sweeps::portable_lanes : Sweeps::plain;
    run_timed(state, c, s);
}
BENCHMARK(BM_Sweeps)->DenseRange(0, 2)->ArgName("sweeps")->Unit(benchmark::kMillisecond);

// The whole 100-year run of the default grid through its files: a row a
// year, a profile every 10 years.
void BM_Run100YearsDefaultGrid(benchmark::State& state) {
    test::TempFolder dir;
    test::write_engine_inputs(dir.path(), test::example_inputs(), test::example_layer(), period(100, 100, 1000));
    for (auto _ : state) {
        const auto outcome = run_engine(dir.path());
        if (outcome.exit_code != 0) state.SkipWithError(outcome.status.c_str());
    }
}
BENCHMARK(BM_Run100YearsDefaultGrid)->Unit(benchmark::kMillisecond);

}  // namespace
