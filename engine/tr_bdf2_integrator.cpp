#include "engine/tr_bdf2_integrator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/chain_passes.h"
#include "engine/input_text.h"

namespace sdv {

namespace {

constexpr double kSqrt2 = 1.41421356237309504880;
constexpr double kGamma = 2.0 - kSqrt2;       // the trapezoidal stage ends at t + gamma h
constexpr double kD = kGamma / 2.0;           // both stages solve with S - kD h K
constexpr double kC1 = (kSqrt2 + 1.0) / 2.0;  // BDF2: S u3 - kD h F3 = S (u + kC1 (u2 - u))
constexpr double kW = kC1 * kD;               // the method's weights kW, kW, kD (kW = sqrt(2) / 4)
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
    std::vector<double> scale, alpha, gamma;

    const double* scale_slots() const { return lanes ? lanes->scale() : scale.data(); }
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
    m_storage = m_layout.to_slots(chain.storage, 1.0);  // padding: nothing divides by 0
    m_down = m_layout.to_slots(down);
    m_up = m_layout.to_slots(up);
    m_sink = m_layout.to_slots(sink);
    m_decay = m_layout.to_slots(chain.decay);
    m_deep = m_layout.to_slots(deep);

    const size_t slots = m_layout.slots();
    m_u = m_layout.to_slots(initial);
    for (auto* v : {&m_face, &m_u2, &m_u3, &m_x, &m_f1, &m_f2, &m_f3, &m_rhs, &m_r, &m_err, &m_atol})
        v->assign(slots, 0.0);
    start_step();
    m_peak[0] = std::fabs(m_u[0]);
    m_peak[1] = std::fabs(m_u[m_mixed_slot]);
    m_peak[2] = passes::masked_peak(slots, m_deep.data(), m_u.data());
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
void TrBdf2Integrator::rates(const double* x, double* out) {
    passes::rates(m_layout, m_down.data(), m_up.data(), m_sink.data(), x, m_face.data(), out);
}

// The slopes and the sinks of the state a step starts from.
void TrBdf2Integrator::start_step() {
    rates(m_u.data(), m_f1.data());
    m_sinks[0] = {m_u[0], passes::weighted_sum(m_layout.slots(), m_decay.data(), m_u.data()), m_u[m_last_slot]};
}

// A stage solves (S - d h K) x = R; its new state is taken from each box's
// own balance, S x_new = R + d h (K x), with K x in flux form.  The factored
// matrix is exact only to the rounding of its pivots, which for a stiff
// step (d h |K| >> S) is far more mass than the storages' rounding, and the
// same in every step that reuses it; the balance moves mass only by the
// face fluxes and the sinks of x, so the budget closes to the rounding of
// the storages.  x_new differs from x by that rounding alone.
void TrBdf2Integrator::finish_stage(const Factor& f, double dh, Sinks& sinks, double* rate, double* out) {
    const size_t slots = m_layout.slots();
    double* x = m_x.data();
    sinks.decay = solve(f, m_r.data(), x);
    sinks.water = x[0];
    sinks.last = x[m_last_slot];
    rates(x, rate);
    passes::balance(slots, m_rhs.data(), rate, dh, m_storage.data(), out);
}

double TrBdf2Integrator::try_step(Factor& f, double h, double t_end, const WaterSource& source) {
    const size_t slots = m_layout.slots();
    const double dh = kD * h;
    m_source1 = source(m_t, false);
    m_source2 = source(m_t + kGamma * h, false);
    m_source3 = source(t_end, true);
    const double* scale = f.scale_slots();
    double* R = m_rhs.data();
    double* r = m_r.data();

    // Trapezoidal stage: S u2 = S u + d h (F1 + F2 + sources).
    passes::trapezoidal_rhs(slots, m_storage.data(), m_u.data(), m_f1.data(), dh, scale, R, r);
    R[0] += dh * (m_source1 + m_source2);
    r[0] = scale[0] * R[0];
    finish_stage(f, dh, m_sinks[1], m_f2.data(), m_u2.data());

    // BDF2 stage: S u3 = S (u + c1 (u2 - u)) + d h (F3 + source).
    passes::bdf2_rhs(slots, m_storage.data(), m_u.data(), m_u2.data(), kC1, scale, R, r);
    R[0] += dh * m_source3;
    r[0] = scale[0] * R[0];
    finish_stage(f, dh, m_sinks[2], m_f3.data(), m_u3.data());

    // The estimate, filtered: (S - d h K)^-1 S times the difference.
    passes::combine(slots, scale, h * kE1, m_f1.data(), h * kE2, m_f2.data(), h * kE3, m_f3.data(), r);
    r[0] += h * scale[0] * (kE1 * m_source1 + kE2 * m_source2 + kE3 * m_source3);
    solve(f, r, m_err.data());
    return error_norm();
}

// The largest ratio of the estimate to its tolerance over all unknowns; above
// 1 the step is rejected.
double TrBdf2Integrator::error_norm() {
    const size_t slots = m_layout.slots();
    const double* u3 = m_u3.data();
    double peak[3] = {std::max(m_peak[0], std::fabs(u3[0])), std::max(m_peak[1], std::fabs(u3[m_mixed_slot])),
                      std::max(m_peak[2], passes::masked_peak(slots, m_deep.data(), u3))};
    const double largest = std::max({peak[0], peak[1], peak[2]});
    const double rtol = m_settings.relative_tolerance;
    double atol[3];
    for (int g = 0; g < 3; ++g)
        atol[g] = rtol * kAbsoluteToleranceShare * std::max(peak[g], kScaleFloorShare * largest);
    if (atol[2] != m_deep_atol) std::fill(m_atol.begin(), m_atol.end(), m_deep_atol = atol[2]);
    m_atol[0] = atol[0];
    m_atol[m_mixed_slot] = atol[1];
    std::copy(std::begin(peak), std::end(peak), m_candidate_peak);
    return passes::error_ratio(slots, m_err.data(), m_u.data(), u3, m_atol.data(), rtol);
}

void TrBdf2Integrator::accept(double h, double t_end) {
    const Sinks* k = m_sinks;
    m_budget.add(m_chain, h * (kW * (m_source1 + m_source2) + kD * m_source3),
                 h * (kW * (k[0].water + k[1].water) + kD * k[2].water),
                 h * (kW * (k[0].decay + k[1].decay) + kD * k[2].decay),
                 h * (kW * (k[0].last + k[1].last) + kD * k[2].last));
    m_u.swap(m_u3);
    start_step();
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
        if (!(h > kMinStepRelative * std::max(std::fabs(m_t), std::fabs(target))))
            return fail("the integrator's step size fell below " + format_number(h) +
                        " yr at t = " + format_number(m_t) + " yr: the solution is no longer finite");
        Factor& f = factor_for(h);
        h = f.h;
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
