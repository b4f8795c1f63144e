// The theta-method on the chain water - mixed layer - deep cells.
//
// The model is written in conservative form, storage_i du_i/dt = (K u)_i +
// source_i(t), with K tridiagonal and constant in time and the only source
// on the water row (index 0).  Every flux of K moves mass between
// neighbours except the sinks listed in the chain, so the budget below
// closes to round-off.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/lane_sweeps.h"

namespace sdv {

struct Chain {
    std::vector<double> storage;  // volume of each box (m3)
    std::vector<double> lower;    // K(i, i-1), lower[0] = 0
    std::vector<double> diag;     // K(i, i)
    std::vector<double> upper;    // K(i, i+1), upper[n-1] = 0
    // Sinks, as coefficients of u (m3/yr): they are part of diag.
    double outflow = 0;         // on u[0]
    double volatilization = 0;  // on u[0]
    std::vector<double> decay;  // per box
    double burial = 0;          // on u[n-1], leaving the domain

    size_t size() const { return storage.size(); }
    double mass(const std::vector<double>& u) const;
};

// Integrated sinks and sources (ug), each summed with the method's weights.
struct Budget {
    double inputs = 0;
    double outflow = 0;
    double volatilized = 0;
    double decayed = 0;
    double buried = 0;
};

class ChainIntegrator {
public:
    // How backward Euler solves: on the lane sweeps (the fastest vector unit,
    // or the portable one), or on the textbook Thomas sweeps, which are also
    // used when the lanes cannot take the coefficients.
    enum class Sweeps { fastest, portable_lanes, plain };

    // theta = 1 is backward Euler, 0.5 Crank-Nicolson; h is the substep.
    ChainIntegrator(const Chain& chain, std::vector<double> initial, double h, double theta,
                    Sweeps sweeps = Sweeps::fastest);

    // One substep; the water source at the start and at the end of it.
    void advance(double source_start, double source_end);

    const std::vector<double>& state() const;
    double water() const { return m_lanes ? m_lanes->first() : m_u.front(); }
    const Budget& budget() const { return m_budget; }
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
    Budget m_budget;
    double m_decay_rate_now = 0;  // sum of decay_i * u_i for the current state

    // Factors of (M - theta h K) = L U for the Thomas algorithm, arranged so
    // that each sweep carries one multiply-add: y_i = s_i r_i - a_i y_{i-1},
    // u_i = y_i - c_i u_{i+1}.
    std::vector<double> m_scale;           // 1/pivot_i
    std::vector<double> m_a;               // lower_i/pivot_i of the left side
    std::vector<double> m_c;               // upper_i/pivot_i
    std::vector<double> m_scaled_storage;  // storage_i/pivot_i
    std::vector<double> m_rhs;             // scratch for theta < 1
};

}  // namespace sdv
