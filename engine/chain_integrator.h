// The theta-method on the chain with a fixed step: backward Euler (theta =
// 1), the reference the adaptive integrator is checked against, and
// Crank-Nicolson (theta = 0.5) for accuracy tests in non-stiff settings.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/budget_sums.h"
#include "engine/chain.h"
#include "engine/lane_sweeps.h"

namespace sdv {

class ChainIntegrator {
public:
    // theta = 1 is backward Euler, 0.5 Crank-Nicolson; h is the substep.
    ChainIntegrator(const Chain& chain, std::vector<double> initial, double h, double theta,
                    Sweeps sweeps = Sweeps::fastest);

    // One substep; the water source at the start and at the end of it.
    void advance(double source_start, double source_end);

    const std::vector<double>& state() const;
    double water() const { return m_lanes ? m_lanes->first() : m_u.front(); }
    Budget budget() const { return m_budget.value(); }
    double step() const { return m_h; }
    bool uses_lane_sweeps() const { return m_lanes.has_value(); }

private:
    double last() const { return m_lanes ? m_lanes->last() : m_u.back(); }
    void advance_backward_euler(double source_end);
    void advance_theta(double source_start, double source_end);

    const Chain& m_chain;
    mutable std::vector<double> m_u;  // in chain order; behind m_lanes while those run
    mutable bool m_u_current = true;
    std::optional<LaneSweeps> m_lanes;  // backward Euler's fast sweeps
    double m_h;
    double m_theta;
    BudgetSums m_budget;
    double m_decay_rate_now = 0;  // sum of decay_i * u_i for the current state

    ChainFactors m_f;           // of (S - theta h K)
    std::vector<double> m_rhs;  // scratch for theta < 1
};

}  // namespace sdv
