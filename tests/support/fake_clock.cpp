#include "tests/support/fake_clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <stdexcept>

namespace test_support {

void FakeClock::pump(int max_ms) {
    m_now += max_ms / 1000.0;
    std::vector<std::function<void()>> due;
    for (auto it = m_due.begin(); it != m_due.end();) {
        if (it->time <= m_now) {
            due.push_back(std::move(it->action));
            it = m_due.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& action : due) action();
    QCoreApplication::processEvents();
    if (elapsed() > 24 * 3600.0) {
        ADD_FAILURE() << "a timed wait ran for more than a simulated day";
        throw std::runtime_error("runaway timed wait");
    }
}

void FakeClock::at(double seconds_from_now, std::function<void()> action) {
    m_due.push_back(Due{m_now + seconds_from_now, std::move(action)});
}

}  // namespace test_support
