// The solver against closed-form solutions and its own mass budget; the
// fixed-step reference against its discrete solutions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/model_setup.h"
#include "engine/simulation.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/solver_support.h"

namespace sdv {
namespace {

using namespace test;

SdxInput decaying_inputs() {
    SdxInput in = quiet_inputs();
    in.Cw0 = 1000;
    in.Kwd = 0.3;
    in.Kwp = 0.1;
    in.Kmd = 0.2;
    in.Kmp = 0.05;
    in.Ksd = 0.1;
    in.Ksp = 0.02;
    return in;
}

// Water flushed from Cw0 = 50 by an inflow of 100 (Q/V = 1 /yr), decaying a little.
SdxInput flushing_inputs() {
    SdxInput in = quiet_inputs();
    in.Q = 3e6;
    in.Cin = 100;
    in.Cw0 = 50;
    in.Kwd = 0.1;
    in.Kwp = 0.01;
    return in;
}

// Each compartment's decay rate from its dissolved and particulate rates.
struct DecayRates {
    double kw, km, ks;
};
DecayRates decay_rates(const SdxInput& in) {
    const double Fdw = 1 / (1 + in.Sw * in.Kdw);
    const double Fdpm = 1 / (in.Porm + (1 - in.Porm) * in.Pm * 1e6 * in.Kdm);
    const double Fds = 1 / (in.Pors + (1 - in.Pors) * in.Pp * 1e6 * (0.617 * in.Kow * in.Focs / 1e6));
    return {in.Kwd * Fdw + in.Kwp * (1 - Fdw), in.Kmd * in.Porm * Fdpm + in.Kmp * (1 - in.Porm * Fdpm),
            in.Ksd * in.Pors * Fds + in.Ksp * (1 - in.Pors * Fds)};
}

// The closed forms of the design, each over its whole transient, not only
// its steady state.
TEST(Solver, AnalyticCasesHoldToOnePartIn1e5) {
    struct Exact {
        double Cw, Cm;
    };
    struct Case {
        const char* what;
        SdxInput in;
        double end_time;
        std::function<Exact(const Model&, double)> exact;
    };
    std::vector<Case> cases;

    // Pure decay, each compartment at its own rate; the deep cells checked below.
    const SdxInput decaying = decaying_inputs();
    const DecayRates k = decay_rates(decaying);
    cases.push_back({"decay", decaying, 10.0, [&](const Model&, double t) {
                         return Exact{decaying.Cw0 * std::exp(-k.kw * t), decaying.Cm0 * std::exp(-k.km * t)};
                     }});

    // Flushing from Cw0 towards the inflow's steady state.
    const SdxInput flushing = flushing_inputs();
    cases.push_back({"flushing", flushing, 10.0, [&](const Model& m, double t) {
                         const double lambda = m.Q / m.V + m.kw;
                         const double steady = flushing.Cin * m.Q / (m.Q + m.kw * m.V);
                         const double e = std::exp(-lambda * t);
                         return Exact{steady * (1 - e) + flushing.Cw0 * e, flushing.Cm0};
                     }});

    // Water and mixed layer as a closed 2x2 system (Dm = 0, so nothing comes
    // back from the deep column): settling, resuspension, burial, decay and
    // volatilization, the fast water box (64 /yr) and the slow mixed layer.
    SdxInput two_box = test::example_inputs();
    two_box.Dm = 0;
    two_box.Vs = 1;
    two_box.Vr = 0.05;
    two_box.Vbu = 0.02;
    cases.push_back(
        {"two boxes", two_box, 10.0, [&](const Model& m, double t) {
             const double settle = two_box.Vs * m.Aw * m.Fpw;
             const double a11 = -(m.Q + m.kw * m.V + m.Kv * m.Aw * m.Fdw + settle) / m.V;
             const double a12 = m.Am * two_box.Vr / m.V;
             const double a21 = settle / m.Vm;
             const double a22 = -(m.Am * (two_box.Vr + two_box.Vbu) + m.km * m.Vm) / m.Vm;
             const double b1 = m.Q * two_box.Cin / m.V;
             const double det = a11 * a22 - a12 * a21;
             const double ss1 = -a22 * b1 / det, ss2 = a21 * b1 / det;
             // exp(A t) by Sylvester's formula on the two eigenvalues.
             const double half = (a11 + a22) / 2, root = std::sqrt(half * half - det);
             const double l1 = half + root, l2 = half - root;
             const double e1 = std::exp(l1 * t), e2 = std::exp(l2 * t);
             const double p = (l1 * e2 - l2 * e1) / (l1 - l2), q = (e1 - e2) / (l1 - l2);
             const double d1 = two_box.Cw0 - ss1, d2 = two_box.Cm0 - ss2;
             return Exact{ss1 + p * d1 + q * (a11 * d1 + a12 * d2), ss2 + p * d2 + q * (a21 * d1 + a22 * d2)};
         }});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HkParameters hk = hk_for(c.end_time, 10, 100);
        const Model m = must_build(c.in, test::example_layer(), hk, 20);
        ASSERT_EQ(m.kf, 0);  // no pore-water exchange with the water in any of them
        MemorySink sink;
        must_simulate(m, hk, adaptive(20), sink);
        ASSERT_EQ(sink.rows.size(), 101u);
        // Relative to the scale of each solution, its largest value: a value
        // decaying over several time constants carries the error of the
        // steps before.
        Exact scale{0, 0};
        for (const auto& row : sink.rows) {
            const Exact e = c.exact(m, row.t);
            scale = {std::max(scale.Cw, e.Cw), std::max(scale.Cm, e.Cm)};
        }
        for (const auto& row : sink.rows) {
            const Exact e = c.exact(m, row.t);
            EXPECT_NEAR(row.Cw, e.Cw, 1e-5 * scale.Cw) << row.t;
            EXPECT_NEAR(row.Cm, e.Cm, 1e-5 * scale.Cm) << row.t;
        }
        if (&c == &cases.front()) {
            for (size_t b = 0; b < sink.totals.size(); ++b)
                EXPECT_NEAR(sink.totals[b][7], 6.5e7 * std::exp(-k.ks * sink.profile_times[b]), 1e-5 * 6.5e7);
        }
    }
}

// The discrete steady state solves K u + b = 0, so it matches the closed
// forms to round-off once the transients have faded.
TEST(Solver, SteadyStatesMatchTheClosedFormsToRoundOff) {
    const SdxInput flushing = flushing_inputs();
    const HkParameters flushed = hk_for(40.0, 10, 4000);
    const Model f = must_build(flushing, uniform_layer(0.4, 0), flushed, 10);
    MemorySink flush_sink;
    must_simulate(f, flushed, adaptive(10), flush_sink);
    const double steady = flushing.Cin * f.Q / (f.Q + f.kw * f.V);
    EXPECT_NEAR(flush_sink.rows.back().Cw, steady, 1e-12 * steady);

    SdxInput in = test::example_inputs();
    in.Dm = 0;  // no pore-water exchange: kf = g0 = 0
    in.Vs = 1;
    in.Vr = 0.05;
    in.Vbu = 0.02;
    in.Cw0 = 0;  // start near the steady state's scale: 1e7 would need
    in.Cm0 = 0;  // ten more time constants to fade below 1e-10 of it
    const HkParameters hk = hk_for(60.0, 6000, 6000);
    const Model m = must_build(in, test::example_layer(), hk, 20);
    ASSERT_EQ(m.kf, 0);
    MemorySink sink;
    must_simulate(m, hk, adaptive(20), sink);
    const double settle = in.Vs * m.Aw * m.Fpw;
    const double a11 = m.Q + m.kw * m.V + m.Kv * m.Aw * m.Fdw + settle;
    const double a12 = m.Am * in.Vr;
    const double a22 = m.Am * (in.Vr + in.Vbu) + m.km * m.Vm;
    const double Cw = m.Q * in.Cin / (a11 - a12 * settle / a22);
    const double Cm = settle * Cw / a22;
    // The slowest time constant Vm/a22 is about 1.4 yr; 60 yr is over 40 of them.
    ASSERT_LT(30 * m.Vm / a22, 60.0);
    EXPECT_NEAR(sink.rows.back().Cw, Cw, 1e-10 * Cw);
    EXPECT_NEAR(sink.rows.back().Cm, Cm, 1e-10 * Cm);
}

// A step of C0 on (0, Lc] spreads by diffusion; near z = Lc it follows
// C0/2 erfc((z - Lc) / (2 sqrt(Da t))) while sqrt(Da t) << Lc.
void check_diffusing_step(double Kds, double end_time) {
    SdxInput in = quiet_inputs();
    in.Dm = 7.7e-6;
    in.Kow = 0;
    in.Kds = Kds;
    in.Kdm = Kds;
    in.L = 1.1;  // Lc = 1 m below Zm = 10 cm
    const double C0 = 1e6;
    const int cells = 1000;
    const HkParameters hk = hk_for(end_time, 1000000, 1000000);
    const Model m = must_build(in, uniform_layer(1.0, C0), hk, cells);
    MemorySink sink;
    must_simulate(m, hk, adaptive(cells), sink);

    const double phi = in.Pors;
    const double D_pore = in.Dm * 3153.6 / (1 - std::log(phi * phi));
    // With Kow = 0 the deep Kd is the entered Kds.
    const double Fd = 1 / (phi + (1 - phi) * in.Pp * 1e6 * Kds);
    const double Da = phi * D_pore * Fd;
    const double spread = std::sqrt(Da * end_time);
    ASSERT_GT(spread, 20 * m.dz);   // resolved by the grid
    ASSERT_LT(spread, 0.1 * m.Lc);  // far from the top and the bottom
    const auto& C = sink.totals.back();
    double worst = 0;
    for (int i = 0; i < cells; ++i) {
        const double z = (i + 0.5) * m.dz;
        if (std::fabs(z - m.Lc) > 6 * spread) continue;
        const double exact = C0 / 2 * std::erfc((z - m.Lc) / (2 * spread));
        worst = std::max(worst, std::fabs(C[i] - exact));
    }
    EXPECT_LT(worst, 0.01 * C0);
}

TEST(Solver, DiffusionFromAContaminatedLayerFollowsErfc) {
    check_diffusing_step(0.0, 0.25);   // Fd = 1/phi: Da is the pore-water diffusivity
    check_diffusing_step(1e-6, 0.88);  // sorption slows it by phi Fd
}

TEST(Solver, PureBurialMovesTheCentreOfMassByVbuT) {
    SdxInput in = quiet_inputs();
    in.Vbu = 0.01;
    in.Cm0 = 0;
    in.L = 0.5;  // Lc = 0.4 m, domain 0.8 m
    LayerData layer;
    layer.concentration = {{0.1, 0.3}, {0, 4e6}};
    const int cells = 400;
    auto centre = [&](const std::vector<double>& C, double dz) {
        double mass = 0, moment = 0;
        for (size_t i = 0; i < C.size(); ++i) {
            mass += C[i];
            moment += C[i] * (i + 0.5) * dz;
        }
        return moment / mass;
    };

    const HkParameters short_run = hk_for(10.0, 1000, 1000);
    const Model m = must_build(in, layer, short_run, cells);
    MemorySink sink;
    must_simulate(m, short_run, adaptive(cells), sink);
    ASSERT_EQ(sink.totals.size(), 2u);
    const double moved = centre(sink.totals[1], m.dz) - centre(sink.totals[0], m.dz);
    EXPECT_NEAR(moved, in.Vbu * 10.0, 1e-9);

    // Long enough for most of it to leave through the bottom.
    const HkParameters long_run = hk_for(100.0, 10000, 10000);
    MemorySink long_sink;
    const auto s = must_simulate(m, long_run, adaptive(cells), long_sink);
    ASSERT_LT(s.final_mass, 0.5 * s.initial_mass);
    EXPECT_NEAR(s.budget.buried, s.initial_mass - s.final_mass, 1e-12 * s.initial_mass);
    EXPECT_EQ(s.budget.decayed, 0);
    EXPECT_EQ(s.budget.outflow, 0);
}

// Random valid cases (variable blocks, enhanced mixing, loads, stiff water
// boxes), and long runs of the stiff cases: the budget closes to round-off.
// Backward Euler keeps every concentration non-negative; the second-order
// integrator may undershoot, but not beyond its absolute tolerance.
TEST(Solver, MassBudgetClosesAndConcentrationsStayNonNegative) {
    struct Run {
        test::RandomCase rc;
        int cells;
        RunSettings settings;
    };
    std::vector<Run> runs;
    for (int c = 0; c < 12; ++c) {
        runs.push_back({test::random_case(20240611, c), 100, adaptive(100)});
        if (c % 4 == 0) runs.push_back({test::random_case(20240611, c), 100, reference(100)});
    }
    // 1000 years of the stiff cases: the mixed layer setting the rate at
    // 2000 cells (Kdm = 0), and a water box flushed in minutes.
    test::RandomCase mixed{test::example_inputs(), test::example_layer(), hk_for(1000.0, 1000, 10000), {}, {}};
    mixed.input.Kdm = 0;
    runs.push_back({mixed, 2000, adaptive(2000)});
    test::RandomCase flushed = mixed;
    flushed.input.Kdm = test::example_inputs().Kdm;
    flushed.input.CalcValue1 = 3e6 * 1e5;
    runs.push_back({flushed, 500, adaptive(500)});

    for (size_t r = 0; r < runs.size(); ++r) {
        const Run& run = runs[r];
        SCOPED_TRACE(testing::Message() << "run " << r
                                        << (run.settings.integrator == Integrator::theta ? " reference" : ""));
        const Model m = must_build(run.rc.input, run.rc.layer, run.rc.hk, run.cells, run.rc.water, run.rc.air);
        MemorySink sink;
        const auto s = must_simulate(m, run.rc.hk, run.settings, sink);
        EXPECT_LT(s.closure_error, 1e-12);
        EXPECT_GT(s.initial_mass + s.budget.inputs, 0);
        double floor = 0;
        if (run.settings.integrator == Integrator::tr_bdf2) {
            double peak = 0;
            for (const auto& cells : sink.totals) peak = std::max(peak, *std::max_element(cells.begin(), cells.end()));
            floor = -kRelativeTolerance * kAbsoluteToleranceShare * peak;
        }
        for (const auto& row : sink.rows) {
            EXPECT_GE(row.Cw, 0);
            EXPECT_GE(row.Cm, 0);
        }
        for (const auto& cells : sink.totals) EXPECT_GE(*std::min_element(cells.begin(), cells.end()), floor);
    }
}

// The fixed-step reference.

TEST(Reference, PureDecayFollowsTheDiscreteSolution) {
    const SdxInput in = decaying_inputs();
    const HkParameters hk = hk_for(2.0);
    const int cells = 20;
    const Model m = must_build(in, uniform_layer(0.4, 6.5e7), hk, cells);
    const DecayRates k = decay_rates(in);
    for (double theta : {1.0, 0.5}) {
        SCOPED_TRACE(theta);
        MemorySink sink;
        const auto s = must_simulate(m, hk, reference(cells, theta, 1), sink);
        ASSERT_EQ(sink.rows.size(), 201u);
        const double h = s.h;
        auto factor = [&](double rate, long n) {
            return theta == 1.0 ? std::pow(1 + rate * h, -n) : std::pow((1 - rate * h / 2) / (1 + rate * h / 2), n);
        };
        for (long n = 0; n <= 200; n += 20) {
            EXPECT_NEAR(sink.rows[n].Cw / in.Cw0, factor(k.kw, n), 1e-12);
            EXPECT_NEAR(sink.rows[n].Cm / in.Cm0, factor(k.km, n), 1e-12);
            EXPECT_NEAR(sink.totals[n][7] / 6.5e7, factor(k.ks, n), 1e-12);
        }
    }
}

TEST(Reference, PureDecayConvergesAtTheMethodsOrder) {
    const SdxInput in = decaying_inputs();
    const HkParameters hk = hk_for(2.0, 200, 200);
    const int cells = 5;
    const Model m = must_build(in, uniform_layer(0.4, 6.5e7), hk, cells);
    for (auto [theta, order] : {std::pair{1.0, 2.0}, std::pair{0.5, 4.0}}) {
        SCOPED_TRACE(theta);
        std::vector<double> errors;
        for (int substeps : {1, 2, 4}) {
            MemorySink sink;
            must_simulate(m, hk, reference(cells, theta, substeps), sink);
            errors.push_back(std::fabs(sink.rows.back().Cw / in.Cw0 - std::exp(-m.kw * 2.0)));
            ASSERT_GT(errors.back(), 1e-11);  // well above round-off, so the ratios mean something
        }
        EXPECT_NEAR(errors[0] / errors[1], order, 0.1 * order);
        EXPECT_NEAR(errors[1] / errors[2], order, 0.1 * order);
    }
}

// A rising water-flux series enters each substep at the method's times:
// backward Euler takes the load at the substep's end, Crank-Nicolson the
// mean of both ends.
TEST(Reference, AVaryingLoadEntersAtTheMethodsTimes) {
    SdxInput in = quiet_inputs();
    in.Q = 3e6;
    in.Cw0 = 0;
    const std::vector<FluxSeries> water{FluxSeries({0, 1}, {0, 500})};  // g/yr, then held
    const HkParameters hk = hk_for(1.5);
    const Model m = must_build(in, uniform_layer(0.4, 0), hk, 5, water);
    const double V = in.Aw * in.Zw, lambda = in.Q / V;
    auto load = [](double t) { return 1e6 * 500 * std::min(t, 1.0); };  // ug/yr
    for (double theta : {1.0, 0.5}) {
        SCOPED_TRACE(theta);
        MemorySink sink;
        const auto s = must_simulate(m, hk, reference(5, theta, 2), sink);
        const double h = s.h;
        double C = 0;
        for (long n = 1; n <= 300; ++n) {
            const double b0 = load((n - 1) * h) / V, b1 = load(n * h) / V;
            C = (C * (1 - (1 - theta) * h * lambda) + h * (theta * b1 + (1 - theta) * b0)) / (1 + theta * h * lambda);
            if (n % 2 == 0) {
                EXPECT_NEAR(sink.rows[static_cast<size_t>(n / 2)].Cw, C, 1e-12 * C) << n;
            }
        }
    }
}

TEST(Reference, SubstepsFollowTheFastestBox) {
    const SdxInput in = test::example_inputs();
    const Model m = must_build(in, test::example_layer(), test::example_hk(), kCells);
    const double lambda = std::max(-m.chain.diag[kWater] / m.V, -m.chain.diag[kMixed] / m.Vm);
    EXPECT_NEAR(lambda, 64.4, 0.5);  // volatilization dominates
    EXPECT_EQ(substeps_for(m.chain, kBaseStep), static_cast<int>(std::ceil(lambda * kBaseStep / 0.05)));

    SdxInput stiff = in;
    stiff.CalcValue1 = 3e6 * 1e5;  // residence time of five minutes
    const Model s = must_build(stiff, test::example_layer(), test::example_hk(), kCells);
    EXPECT_EQ(substeps_for(s.chain, kBaseStep), kMaxSubsteps);
    EXPECT_EQ(total_steps(10.0, kBaseStep), 1000);
    EXPECT_EQ(total_steps(0.001, kBaseStep), 1);
}

// The lane sweeps reorganize the Thomas algorithm; they must give its numbers.
TEST(Reference, LaneSweepsAgreeWithThePlainSweeps) {
    SdxInput in = test::example_inputs();
    in.Dm = 2e-5;  // strong coupling between the cells
    LayerData layer;
    layer.concentration = {{0.05, 0.2, 0.4}, {1e6, 8e7, 2e7}};
    layer.porosity = DepthProfile{{0.1, 0.4}, {0.3, 0.8}};
    HkParameters hk = test::example_hk();
    hk.HKEnhancedDiff = 1e-6;
    hk.HKEnhancedMixDepth = 15;
    for (int cells : {1, 3, 14, 47, 500}) {  // fewer unknowns than lanes, ragged chunks, the default
        const Model m = must_build(in, layer, hk, cells);
        ChainIntegrator plain(m.chain, m.initial, 0.001, 1.0, Sweeps::plain);
        ASSERT_FALSE(plain.uses_lane_sweeps());
        for (int step = 0; step < 300; ++step) {
            const double source = m.load_at(step * 0.001);
            plain.advance(source, source);
        }
        for (Sweeps kind : {Sweeps::fastest, Sweeps::portable_lanes}) {
            SCOPED_TRACE(testing::Message() << cells << " cells, sweeps " << static_cast<int>(kind));
            ChainIntegrator lanes(m.chain, m.initial, 0.001, 1.0, kind);
            ASSERT_TRUE(lanes.uses_lane_sweeps());
            for (int step = 0; step < 300; ++step) {
                const double source = m.load_at(step * 0.001);
                lanes.advance(source, source);
            }
            const auto& a = lanes.state();
            const auto& b = plain.state();
            ASSERT_EQ(a.size(), b.size());
            for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-12 * std::max(1.0, std::fabs(b[i]))) << i;
            EXPECT_NEAR(lanes.budget().decayed, plain.budget().decayed, 1e-12 * plain.budget().decayed);
            EXPECT_NEAR(lanes.budget().buried, plain.budget().buried, 1e-12 * plain.budget().buried);
        }
    }
}

}  // namespace
}  // namespace sdv
