// The adaptive integrator: its order, where its steps land, the loading
// series' kinks and jumps, the reuse of its factorizations, its sweeps, and
// random cases against the fixed-step reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/model_setup.h"
#include "engine/simulation.h"
#include "engine/tr_bdf2_integrator.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/solver_support.h"

namespace sdv {
namespace {

using namespace test;

SdxInput decaying_water() {
    SdxInput in = quiet_inputs();
    in.Cw0 = 1000;
    in.Kwd = 1.0;
    in.Kwp = 0.5;
    return in;
}

double final_water_error(const Model& m, const HkParameters& hk, const RunSettings& settings,
                         SimulationSummary* summary = nullptr) {
    MemorySink sink;
    const auto s = must_simulate(m, hk, settings, sink);
    if (summary) *summary = s;
    return std::fabs(sink.rows.back().Cw / 1000 - std::exp(-m.kw * hk.HKEndTime));
}

TEST(TrBdf2, ConvergesAtSecondOrder) {
    const HkParameters hk = hk_for(2.0, 200, 200);  // rows only at the ends: the steps are the method's own
    const Model m = must_build(decaying_water(), uniform_layer(0.4, 0), hk, 5);
    ASSERT_GT(m.kw * 2.0, 1.5);

    // Fixed steps: a tolerance that never rejects, the step bounded.
    std::vector<double> errors;
    for (double h : {0.1, 0.05, 0.025}) {
        RunSettings settings = adaptive(5);
        settings.relative_tolerance = 1.0;
        settings.max_step = h;
        SimulationSummary s;
        errors.push_back(final_water_error(m, hk, settings, &s));
        ASSERT_EQ(s.step_statistics.taken, std::llround(2.0 / h));
        ASSERT_EQ(s.step_statistics.rejected, 0);
    }
    EXPECT_NEAR(errors[0] / errors[1], 4.0, 0.4);
    EXPECT_NEAR(errors[1] / errors[2], 4.0, 0.4);

    // The tolerance: an eighth of it halves the steps and quarters the error.
    std::vector<double> tolerance_errors;
    std::vector<long long> steps;
    for (double tolerance : {1e-5, 1.25e-6, 1.5625e-7}) {
        RunSettings settings = adaptive(5);
        settings.relative_tolerance = tolerance;
        SimulationSummary s;
        tolerance_errors.push_back(final_water_error(m, hk, settings, &s));
        steps.push_back(s.step_statistics.taken);
    }
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(static_cast<double>(steps[i + 1]) / static_cast<double>(steps[i]), 2.0, 0.4);
        EXPECT_NEAR(tolerance_errors[i] / tolerance_errors[i + 1], 4.0, 1.0);
    }
}

// Every output time, and every point of a loading series between them, is
// the end of a step.
TEST(TrBdf2, StepsLandOnOutputTimesAndSeriesPoints) {
    test::RandomCase rc = test::random_case(7, 0);
    rc.hk = hk_for(3.0, 7, 30);  // rows every 0.07 yr, profiles every 0.3 yr
    rc.water = {FluxSeries({0.123, 1.0, 2.5}, {1, 8, 3})};
    rc.air = {FluxSeries({0.5, 2.04}, {1e-7, 4e-7})};
    const Model m = must_build(rc.input, rc.layer, rc.hk, 50, rc.water, rc.air);
    RunSettings settings = adaptive(50);
    settings.record_steps = true;
    MemorySink sink;
    const auto s = must_simulate(m, rc.hk, settings, sink);
    const auto& ends = s.step_ends;
    ASSERT_EQ(static_cast<long long>(ends.size()), s.step_statistics.taken);
    auto landed = [&](double t) { return std::find(ends.begin(), ends.end(), t) != ends.end(); };
    for (const auto& row : sink.rows) {
        if (row.t > 0) {
            EXPECT_TRUE(landed(row.t)) << row.t;
        }
    }
    for (double t : sink.profile_times) {
        if (t > 0) {
            EXPECT_TRUE(landed(t)) << t;
        }
    }
    for (double t : {0.123, 1.0, 2.5, 0.5, 2.04}) EXPECT_TRUE(landed(t)) << t;
    EXPECT_TRUE(std::is_sorted(ends.begin(), ends.end()));
    EXPECT_EQ(ends.back(), 3.0);
}

// Between outputs far apart the step size holds while its error allows, so
// most steps reuse a factorization.
TEST(TrBdf2, TheStepSizeHoldsBetweenOutputs) {
    HkParameters hk = test::example_hk();
    hk.HKEndTime = 100;
    hk.HKTimeSteps = hk.HKPrintFreq = 1000;  // every 10 years
    const Model m = must_build(test::example_inputs(), test::example_layer(), hk, 100);
    MemorySink sink;
    const auto s = must_simulate(m, hk, adaptive(100), sink);
    EXPECT_GT(s.step_statistics.taken, 200);
    EXPECT_LT(s.step_statistics.factorizations * 10, s.step_statistics.taken);
}

// Flushing (Q/V = 1 /yr) of a load that changes at a time no output falls
// on: a ramp that levels off, and a jump (two points at one time).  The
// closed forms hold to the tolerance's accuracy only if the steps land
// there and take the load's limits from each side.
TEST(TrBdf2, LoadsThatChangeBetweenOutputs) {
    struct Case {
        const char* what;
        FluxSeries series;  // g/yr
        std::function<double(double)> exact;
    };
    const double lambda = 1.0, V = 3e6, top = 1e6 * 500 / V;  // the held load over V, ug/m3/yr
    const double kink = 1.37;
    auto ramp = [&](double t) {
        const double a = top / kink;  // slope of the load over V
        if (t <= kink) return a / lambda * (t - (1 - std::exp(-lambda * t)) / lambda);
        const double at_kink = a / lambda * (kink - (1 - std::exp(-lambda * kink)) / lambda);
        return top / lambda + (at_kink - top / lambda) * std::exp(-lambda * (t - kink));
    };
    auto jump = [&](double t) { return t <= kink ? 0.0 : top / lambda * (1 - std::exp(-lambda * (t - kink))); };
    const Case cases[] = {{"ramp", FluxSeries({0, kink}, {0, 500}), ramp},
                          {"jump", FluxSeries({0, kink, kink}, {0, 0, 500}), jump}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SdxInput in = quiet_inputs();
        in.Q = V * lambda;
        in.Cw0 = 0;
        const HkParameters hk = hk_for(5.0, 50, 500);  // rows every half year
        const Model m = must_build(in, uniform_layer(0.4, 0), hk, 5, {c.series});
        RunSettings settings = adaptive(5);
        settings.record_steps = true;
        MemorySink sink;
        const auto s = must_simulate(m, hk, settings, sink);
        EXPECT_NE(std::find(s.step_ends.begin(), s.step_ends.end(), kink), s.step_ends.end());
        for (const auto& row : sink.rows) EXPECT_NEAR(row.Cw, c.exact(row.t), 1e-5 * top / lambda) << row.t;
        EXPECT_LT(s.closure_error, 1e-12);
    }
}

// The lanes reorganize the Thomas sweeps; with the same steps the adaptive
// integrator must give the same numbers on them as on the plain sweeps.
TEST(TrBdf2, LaneSweepsAgreeWithThePlainSweeps) {
    const test::RandomCase rc = test::random_case(20240611, 3);
    for (int cells : {1, 14, 47, 500}) {
        const Model m = must_build(rc.input, rc.layer, rc.hk, cells, rc.water, rc.air);
        TrBdf2Integrator::Settings settings;
        settings.relative_tolerance = 100.0;  // no step rejected: every step the bound
        settings.max_step = 0.01;
        const WaterSource source = [&](double t, bool from_left) { return m.load_at(t, from_left); };
        auto run = [&](Sweeps sweeps) {
            settings.sweeps = sweeps;
            auto integrator = std::make_unique<TrBdf2Integrator>(m.chain, m.initial, 3.0, settings);
            EXPECT_EQ(integrator->uses_lane_sweeps(), sweeps != Sweeps::plain);
            EXPECT_TRUE(integrator->advance_to(3.0, source));
            EXPECT_EQ(integrator->statistics().taken, 300);
            return integrator;
        };
        const auto plain = run(Sweeps::plain);
        for (Sweeps kind : {Sweeps::fastest, Sweeps::portable_lanes}) {
            SCOPED_TRACE(testing::Message() << cells << " cells, sweeps " << static_cast<int>(kind));
            const auto lanes = run(kind);
            const auto& a = lanes->state();
            const auto& b = plain->state();
            ASSERT_EQ(a.size(), b.size());
            for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-12 * std::max(1.0, std::fabs(b[i]))) << i;
            EXPECT_NEAR(lanes->budget().decayed, plain->budget().decayed, 1e-12 * plain->budget().decayed);
            EXPECT_NEAR(lanes->budget().buried, plain->budget().buried, 1e-12 * plain->budget().buried);
        }
    }
}

// Backward Euler at a hundredth and a two-hundredth of its usual substep,
// extrapolated to second order (its error at a hundredth alone is about
// 1e-4 of the values here).
MemorySink fine_reference(const Model& m, const HkParameters& hk, int cells) {
    MemorySink fine, finer;
    const int substeps = substeps_for(m.chain, kBaseStep);
    must_simulate(m, hk, reference(cells, 1.0, 100 * substeps), fine);
    must_simulate(m, hk, reference(cells, 1.0, 200 * substeps), finer);
    auto extrapolate = [](double coarse, double fine) { return 2 * fine - coarse; };
    for (size_t r = 0; r < fine.rows.size(); ++r) {
        fine.rows[r].Cw = extrapolate(fine.rows[r].Cw, finer.rows[r].Cw);
        fine.rows[r].Cm = extrapolate(fine.rows[r].Cm, finer.rows[r].Cm);
    }
    for (size_t b = 0; b < fine.totals.size(); ++b)
        for (size_t i = 0; i < fine.totals[b].size(); ++i)
            fine.totals[b][i] = extrapolate(fine.totals[b][i], finer.totals[b][i]);
    return fine;
}

// Random valid cases against the fine reference: rows relative to each
// series' largest value, profiles relative to their peak.  The last starts
// clean everywhere, so the mixed layer and the deep cells fill from
// nothing.
TEST(TrBdf2, RandomCasesAgreeWithTheFineReference) {
    for (int c = 0; c < 9; ++c) {
        SCOPED_TRACE(c);
        test::RandomCase rc = test::random_case(20240611, c);
        if (c == 8) {
            rc.input.Cw0 = rc.input.Cm0 = 0;
            rc.layer.concentration.v = {0, 0, 0};
        }
        rc.hk.HKEndTime = 1.5;
        const int cells = 40;
        const Model m = must_build(rc.input, rc.layer, rc.hk, cells, rc.water, rc.air);
        const MemorySink fine = fine_reference(m, rc.hk, cells);
        MemorySink sink;
        must_simulate(m, rc.hk, adaptive(cells), sink);
        ASSERT_EQ(sink.rows.size(), fine.rows.size());
        ASSERT_EQ(sink.totals.size(), fine.totals.size());
        double Cw_scale = 0, Cm_scale = 0;
        for (const auto& row : fine.rows) {
            Cw_scale = std::max(Cw_scale, row.Cw);
            Cm_scale = std::max(Cm_scale, row.Cm);
        }
        for (size_t r = 0; r < sink.rows.size(); ++r) {
            EXPECT_NEAR(sink.rows[r].Cw, fine.rows[r].Cw, 1e-4 * Cw_scale) << sink.rows[r].t;
            EXPECT_NEAR(sink.rows[r].Cm, fine.rows[r].Cm, 1e-4 * Cm_scale) << sink.rows[r].t;
        }
        for (size_t b = 0; b < sink.totals.size(); ++b) {
            const double peak = *std::max_element(fine.totals[b].begin(), fine.totals[b].end());
            for (size_t i = 0; i < sink.totals[b].size(); ++i)
                EXPECT_NEAR(sink.totals[b][i], fine.totals[b][i], 1e-4 * peak) << b << " " << i;
        }
    }
}

}  // namespace
}  // namespace sdv
