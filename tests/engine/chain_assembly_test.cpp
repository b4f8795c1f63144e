// The chain the solver advances against the model equations written out
// afresh: every coefficient from the inputs, each deep face from its two
// cells, a dense backward-Euler step solved by elimination.  A small grid
// with a porosity jump, two cells in the enhanced-mixing zone and every
// process switched on makes each face and boundary term count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/chain_integrator.h"
#include "engine/model_setup.h"
#include "tests/engine/engine_fixture.h"

namespace sdv {
namespace {

using Matrix = std::vector<std::vector<double>>;

// The first point at or below z, else the last point.
double step_lookup(const DepthProfile& p, double z) {
    for (size_t k = 0; k < p.size(); ++k)
        if (p.z[k] >= z) return p.v[k];
    return p.v.back();
}

// u <- (I - h A)^-1 (u + h b) by Gaussian elimination.
void dense_backward_euler(const Matrix& A, const std::vector<double>& b, double h, std::vector<double>& u) {
    const size_t n = u.size();
    Matrix m(n, std::vector<double>(n + 1));
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) m[i][j] = (i == j ? 1.0 : 0.0) - h * A[i][j];
        m[i][n] = u[i] + h * b[i];
    }
    for (size_t c = 0; c < n; ++c)
        for (size_t r = c + 1; r < n; ++r) {
            const double f = m[r][c] / m[c][c];
            for (size_t j = c; j <= n; ++j) m[r][j] -= f * m[c][j];
        }
    for (size_t i = n; i-- > 0;) {
        double s = m[i][n];
        for (size_t j = i + 1; j < n; ++j) s -= m[i][j] * u[j];
        u[i] = s / m[i][i];
    }
}

TEST(ChainAssembly, FollowsTheModelEquationsTermByTerm) {
    SdxInput in = test::example_inputs();
    in.Q = 1e6;
    in.Cload = 0.5;
    in.Dm = 2e-5;
    in.Vs = 50;
    in.Vbu = 0.01;
    in.Vr = 0.003;
    LayerData layer;
    layer.concentration = {{0.05, 0.2, 0.4}, {1e6, 8e7, 2e7}};
    layer.porosity = DepthProfile{{0.1, 0.4}, {0.3, 0.8}};
    layer.sg = DepthProfile{{0.25, 0.5}, {2.2, 2.7}};
    layer.foc = DepthProfile{{0.15, 0.5}, {0.01, 0.04}};
    HkParameters hk = test::example_hk();
    hk.HKEnhancedDiff = 3e-6;
    hk.HKEnhancedMixDepth = 30;  // the first two cell centres, 0.067 and 0.2 m
    const int cells = 6;         // domain 0.8 m
    auto built = build_model(in, layer, hk, {}, {}, cells);
    ASSERT_TRUE(built) << built.reason();
    const Model& model = *built;

    // Water column and mixed layer (m, yr, ug).
    const double V = in.Aw * in.Zw, Zm = in.Zm / 100, Vm = in.Am * Zm;
    const double Fdw = 1 / (1 + in.Sw * in.Kdw), Fpw = 1 - Fdw;
    const double kw = in.Kwd * Fdw + in.Kwp * Fpw;
    const double Kg = std::pow(18 / in.Mw, 0.25) * 61320 * in.Uw;
    const double KL =
        std::pow(32 / in.Mw, 0.25) * 365 * (0.728 * std::sqrt(in.Uw) - 0.317 * in.Uw + 0.0372 * in.Uw * in.Uw);
    const double Hd = in.H / 0.0233871;
    const double Kv = KL * Kg * Hd / (Kg * Hd + KL);
    const double pm = in.Porm;
    const double Fdpm = 1 / (pm + (1 - pm) * in.Pm * 1e6 * in.Kdm);
    const double km = in.Kmd * pm * Fdpm + in.Kmp * (1 - pm * Fdpm);
    const double kf = pm * (in.Dm * 3153.6 / (1 - std::log(pm * pm))) / (Zm / 2);

    // Deep cells.
    const double dz = 0.8 / cells, E = hk.HKEnhancedDiff * 3153.6, mix_depth = 0.30;
    std::vector<double> Fd(cells), D(cells), k(cells);
    std::vector<bool> zone(cells);
    for (int i = 0; i < cells; ++i) {
        const double z = (i + 0.5) * dz;
        const double phi = step_lookup(*layer.porosity, z), sg = step_lookup(*layer.sg, z);
        const double Kd = 0.617 * in.Kow * step_lookup(*layer.foc, z) / 1e6;
        Fd[i] = 1 / (phi + (1 - phi) * sg * 1e6 * Kd);
        D[i] = phi * in.Dm * 3153.6 / (1 - std::log(phi * phi));
        k[i] = in.Ksd * phi * Fd[i] + in.Ksp * (1 - phi * Fd[i]);
        zone[i] = z < mix_depth;
    }
    ASSERT_TRUE(zone[0] && zone[1] && !zone[2]);

    // du/dt = A u + b, rows in concentration per year.
    const size_t n = cells + 2;
    Matrix A(n, std::vector<double>(n, 0.0));
    const double settling = in.Vs * in.Aw * Fpw;
    A[0][0] = -(in.Q + kw * V + Kv * in.Aw * Fdw + settling + in.Am * kf * Fdw) / V;
    A[0][1] = in.Am * (in.Vr + kf * Fdpm) / V;
    // J0 = Vbu Cm + g0 (Fdpm Cm - Fd1 C1) + e0 (Cm - C1) into the first cell.
    const double g0 = D[0] / (dz / 2), e0 = E / (dz / 2);
    A[1][0] = (settling + in.Am * kf * Fdw) / Vm;
    A[1][1] = -(in.Am * (in.Vr + kf * Fdpm) + in.Am * (in.Vbu + g0 * Fdpm + e0) + km * Vm) / Vm;
    A[1][2] = in.Am * (g0 * Fd[0] + e0) / Vm;
    A[2][1] = (in.Vbu + g0 * Fdpm + e0) / dz;
    A[2][2] = -(g0 * Fd[0] + e0) / dz;
    for (int i = 0; i < cells; ++i) {
        const size_t r = static_cast<size_t>(i) + 2;
        A[r][r] -= k[i];
        if (i + 1 == cells) {
            A[r][r] -= in.Vbu / dz;  // burial out of the bottom, no diffusion
            continue;
        }
        const double g = 2 * D[i] * D[i + 1] / (dz * (D[i] + D[i + 1]));
        const double e = zone[i] && zone[i + 1] ? E / dz : 0;
        const double down = g * Fd[i] + e + in.Vbu, up = g * Fd[i + 1] + e;
        A[r][r] -= down / dz;
        A[r][r + 1] += up / dz;
        A[r + 1][r] += down / dz;
        A[r + 1][r + 1] -= up / dz;
    }
    std::vector<double> b(n, 0.0);
    b[0] = (in.Q * in.Cin + 1e9 * in.Cload) / V;

    const double h = 0.002;
    std::vector<double> expected = model.initial;
    ChainIntegrator integrator(model.chain, model.initial, h, 1.0);
    const double source = model.load_at(0);
    for (int step = 0; step < 100; ++step) {
        dense_backward_euler(A, b, h, expected);
        integrator.advance(source, source);
    }
    const auto& u = integrator.state();
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(expected[i], 0);
        EXPECT_NEAR(u[i], expected[i], 1e-10 * expected[i]);
    }
}

}  // namespace
}  // namespace sdv
