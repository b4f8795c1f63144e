// The Thomas sweeps of one constant tridiagonal factorization, with the two
// recurrences cut into chunks that run side by side.
//
// The plain sweeps y_i = r_i + alpha_i y_(i-1) and x_i = y_i + gamma_i
// x_(i+1) are chains of dependent operations, so their cost is the latency
// of a multiply and an add per unknown.  Here each chunk runs its
// recurrence from zero, all chunks at once (stored interleaved, see
// ChainLayout, so the work across chunks vectorizes); the chunk ends are
// then linked in one short chain, and every value is corrected by the
// chunk's running product of the coefficients times the linked value.  All
// coefficients are non-negative, so for a non-negative right side every
// term is too: no cancellation, and concentrations stay non-negative as in
// the plain sweeps.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/chain.h"
#include "engine/chain_layout.h"

namespace sdv {

struct SweepData;  // the arrays one solve works on

// How the integrators solve: on the lane sweeps (the fastest vector unit, or
// the portable one), or on the textbook Thomas sweeps, which are also used
// when the lanes cannot take the coefficients.
enum class Sweeps { fastest, portable_lanes, plain };

class LaneSweeps {
public:
    static constexpr size_t kLanes = 16;

    // The widest vector unit the processor has, or the two-double one every
    // x86-64 has.  Both give the same numbers up to the rounding of fused
    // multiply-adds.
    enum class Width { widest, portable };

    // The factors and the decay weights in chain order.  Nothing when the
    // running products overflow; the caller then keeps the plain sweeps.
    static std::optional<LaneSweeps> make(const ChainFactors& factors, const std::vector<double>& decay,
                                          Width width = Width::widest);

    const ChainLayout& layout() const { return m_layout; }

    // Backward Euler on a state held here: load it, advance it by
    // u <- T^-1 (S u), `extra` added to the first scaled right side, and
    // store it back.  advance returns sum_i decay_i u_i of the new state.
    void load(const std::vector<double>& u);
    void store(std::vector<double>& u) const;
    double advance(double extra);
    double first() const { return m_u[0]; }
    double last() const { return m_u[m_last]; }

    // x = T^-1 r on vectors in the layout's slots, r already multiplied by
    // the scales; x may be r.  Returns sum_i decay_i x_i.
    double solve(const double* r, double* x) const;

    // 1/pivot_i in the layout's slots.
    const double* scale() const { return m_scale.data(); }

private:
    double run(const double* in, double* out, double extra, bool prescaled) const;

    double (*m_sweep)(const SweepData&, double) = nullptr;
    double (*m_prescaled_sweep)(const SweepData&, double) = nullptr;
    ChainLayout m_layout;
    size_t m_last = 0;  // slot of the last unknown
    std::vector<double> m_s, m_scale, m_alpha, m_beta, m_gamma, m_delta, m_decay, m_u;
    mutable std::vector<double> m_work;
};

}  // namespace sdv
