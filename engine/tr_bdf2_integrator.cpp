#include "engine/tr_bdf2_integrator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/input_text.h"

namespace sdv {

namespace {

constexpr double kSqrt2 = 1.41421356237309504880;
constexpr double kGamma = 2.0 - kSqrt2;       // the trapezoidal stage ends at t + gamma h
constexpr double kD = kGamma / 2.0;           // both stages solve with S - kD h K
constexpr double kW = kSqrt2 / 4.0;           // weights of the method: kW, kW, kD
constexpr double kC1 = (kSqrt2 + 1.0) / 2.0;  // BDF2: S u3 - kD h F3 = S (kC1 u2 - kC0 u)
constexpr double kC0 = (kSqrt2 - 1.0) / 2.0;
constexpr double kE1 = (kSqrt2 - 1.0) / 3.0;  // the method minus the embedded
constexpr double kE2 = -1.0 / 3.0;            // third-order weights, on
constexpr double kE3 = (2.0 - kSqrt2) / 3.0;  // the three stage slopes

// Step-size control: the new step is h * kSafety * err^(-1/3), within
// these bounds.  A step whose error lies between kHoldError and 1 keeps its
// size, so that its factorization is used again.
constexpr double kSafety = 0.9;
constexpr double kMaxGrowth = 5.0;
constexpr double kMaxShrink = 0.2;
constexpr double kHoldError = 0.3;
// Step sizes this close (relative) are the same step: the rounding of the
// time does not cost a factorization.
constexpr double kSameStep = 1.0e-9;
constexpr size_t kFactorsKept = 4;
// A step this small relative to the time cannot move it any more.
constexpr double kMinStepRelative = 1.0e-14;

}  // namespace

struct TrBdf2Integrator::Factor {
    double h = 0;
    long long used = 0;
    std::optional<LaneSweeps> lanes;
    // Without the lanes: the factors in the layout's slots.
    std::vector<double> scale, scaled_storage, alpha, gamma;

    const double* scale_slots() const { return lanes ? lanes->scale() : scale.data(); }
    const double* storage_slots() const { return lanes ? lanes->scaled_storage() : scaled_storage.data(); }
};

TrBdf2Integrator::TrBdf2Integrator(const Chain& chain, const std::vector<double>& initial, double longest_step,
                                   const Settings& settings)
    : m_chain(chain), m_settings(settings), m_h_want(std::numeric_limits<double>::infinity()) {
    const size_t n = chain.size();
    // The running products of the lane sweeps grow with the step size, so the
    // lanes are used only if they can take the longest step of the run.
    size_t lanes = 1;
    if (settings.sweeps != Sweeps::plain &&
        LaneSweeps::make(factor_chain(chain, kD * longest_step), chain.decay, LaneSweeps::Width::portable))
        lanes = LaneSweeps::kLanes;
    m_layout = ChainLayout::make(n, lanes);
    m_mixed_slot = m_layout.slot(1);
    m_last_slot = m_layout.slot(n - 1);

    std::vector<double> down(n, 0.0), up(n, 0.0), sink(n), deep(n, 1.0);
    for (size_t i = 0; i + 1 < n; ++i) {
        down[i] = chain.lower[i + 1];
        up[i] = chain.upper[i];
    }
    for (size_t i = 0; i < n; ++i) sink[i] = chain.sink(i);
    deep[0] = deep[1] = 0.0;
    m_storage = m_layout.to_slots(chain.storage);
    m_down = m_layout.to_slots(down);
    m_up = m_layout.to_slots(up);
    m_sink = m_layout.to_slots(sink);
    m_decay = m_layout.to_slots(chain.decay);
    m_deep = m_layout.to_slots(deep);

    const size_t slots = m_layout.slots();
    m_u = m_layout.to_slots(initial);
    for (auto* v : {&m_face, &m_u2, &m_u3, &m_f1, &m_f2, &m_f3, &m_r, &m_err, &m_atol}) v->assign(slots, 0.0);
    divergence(m_u.data(), m_f1.data());
    for (size_t j = 0; j < slots; ++j) m_decay1 += m_decay[j] * m_u[j];
    m_peak[0] = std::fabs(m_u[0]);
    m_peak[1] = std::fabs(m_u[m_mixed_slot]);
    for (size_t j = 0; j < slots; ++j) m_peak[2] = std::max(m_peak[2], m_deep[j] * std::fabs(m_u[j]));
}

TrBdf2Integrator::~TrBdf2Integrator() = default;

const std::vector<double>& TrBdf2Integrator::state() const {
    if (!m_chain_state_current) {
        m_layout.to_chain(m_u.data(), m_chain_state);
        m_chain_state_current = true;
    }
    return m_chain_state;
}

TrBdf2Integrator::Factor& TrBdf2Integrator::factor_for(double h) {
    ++m_uses;
    for (auto& f : m_factors)
        if (std::fabs(f->h - h) <= kSameStep * h) {
            f->used = m_uses;
            return *f;
        }
    if (m_factors.size() >= kFactorsKept) {
        auto oldest = std::min_element(m_factors.begin(), m_factors.end(),
                                       [](const auto& a, const auto& b) { return a->used < b->used; });
        m_factors.erase(oldest);
    }
    auto f = std::make_unique<Factor>();
    f->h = h;
    f->used = m_uses;
    const ChainFactors factors = factor_chain(m_chain, kD * h);
    if (m_layout.lanes > 1)
        f->lanes = LaneSweeps::make(
            factors, m_chain.decay,
            m_settings.sweeps == Sweeps::portable_lanes ? LaneSweeps::Width::portable : LaneSweeps::Width::widest);
    if (!f->lanes) {
        f->scale = m_layout.to_slots(factors.scale, 1.0);
        f->scaled_storage = m_layout.to_slots(factors.scaled_storage, 1.0);
        f->alpha = m_layout.to_slots(factors.alpha);
        f->gamma = m_layout.to_slots(factors.gamma);
    }
    ++m_stats.factorizations;
    m_factors.push_back(std::move(f));
    return *m_factors.back();
}

// The Thomas sweeps in chain order, through the slots; the lanes do the same
// work side by side.
double TrBdf2Integrator::solve(const Factor& f, const double* r, double* x) const {
    if (f.lanes) return f.lanes->solve(r, x);
    const size_t n = m_layout.size;
    double y = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = m_layout.slot(i);
        y = r[j] + f.alpha[j] * y;
        x[j] = y;
    }
    double next = x[m_last_slot];
    double decay_rate = m_decay[m_last_slot] * next;
    for (size_t i = n - 1; i-- > 0;) {
        const size_t j = m_layout.slot(i);
        next = x[j] + f.gamma[j] * next;
        x[j] = next;
        decay_rate += m_decay[j] * next;
    }
    return decay_rate;
}

// (K x)_i = flux in from above - flux out below - sinks, in flux form: each
// face's flux is computed once and enters both of its boxes, so the
// exchange between boxes conserves mass to round-off however large it is.
void TrBdf2Integrator::divergence(const double* x, double* out) {
    const size_t W = m_layout.lanes;
    const size_t L = m_layout.length;
    const size_t last_row = (L - 1) * W;
    const double* down = m_down.data();
    const double* up = m_up.data();
    const double* sink = m_sink.data();
    double* face = m_face.data();
    // Within a chunk the next box is one row on; after a chunk's last row it
    // is the first row of the next chunk.
    for (size_t j = 0; j < last_row; ++j) face[j] = down[j] * x[j] - up[j] * x[j + W];
    for (size_t k = 0; k + 1 < W; ++k) {
        const size_t j = last_row + k;
        face[j] = down[j] * x[j] - up[j] * x[k + 1];
    }
    face[last_row + W - 1] = 0.0;  // below the last box, or padding
    for (size_t k = 0; k < W; ++k) out[k] = (k > 0 ? face[last_row + k - 1] : 0.0) - face[k] - sink[k] * x[k];
    for (size_t j = W; j < L * W; ++j) out[j] = face[j - W] - face[j] - sink[j] * x[j];
}

double TrBdf2Integrator::try_step(Factor& f, double h, double t_end, const WaterSource& source) {
    const size_t slots = m_layout.slots();
    const double dh = kD * h;
    m_source1 = source(m_t, false);
    m_source2 = source(m_t + kGamma * h, false);
    m_source3 = source(t_end, true);
    const double* scale = f.scale_slots();
    const double* s = f.storage_slots();
    double* r = m_r.data();
    const double* u = m_u.data();
    const double* f1 = m_f1.data();

    // Trapezoidal stage: S u2 = S u + d h (F1 + F2 + sources).
    for (size_t j = 0; j < slots; ++j) r[j] = s[j] * u[j] + dh * scale[j] * f1[j];
    r[0] += dh * scale[0] * (m_source1 + m_source2);
    m_decay2 = solve(f, r, m_u2.data());
    divergence(m_u2.data(), m_f2.data());

    // BDF2 stage: S u3 = S (c1 u2 - c0 u) + d h (F3 + source).
    const double* u2 = m_u2.data();
    for (size_t j = 0; j < slots; ++j) r[j] = s[j] * (kC1 * u2[j] - kC0 * u[j]);
    r[0] += dh * scale[0] * m_source3;
    m_decay3 = solve(f, r, m_u3.data());
    divergence(m_u3.data(), m_f3.data());

    // The estimate, filtered: (S - d h K)^-1 S times the difference.
    const double* f2 = m_f2.data();
    const double* f3 = m_f3.data();
    for (size_t j = 0; j < slots; ++j) r[j] = h * scale[j] * (kE1 * f1[j] + kE2 * f2[j] + kE3 * f3[j]);
    r[0] += h * scale[0] * (kE1 * m_source1 + kE2 * m_source2 + kE3 * m_source3);
    solve(f, r, m_err.data());
    return error_norm();
}

// The largest ratio of the estimate to its tolerance over all unknowns; above
// 1 the step is rejected.
double TrBdf2Integrator::error_norm() {
    const size_t slots = m_layout.slots();
    const double* u = m_u.data();
    const double* u3 = m_u3.data();
    const double* deep = m_deep.data();
    double peak[3] = {std::max(m_peak[0], std::fabs(u3[0])), std::max(m_peak[1], std::fabs(u3[m_mixed_slot])),
                      m_peak[2]};
    for (size_t j = 0; j < slots; ++j) peak[2] = std::max(peak[2], deep[j] * std::fabs(u3[j]));
    const double largest = std::max({peak[0], peak[1], peak[2]});
    const double rtol = m_settings.relative_tolerance;
    double atol[3];
    for (int g = 0; g < 3; ++g)
        atol[g] = rtol * kAbsoluteToleranceShare * std::max(peak[g], kScaleFloorShare * largest);
    if (atol[2] != m_atol_of[2]) std::fill(m_atol.begin(), m_atol.end(), atol[2]);
    m_atol[0] = atol[0];
    m_atol[m_mixed_slot] = atol[1];
    for (int g = 0; g < 3; ++g) m_atol_of[g] = atol[g];

    const double* e = m_err.data();
    const double* a = m_atol.data();
    double worst = 0.0;
    for (size_t j = 0; j < slots; ++j) {
        const double tolerance = a[j] + rtol * std::max(std::fabs(u[j]), std::fabs(u3[j]));
        worst = std::max(worst, std::fabs(e[j]) / std::max(tolerance, DBL_MIN));
    }
    if (!std::isfinite(worst)) return std::numeric_limits<double>::infinity();
    std::copy(std::begin(peak), std::end(peak), m_candidate_peak);
    return worst;
}

void TrBdf2Integrator::accept(double h, double t_end) {
    m_budget.add(m_chain, h * (kW * (m_source1 + m_source2) + kD * m_source3),
                 h * (kW * (m_u[0] + m_u2[0]) + kD * m_u3[0]), h * (kW * (m_decay1 + m_decay2) + kD * m_decay3),
                 h * (kW * (m_u[m_last_slot] + m_u2[m_last_slot]) + kD * m_u3[m_last_slot]));
    m_u.swap(m_u3);
    m_f1.swap(m_f3);
    m_decay1 = m_decay3;
    std::copy(std::begin(m_candidate_peak), std::end(m_candidate_peak), m_peak);
    m_chain_state_current = false;
    m_t = t_end;

    ++m_stats.taken;
    m_stats.smallest = m_stats.taken == 1 ? h : std::min(m_stats.smallest, h);
    m_stats.largest = std::max(m_stats.largest, h);
    if (m_settings.record_steps) m_step_ends.push_back(t_end);
}

Outcome<void> TrBdf2Integrator::advance_to(double target, const WaterSource& source) {
    while (m_t < target) {
        const double remaining = target - m_t;
        double want = m_h_want;
        if (m_settings.max_step > 0.0) want = std::min(want, m_settings.max_step);
        // Equal steps to the target, each no longer than the error allows.
        double h = remaining;
        bool lands = true;
        if (want < remaining * (1.0 - kSameStep)) {
            const double n = std::ceil(remaining / want * (1.0 - kSameStep));
            h = remaining / n;
            lands = n <= 1.0;
        }
        Factor& f = factor_for(h);
        h = f.h;
        if (!(h > kMinStepRelative * std::max(std::fabs(m_t), std::fabs(target))))
            return fail("the integrator's step size fell below " + format_number(h) +
                        " yr at t = " + format_number(m_t) + " yr: the solution is no longer finite");
        const double t_end = lands ? target : m_t + h;
        const double err = try_step(f, h, t_end, source);
        if (err <= 1.0) {
            accept(h, t_end);
            double grow = err > 0.0 ? std::min(kMaxGrowth, kSafety * std::cbrt(1.0 / err)) : kMaxGrowth;
            if (err >= kHoldError || m_after_rejection) grow = std::min(grow, 1.0);
            // A step cut short to land says nothing against the longer one.
            m_h_want = lands && h < want ? std::max(want, h * grow) : h * grow;
            m_after_rejection = false;
        } else {
            ++m_stats.rejected;
            m_h_want = h * (std::isfinite(err) ? std::max(kMaxShrink, kSafety * std::cbrt(1.0 / err)) : kMaxShrink);
            m_after_rejection = true;
        }
    }
    return {};
}

}  // namespace sdv
