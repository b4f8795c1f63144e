// A running sum that carries its rounding error (Neumaier's variant of
// Kahan summation).  The budget adds tens of thousands of small increments
// to totals many orders larger; plain addition would lose them a bit at a
// time.
#pragma once

#include <cmath>

namespace sdv {

class CompensatedSum {
public:
    void add(double value) {
        const double total = m_sum + value;
        m_carry += std::fabs(m_sum) >= std::fabs(value) ? (m_sum - total) + value : (value - total) + m_sum;
        m_sum = total;
    }
    double value() const { return m_sum + m_carry; }

private:
    double m_sum = 0;
    double m_carry = 0;
};

}  // namespace sdv
