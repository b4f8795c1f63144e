// The 55 ms clock, waits on it (also across the millisecond counter's wrap) and
// the delay-loop calibration, all on a clock the tests drive.
#include <deque>

#include "tests/graphics/library_fixture.h"

namespace {

class Timing : public LibraryTest {
protected:
    // A clock that moves 1 ms at every reading, from `start`; counts the readings.
    void stepping_from(uint32_t start) {
        m_clock = start;
        m_reads = 0;
        win::set_tick_source([this] {
            ++m_reads;
            return m_clock++;
        });
    }
    // A clock that gives these readings, then stays at the last.
    void readings(std::deque<uint32_t> values) {
        m_values = std::move(values);
        win::set_tick_source([this] {
            const uint32_t v = m_values.front();
            if (m_values.size() > 1) m_values.pop_front();
            return v;
        });
    }
    int m_reads = 0;
    std::deque<uint32_t> m_values;
};

}  // namespace

TEST_F(Timing, TheClockCountsTicksOf55Milliseconds) {
    struct Case {
        uint32_t ms;
        int32_t ticks;
    } cases[] = {{0, 0}, {54, 0}, {55, 1}, {110, 2}, {0xFFFFFFFF, 78090314}};
    for (const Case& c : cases) {
        readings({c.ms});
        EXPECT_EQ(tl::op_getclock(), c.ticks) << c.ms;
    }
}

TEST_F(Timing, WaitsLastTheirTicksAlsoAcrossTheCountersWrap) {
    struct Case {
        uint32_t start;
        int32_t ticks;
        uint32_t ms;
    } cases[] = {{1000, 18, 990}, {1000, 1, 55}, {0xFFFFFF00u, 10, 550}, {0xFFFFFFFFu, 2, 110}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ticks << " ticks from " << c.start);
        stepping_from(c.start);
        EXPECT_EQ(tl::op_waitfor(c.ticks), 0);
        // The first reading is the start; the wait ends at the first reading ms later.
        EXPECT_EQ(m_clock - c.start, c.ms + 1);
    }
    for (int32_t ticks : {0, -1, INT32_MIN}) {
        stepping_from(5000);
        EXPECT_EQ(tl::op_waitfor(ticks), 0);
        EXPECT_EQ(m_reads, 0) << ticks << " ticks return at once";
    }
}

TEST_F(Timing, DisplayModePausesWaitAcrossTheWrapToo) {
    stepping_from(0xFFFFFF80u);
    tl::op_modetest(1, 1, 1);  // no such mode: -1 after the pause
    EXPECT_GE(m_clock - 0xFFFFFF80u, 200u);
    EXPECT_LT(m_clock - 0xFFFFFF80u, 210u);
}

TEST_F(Timing, CalibrationCountsPassesPerTick) {
    struct Case {
        const char* what;
        uint32_t after;  // the reading once the loop has run, from the tick edge at 1001
        uint32_t result;
    } cases[] = {
        {"two ticks", 1001 + 110, 32767},
        {"one tick and a bit", 1001 + 100, 65535},
        {"under one tick counts as one", 1001 + 30, 65535},
        {"no time at all", 1001, 0xFFFFFFFFu},
        {"a hundred ticks", 1001 + 5500, 655},
    };
    for (const Case& c : cases) {
        // Readings before the edge, the edge, and the one after the loop.
        readings({1000, 1000, 1001, c.after});
        EXPECT_EQ(tl::op_measure(), c.result) << c.what;
    }
}

TEST_F(Timing, StallRunsItsPassesWithoutTheClock) {
    stepping_from(1);
    EXPECT_EQ(tl::op_stall(1000), 0);
    EXPECT_EQ(tl::op_stall(0), 0);
    EXPECT_EQ(tl::op_stall(-3), 0);
    EXPECT_EQ(m_reads, 0);
}
