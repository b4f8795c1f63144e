#include "app/core/flux_series.h"

#include <gtest/gtest.h>

#include "platform/basic/run_error.h"

namespace {

using sedtrace::FluxSeries;

int error_of(const std::function<void()>& body) { return basic::run_guarded(body).number(); }

TEST(FluxSeries, NewAndClearedSeriesAreEmpty) {
    FluxSeries s;
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(error_of([&] { (void)s.Time(0); }), basic::kSubscriptOutOfRange);
    s.LetTime(2, 1.0);
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.Time(0), 0.0);  // Clear leaves one element 0
    EXPECT_EQ(s.Flux(0), 0.0);
    EXPECT_EQ(error_of([&] { (void)s.Time(1); }), basic::kSubscriptOutOfRange);
}

TEST(FluxSeries, WritingGrowsOnlyTheArrayWritten) {
    FluxSeries s;
    s.LetTime(5, 2.5);
    EXPECT_EQ(s.Count(), 6);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.Time(i), 0.0) << i;
    EXPECT_EQ(s.Time(5), 2.5);
    EXPECT_EQ(error_of([&] { (void)s.Flux(0); }), basic::kSubscriptOutOfRange);  // flux array untouched

    s.LetFlux(1, 7.0);
    EXPECT_EQ(s.Count(), 6);  // below Count - 1: replaces, Count stays
    EXPECT_EQ(s.Flux(1), 7.0);
    s.LetTime(2, 9.0);
    EXPECT_EQ(s.Count(), 6);
    EXPECT_EQ(s.Time(2), 9.0);
}

TEST(FluxSeries, ValuesThatDoNotConvertAreNotStoredButCountGrows) {
    FluxSeries s;
    s.LetFlux(3, "not a number");
    EXPECT_EQ(s.Count(), 4);
    EXPECT_EQ(s.Flux(3), 0.0);
    s.LetFlux(3, "1.5");
    EXPECT_EQ(s.Flux(3), 1.5);
    s.LetFlux(3, "");
    EXPECT_EQ(s.Flux(3), 1.5);  // keeps its former value
    s.LetTime(0, " 2E-03 ");
    EXPECT_EQ(s.Time(0), 0.002);
}

TEST(FluxSeries, IndexesOutsideSixteenBitsStoreNothing) {
    FluxSeries s;
    s.LetTime(-1, 1.0);
    EXPECT_EQ(s.Count(), 0);
    s.LetTime(32767, 1.0);  // Count would pass 32767
    EXPECT_EQ(s.Count(), 0);
    s.LetTime(40000, 1.0);
    EXPECT_EQ(s.Count(), 0);
    s.LetTime(32766, 4.0);
    EXPECT_EQ(s.Count(), 32767);
    EXPECT_EQ(s.Time(32766), 4.0);
}

}  // namespace
