#include "platform/ui/clock.h"

#include <QEventLoop>
#include <QTimer>
#include <chrono>

namespace ui {
namespace {

class SystemClock : public Clock {
public:
    double now_seconds() override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    void pump(int max_ms) override {
        QEventLoop loop;
        QTimer::singleShot(max_ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

SystemClock& system_clock() {
    static SystemClock c;
    return c;
}

Clock*& installed_clock() {
    static Clock* c = nullptr;
    return c;
}

}  // namespace

Clock& clock() { return installed_clock() ? *installed_clock() : system_clock(); }

Clock* set_clock(Clock* clock) { return std::exchange(installed_clock(), clock); }

}  // namespace ui
