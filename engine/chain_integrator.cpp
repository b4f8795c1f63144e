#include "engine/chain_integrator.h"

#include <utility>

namespace sdv {

ChainIntegrator::ChainIntegrator(const Chain& chain, std::vector<double> initial, double h, double theta, Sweeps sweeps)
    : m_chain(chain), m_u(std::move(initial)), m_h(h), m_theta(theta), m_f(factor_chain(chain, theta * h)) {
    const size_t n = chain.size();
    if (theta != 1.0) m_rhs.resize(n);
    for (size_t i = 0; i < n; ++i) m_decay_rate_now += chain.decay[i] * m_u[i];

    if (theta == 1.0 && sweeps != Sweeps::plain) {
        m_lanes = LaneSweeps::make(m_f, chain.decay,
                                   sweeps == Sweeps::fastest ? LaneSweeps::Width::widest : LaneSweeps::Width::portable);
        if (m_lanes) m_lanes->load(m_u);
    }
}

const std::vector<double>& ChainIntegrator::state() const {
    if (!m_u_current) {
        m_lanes->store(m_u);
        m_u_current = true;
    }
    return m_u;
}

void ChainIntegrator::advance(double source_start, double source_end) {
    const double w_old = 1.0 - m_theta;
    const double w_new = m_theta;
    const double Cw_old = water();
    const double Clast_old = last();
    const double decay_old = m_decay_rate_now;

    if (m_theta == 1.0)
        advance_backward_euler(source_end);
    else
        advance_theta(source_start, source_end);

    const double h = m_h;
    m_budget.add(m_chain, h * (w_new * source_end + w_old * source_start), h * (w_new * water() + w_old * Cw_old),
                 h * (w_new * m_decay_rate_now + w_old * decay_old), h * (w_new * last() + w_old * Clast_old));
}

// The right side is storage * u, so it folds into the forward sweep, and the
// back sweep also sums the decay for the budget.  The lane sweeps do the
// same work faster; these plain ones stay for coefficients whose running
// products would overflow there.
void ChainIntegrator::advance_backward_euler(double source_end) {
    if (m_lanes) {
        m_decay_rate_now = m_lanes->advance(m_h * source_end * m_f.scale[0]);
        m_u_current = false;
        return;
    }
    const size_t n = m_u.size();
    double* u = m_u.data();
    const double* s = m_f.scaled_storage.data();
    const double* alpha = m_f.alpha.data();
    const double* gamma = m_f.gamma.data();
    const double* decay = m_chain.decay.data();

    double y = s[0] * u[0] + m_h * source_end * m_f.scale[0];
    u[0] = y;
    for (size_t i = 1; i < n; ++i) {
        y = s[i] * u[i] + alpha[i] * y;
        u[i] = y;
    }
    double next = u[n - 1];
    double decay_rate = decay[n - 1] * next;
    for (size_t i = n - 1; i-- > 0;) {
        next = u[i] + gamma[i] * next;
        u[i] = next;
        decay_rate += decay[i] * next;
    }
    m_decay_rate_now = decay_rate;
}

void ChainIntegrator::advance_theta(double source_start, double source_end) {
    const size_t n = m_u.size();
    const double eh = (1.0 - m_theta) * m_h;
    const Chain& k = m_chain;
    for (size_t i = 0; i < n; ++i) {
        double r = (k.storage[i] + eh * k.diag[i]) * m_u[i];
        if (i > 0) r += eh * k.lower[i] * m_u[i - 1];
        if (i + 1 < n) r += eh * k.upper[i] * m_u[i + 1];
        m_rhs[i] = r;
    }
    m_rhs[0] += m_h * (m_theta * source_end + (1.0 - m_theta) * source_start);

    double y = m_rhs[0] * m_f.scale[0];
    m_u[0] = y;
    for (size_t i = 1; i < n; ++i) {
        y = m_rhs[i] * m_f.scale[i] + m_f.alpha[i] * y;
        m_u[i] = y;
    }
    double decay_rate = k.decay[n - 1] * m_u[n - 1];
    for (size_t i = n - 1; i-- > 0;) {
        m_u[i] += m_f.gamma[i] * m_u[i + 1];
        decay_rate += k.decay[i] * m_u[i];
    }
    m_decay_rate_now = decay_rate;
}

}  // namespace sdv
