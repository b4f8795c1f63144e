// The backward-Euler substep u <- T^-1 (S u + e0 extra) for one constant
// tridiagonal factorization, with the two Thomas recurrences cut into
// chunks that run side by side.
//
// The plain sweeps y_i = s_i u_i + alpha_i y_(i-1) and x_i = y_i +
// gamma_i x_(i+1) are chains of dependent operations, so their cost is the
// latency of a multiply and an add per unknown.  Here each chunk runs its
// recurrence from zero, all chunks at once (stored interleaved, so the
// work across chunks vectorizes); the chunk ends are then linked in one
// short chain, and every value is corrected by the chunk's running product
// of the coefficients times the linked value.  All coefficients are
// non-negative, so every term is too: no cancellation, and concentrations
// stay non-negative as in the plain sweeps.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace sdv {

struct SweepData;  // the arrays one substep works on

class LaneSweeps {
public:
    static constexpr size_t kLanes = 16;

    // The widest vector unit the processor has, or the two-double one every
    // x86-64 has.  Both give the same numbers up to the rounding of fused
    // multiply-adds.
    enum class Width { widest, portable };

    // scaled_storage = s, alpha, gamma (>= 0) and decay weights in chain
    // order.  Nothing when the running products overflow; the caller then
    // keeps the plain sweeps.
    static std::optional<LaneSweeps> make(const std::vector<double>& scaled_storage, const std::vector<double>& alpha,
                                          const std::vector<double>& gamma, const std::vector<double>& decay,
                                          Width width = Width::widest);

    void load(const std::vector<double>& u);
    void store(std::vector<double>& u) const;

    // One substep; `extra` is added to the first scaled right side.
    // Returns the decay rate sum_i decay_i u_i of the new state.
    double advance(double extra);

    double first() const { return m_u[0]; }
    double last() const { return m_u[m_last]; }

private:
    size_t slot(size_t i) const { return (i % m_length) * kLanes + i / m_length; }

    double (*m_sweep)(const SweepData&, double) = nullptr;
    size_t m_size = 0;
    size_t m_length = 0;  // unknowns per chunk
    size_t m_last = 0;    // slot of the last unknown
    // Interleaved: slot t * kLanes + k holds offset t of chunk k.
    std::vector<double> m_s, m_alpha, m_beta, m_gamma, m_delta, m_decay, m_u, m_work;
};

}  // namespace sdv
