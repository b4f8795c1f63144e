// A clock whose time only moves when the code under test pumps events (by
// the pumped milliseconds), so timed waits finish at once. Actions can be
// scheduled at a time, to press a button in the middle of a wait.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/clock.h"

namespace test_support {

class FakeClock : public ui::Clock {
public:
    double now_seconds() override { return m_now; }
    // Advances the time, runs the actions that fall due, processes pending
    // events. A wait that runs past a simulated day fails the test.
    void pump(int max_ms) override;

    void advance(double seconds) { m_now += seconds; }
    // Runs action once the time has reached now + seconds.
    void at(double seconds_from_now, std::function<void()> action);
    double elapsed() const { return m_now - m_start; }

private:
    struct Due {
        double time;
        std::function<void()> action;
    };
    double m_start = 1000.0;
    double m_now = 1000.0;
    std::vector<Due> m_due;
};

}  // namespace test_support
