// TR-BDF2 on the chain with step-size control by a local error estimate.
//
// Each step of length h is a trapezoidal stage to t + gamma h followed by a
// BDF2 stage to t + h, gamma = 2 - sqrt(2).  The method is second order and
// L-stable, and with this gamma both stages solve with the same matrix
// S - d h K, d = gamma / 2: one factorization per step size, kept while the
// step size holds.  The error estimate is the difference to the embedded
// third-order solution, filtered through (S - d h K)^-1 S so that it stays
// meaningful for stiff components.
//
// Steps land exactly on every target the caller names (output times, the
// kinks of the loading series).  Between them the load is linear in time.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/budget_sums.h"
#include "engine/chain.h"
#include "engine/chain_layout.h"
#include "engine/engine_constants.h"
#include "engine/lane_sweeps.h"
#include "engine/outcome.h"

namespace sdv {

struct StepStatistics {
    long long taken = 0;
    long long rejected = 0;
    long long factorizations = 0;
    double smallest = 0;  // of the steps taken (yr)
    double largest = 0;
};

// The water source (ug/yr) at time t; at the end of a step it is asked for
// its limit from the left, since a series may jump at one of its points.
using WaterSource = std::function<double(double t, bool from_left)>;

class TrBdf2Integrator {
public:
    struct Settings {
        double relative_tolerance = kRelativeTolerance;
        double max_step = 0;  // yr; 0 for no bound beyond the targets
        Sweeps sweeps = Sweeps::fastest;
        bool record_steps = false;
    };

    // `longest_step` bounds every step the run can take (its period).
    TrBdf2Integrator(const Chain& chain, const std::vector<double>& initial, double longest_step,
                     const Settings& settings);
    ~TrBdf2Integrator();
    TrBdf2Integrator(const TrBdf2Integrator&) = delete;
    TrBdf2Integrator& operator=(const TrBdf2Integrator&) = delete;

    // Steps from the current time to exactly `target`.  Fails when the step
    // size has to shrink to nothing (a solution that is no longer finite).
    Outcome<void> advance_to(double target, const WaterSource& source);

    double time() const { return m_t; }
    const std::vector<double>& state() const;  // chain order
    Budget budget() const { return m_budget.value(); }
    const StepStatistics& statistics() const { return m_stats; }
    // The end time of every step taken, when the settings ask for them.
    const std::vector<double>& step_ends() const { return m_step_ends; }
    bool uses_lane_sweeps() const { return m_layout.lanes > 1; }

private:
    struct Factor;
    // What leaves the chain at a state x: the water, sum decay_i x_i, the
    // last box.
    struct Sinks {
        double water = 0, decay = 0, last = 0;
    };

    Factor& factor_for(double h);
    double try_step(Factor& f, double h, double t_end, const WaterSource& source);
    void accept(double h, double t_end);
    void rates(const double* x, double* out);
    void start_step();
    void finish_stage(const Factor& f, double dh, Sinks& sinks, double* rate, double* out);
    double solve(const Factor& f, const double* r, double* x) const;
    double error_norm();

    const Chain& m_chain;
    Settings m_settings;
    ChainLayout m_layout;
    size_t m_mixed_slot = 0;
    size_t m_last_slot = 0;

    // Coefficients in the layout's slots: storage, the face below each box
    // (flux down = down u_i - up u_(i+1)), the sinks and the decay weights.
    std::vector<double> m_storage, m_down, m_up, m_sink, m_decay, m_deep;
    std::vector<double> m_face;  // scratch: flux across the face below each box

    // The state and the stages in slots; F holds (K x) for each stage, x the
    // state at its start and the solutions of the two stages.
    // R is a stage's right side in ug, r the same divided by the pivots.
    std::vector<double> m_u, m_u2, m_u3, m_x, m_f1, m_f2, m_f3, m_rhs, m_r, m_err, m_atol;
    Sinks m_sinks[3];  // at each of those x
    double m_source1 = 0, m_source2 = 0, m_source3 = 0;

    // The largest concentration held so far: water, mixed layer, deep cells.
    double m_peak[3] = {0, 0, 0};
    double m_candidate_peak[3] = {0, 0, 0};  // with the step being tried
    double m_deep_atol = -1;                 // the absolute tolerance m_atol holds for the deep cells

    double m_t = 0;
    double m_h_want;  // the step the error allows
    bool m_after_rejection = false;
    std::vector<std::unique_ptr<Factor>> m_factors;  // the step sizes in use
    long long m_uses = 0;

    BudgetSums m_budget;
    StepStatistics m_stats;
    std::vector<double> m_step_ends;
    mutable std::vector<double> m_chain_state;
    mutable bool m_chain_state_current = false;
};

}  // namespace sdv
