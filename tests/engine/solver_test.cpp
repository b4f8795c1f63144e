// The solver against closed-form solutions and its own mass budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/model_setup.h"
#include "engine/simulation.h"
#include "tests/engine/engine_fixture.h"

namespace sdv {
namespace {

using test::MemorySink;
using test::quiet_inputs;

HkParameters hk_for(double end_time, long long row_every = 1, long long profile_every = 1) {
    HkParameters hk;
    hk.HKEndTime = end_time;
    hk.HKTimeSteps = row_every;
    hk.HKPrintFreq = profile_every;
    hk.HKPrintLayers = 10;
    return hk;
}

LayerData uniform_layer(double depth, double value) {
    LayerData layer;
    layer.concentration = {{depth}, {value}};
    return layer;
}

Model must_build(const SdxInput& in, const LayerData& layer, const HkParameters& hk, int cells,
                 const std::vector<FluxSeries>& water = {}, const std::vector<FluxSeries>& air = {}) {
    auto m = build_model(in, layer, hk, water, air, cells);
    EXPECT_TRUE(m) << m.reason();
    return m ? std::move(*m) : Model{};
}

SimulationSummary must_simulate(const Model& m, const HkParameters& hk, const RunSettings& settings, MemorySink& sink) {
    auto s = simulate(m, hk, settings, sink);
    EXPECT_TRUE(s) << s.reason();
    return s ? *s : SimulationSummary{};
}

RunSettings settings_with(int cells, double theta = 1.0, int substeps = 0) {
    RunSettings s;
    s.cells = cells;
    s.theta = theta;
    s.substeps = substeps;
    return s;
}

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

TEST(Solver, PureDecayFollowsTheDiscreteSolution) {
    const SdxInput in = decaying_inputs();
    const HkParameters hk = hk_for(2.0);
    const int cells = 20;
    const Model m = must_build(in, uniform_layer(0.4, 6.5e7), hk, cells);
    // Each compartment's rate from its dissolved and particulate decay.
    const double Fdw = 1 / (1 + in.Sw * in.Kdw);
    const double kw = in.Kwd * Fdw + in.Kwp * (1 - Fdw);
    const double Fdpm = 1 / (in.Porm + (1 - in.Porm) * in.Pm * 1e6 * in.Kdm);
    const double km = in.Kmd * in.Porm * Fdpm + in.Kmp * (1 - in.Porm * Fdpm);
    const double Fds = 1 / (in.Pors + (1 - in.Pors) * in.Pp * 1e6 * (0.617 * in.Kow * in.Focs / 1e6));
    const double ks = in.Ksd * in.Pors * Fds + in.Ksp * (1 - in.Pors * Fds);
    for (double theta : {1.0, 0.5}) {
        SCOPED_TRACE(theta);
        MemorySink sink;
        const auto s = must_simulate(m, hk, settings_with(cells, theta, 1), sink);
        ASSERT_EQ(sink.rows.size(), 201u);
        const double h = s.h;
        auto factor = [&](double k, long n) {
            return theta == 1.0 ? std::pow(1 + k * h, -n) : std::pow((1 - k * h / 2) / (1 + k * h / 2), n);
        };
        for (long n = 0; n <= 200; n += 20) {
            EXPECT_NEAR(sink.rows[n].Cw / in.Cw0, factor(kw, n), 1e-12);
            EXPECT_NEAR(sink.rows[n].Cm / in.Cm0, factor(km, n), 1e-12);
            EXPECT_NEAR(sink.totals[n][7] / 6.5e7, factor(ks, n), 1e-12);
        }
    }
}

TEST(Solver, PureDecayConvergesAtTheMethodsOrder) {
    const SdxInput in = decaying_inputs();
    const HkParameters hk = hk_for(2.0, 200, 200);
    const int cells = 5;
    const Model m = must_build(in, uniform_layer(0.4, 6.5e7), hk, cells);
    for (auto [theta, order] : {std::pair{1.0, 2.0}, std::pair{0.5, 4.0}}) {
        SCOPED_TRACE(theta);
        std::vector<double> errors;
        for (int substeps : {1, 2, 4}) {
            MemorySink sink;
            must_simulate(m, hk, settings_with(cells, theta, substeps), sink);
            errors.push_back(std::fabs(sink.rows.back().Cw / in.Cw0 - std::exp(-m.kw * 2.0)));
            ASSERT_GT(errors.back(), 1e-11);  // well above round-off, so the ratios mean something
        }
        EXPECT_NEAR(errors[0] / errors[1], order, 0.1 * order);
        EXPECT_NEAR(errors[1] / errors[2], order, 0.1 * order);
    }
}

TEST(Solver, FlushingApproachesTheAnalyticSteadyState) {
    SdxInput in = quiet_inputs();
    in.Q = 3e6;  // Q/V = 1 /yr
    in.Cin = 100;
    in.Cw0 = 50;
    in.Kwd = 0.1;
    in.Kwp = 0.01;
    const HkParameters hk = hk_for(40.0, 10, 4000);
    const Model m = must_build(in, uniform_layer(0.4, 0), hk, 10);
    MemorySink sink;
    must_simulate(m, hk, settings_with(10), sink);

    const double lambda = m.Q / m.V + m.kw;
    const double steady = in.Cin * m.Q / (m.Q + m.kw * m.V);
    for (const auto& row : sink.rows) {
        const double e = std::exp(-lambda * row.t);
        // Backward Euler lags the exponential by O(lambda^2 h t).
        EXPECT_NEAR(row.Cw, steady * (1 - e) + in.Cw0 * e, 3e-3 * in.Cin) << row.t;
    }
    EXPECT_NEAR(sink.rows.back().Cw, steady, 1e-12 * steady);
}

// A rising water-flux series enters each substep at the method's times:
// backward Euler takes the load at the substep's end, Crank-Nicolson the
// mean of both ends.
TEST(Solver, AVaryingLoadEntersAtTheMethodsTimes) {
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
        const auto s = must_simulate(m, hk, settings_with(5, theta, 2), sink);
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

TEST(Solver, TwoBoxSteadyStateMatchesTheClosedForm) {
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
    must_simulate(m, hk, settings_with(20), sink);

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
    must_simulate(m, hk, settings_with(cells), sink);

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
    must_simulate(m, short_run, settings_with(cells), sink);
    ASSERT_EQ(sink.totals.size(), 2u);
    const double moved = centre(sink.totals[1], m.dz) - centre(sink.totals[0], m.dz);
    EXPECT_NEAR(moved, in.Vbu * 10.0, 1e-9);

    // Long enough for most of it to leave through the bottom.
    const HkParameters long_run = hk_for(100.0, 10000, 10000);
    MemorySink long_sink;
    const auto s = must_simulate(m, long_run, settings_with(cells), long_sink);
    ASSERT_LT(s.final_mass, 0.5 * s.initial_mass);
    EXPECT_NEAR(s.budget.buried, s.initial_mass - s.final_mass, 1e-10 * s.initial_mass);
    EXPECT_EQ(s.budget.decayed, 0);
    EXPECT_EQ(s.budget.outflow, 0);
}

// Random valid cases, including variable blocks, enhanced mixing, loads and
// stiff water boxes.
TEST(Solver, MassBudgetClosesAndConcentrationsStayNonNegative) {
    std::mt19937 rng(20240611);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto log_uniform = [&](double lo, double hi) { return std::exp(uniform(std::log(lo), std::log(hi))); };
    for (int c = 0; c < 12; ++c) {
        SCOPED_TRACE(c);
        SdxInput in = test::example_inputs();
        in.Aw = log_uniform(1e4, 1e7);
        in.Zw = uniform(0.5, 20);
        in.Q = in.Aw * in.Zw / log_uniform(0.01, 10);
        in.Cin = uniform(0, 1000);
        in.Cload = c % 3 == 0 ? uniform(0, 1) : 0;
        in.Cw0 = uniform(0, 1000);
        in.Zm = uniform(1, 20);
        in.L = in.Zm / 100 + uniform(0.2, 2);
        in.Am = in.Aw * uniform(0.5, 1);
        in.Cm0 = uniform(0, 1e8);
        in.Sw = uniform(0, 100);
        in.Vs = uniform(0, 300);
        in.Porm = uniform(0.2, 0.9);
        in.Pm = uniform(2, 3);
        in.Vbu = uniform(0, 0.01);
        in.Vr = uniform(0, 0.01);
        in.Kwd = uniform(0, 0.5);
        in.Kwp = uniform(0, 0.5);
        in.Kmd = uniform(0, 0.5);
        in.Kmp = uniform(0, 0.5);
        in.Ksd = uniform(0, 0.5);
        in.Ksp = uniform(0, 0.5);
        in.Dm = uniform(0, 1e-5);
        in.Uw = uniform(0, 10);
        in.H = c % 4 == 0 ? 0 : log_uniform(1e-6, 1e-2);
        in.Mw = uniform(50, 500);
        in.Kow = c % 2 ? log_uniform(10, 1e6) : 0;
        in.Kdw = log_uniform(1e-7, 1e-3);
        in.Kdm = log_uniform(1e-7, 1e-3);
        in.Kds = log_uniform(1e-7, 1e-3);

        const double thickness = in.L - in.Zm / 100;
        LayerData layer;
        layer.concentration = {{0.2 * thickness, 0.5 * thickness, thickness},
                               {uniform(0, 1e8), uniform(0, 1e8), uniform(0, 1e8)}};
        layer.porosity = DepthProfile{{0.3 * thickness, thickness}, {uniform(0.2, 0.8), uniform(0.2, 0.8)}};
        layer.sg = DepthProfile{{0.6 * thickness}, {uniform(2, 3)}};
        layer.foc = DepthProfile{{0.4 * thickness, 0.8 * thickness}, {uniform(0.001, 0.1), uniform(0.001, 0.1)}};

        HkParameters hk = hk_for(3.0, 10, 100);
        hk.HKEnhancedDiff = uniform(0, 1e-5);
        hk.HKEnhancedMixDepth = static_cast<long long>(uniform(0, 30));
        std::vector<FluxSeries> water, air;
        if (c % 2 == 0) water.push_back(FluxSeries({0, 1, 2.5}, {uniform(0, 10), uniform(0, 10), uniform(0, 10)}));
        if (c % 3 == 1) air.push_back(FluxSeries({0.5, 2}, {uniform(0, 1e-6), uniform(0, 1e-6)}));

        const Model m = must_build(in, layer, hk, 100, water, air);
        MemorySink sink;
        const auto s = must_simulate(m, hk, settings_with(100), sink);
        EXPECT_LT(s.closure_error, 1e-10);
        EXPECT_GT(s.initial_mass + s.budget.inputs, 0);
        for (const auto& row : sink.rows) {
            EXPECT_GE(row.Cw, 0);
            EXPECT_GE(row.Cm, 0);
        }
        for (const auto& cells : sink.totals) EXPECT_GE(*std::min_element(cells.begin(), cells.end()), 0);
    }
}

TEST(Solver, SubstepsFollowTheFastestBox) {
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

}  // namespace
}  // namespace sdv

namespace sdv {
namespace {

// The lane sweeps reorganize the Thomas algorithm; they must give its numbers.
TEST(ChainIntegrator, LaneSweepsAgreeWithThePlainSweeps) {
    using Sweeps = ChainIntegrator::Sweeps;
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
