// Time for timed waits: a monotonic clock in seconds and a pump that hands
// control to the event loop for a while without spinning the processor.
// Pages wait like this (the start screen's splash):
//
//   const double until = ui::clock().now_seconds() + 10;
//   while (ui::clock().now_seconds() < until) ui::clock().pump(50);
//
// Tests install a clock whose time they control.
#pragma once

namespace ui {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds on a monotonic clock (an arbitrary origin; never jumps at midnight).
    virtual double now_seconds() = 0;
    // Processes events for at most max_ms milliseconds, sleeping while none come.
    virtual void pump(int max_ms) = 0;
};

Clock& clock();
// Installs clock (nullptr: the real one); returns the previous one.
Clock* set_clock(Clock* clock);

}  // namespace ui
