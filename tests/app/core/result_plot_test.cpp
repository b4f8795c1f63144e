#include "app/core/result_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/core/bioaccumulation.h"
#include "tests/support/sample_projects.h"

namespace {

using sedtrace::plot_series;

class ResultPlotTest : public testing::Test {
protected:
    ResultPlotTest() {
        pd->MixedSedPorosity = 0.5;
        pd->MixedSedParticleDen = 2.5;
        pd->Fdpm(2) = 0.25;
        pd->ResultCount(2) = 2;
        const double rows[2][7] = {{0, 2500, 1.25e6, -12.5, 3, 0.0075}, {10, 1e6, 2.5e6, 7, 8, 0.5}};
        for (int j = 1; j <= 2; ++j) {
            const double* r = rows[j - 1];
            pd->ResultTime(2, j) = r[0];
            pd->ResultConcWater(2, j) = r[1];
            pd->ResultConcMixed(2, j) = r[2];
            pd->ResultFlux(2, j) = r[3];
            pd->ResultVolat(2, j) = r[4];
            pd->ResultBioacc(2, j) = r[5];
        }
    }
    std::unique_ptr<sedtrace::ProjectData> pd = test_support::new_project();
};

TEST_F(ResultPlotTest, EachKindPlotsItsResultInItsUnitAgainstTime) {
    struct Case {
        int kind;
        double first, last;
    } cases[] = {
        {1, 2.5, 1000},      // micrograms/L
        {2, 1, 2},           // mg/kg at porosity .5 and specific gravity 2.5
        {3, 0.3125, 0.625},  // mg/L of pore water
        {4, -12.5, 7},       // as the engine writes them
        {5, 3, 8},          {6, 0.0075, 0.5},
    };
    for (const Case& c : cases) {
        const sedtrace::PlotSeries s = plot_series(*pd, c.kind, 2);
        ASSERT_EQ(s.value.size(), 2u) << c.kind;
        EXPECT_EQ(s.time[0], 0);
        EXPECT_EQ(s.time[1], 10);
        EXPECT_DOUBLE_EQ(s.value[0], c.first) << c.kind;
        EXPECT_DOUBLE_EQ(s.value[1], c.last) << c.kind;
        EXPECT_TRUE(s.problem.empty());
    }
}

TEST_F(ResultPlotTest, TitlesKeepTheirBlanks) {
    EXPECT_STREQ(sedtrace::plot_kind(1)->title, " Concentration in Water");
    EXPECT_STREQ(sedtrace::plot_kind(1)->value_axis, "     Total Concentration (micrograms/L)     ");
    EXPECT_STREQ(sedtrace::plot_kind(5)->value_axis, "     Volatilization Rate (micrograms/yr)    ");
    EXPECT_STREQ(sedtrace::plot_kind(6)->title, " Bioaccumulation");
    EXPECT_EQ(sedtrace::plot_kind(0), nullptr);
    EXPECT_EQ(sedtrace::plot_kind(7), nullptr);
}

TEST_F(ResultPlotTest, AConversionWithoutAFiniteDivisorGivesAReasonAndNoPoints) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        int kind;
        double porosity, gravity, fdpm;
    } cases[] = {
        {"porosity 1", 2, 1, 2.5, 0.25},
        {"specific gravity 0", 2, 0.5, 0, 0.25},
        {"specific gravity not finite", 2, 0.5, INFINITY, 0.25},
        {"dissolved fraction not finite", 3, 0.5, 2.5, nan},
    };
    for (const Case& c : cases) {
        pd->MixedSedPorosity = c.porosity;
        pd->MixedSedParticleDen = c.gravity;
        pd->Fdpm(2) = c.fdpm;
        const sedtrace::PlotSeries s = plot_series(*pd, c.kind, 2);
        EXPECT_TRUE(s.value.empty()) << c.what;
        EXPECT_FALSE(s.problem.empty()) << c.what;
        // The other kinds do not divide by it.
        EXPECT_EQ(plot_series(*pd, 1, 2).value.size(), 2u) << c.what;
    }
}

TEST_F(ResultPlotTest, NoPointsForAConstituentWithoutResultsOrOutsideTheRecord) {
    EXPECT_TRUE(plot_series(*pd, 1, 1).value.empty());
    EXPECT_TRUE(plot_series(*pd, 1, 0).value.empty());
    EXPECT_TRUE(plot_series(*pd, 1, 21).value.empty());
    EXPECT_TRUE(plot_series(*pd, 9, 2).value.empty());
}

TEST(BioaccumulationPotential, SedimentConcentrationPerOrganicCarbonTimesTheFactors) {
    auto pd = test_support::new_project();  // 0.1 mg/kg, 0.2 carbon, factor 0.01, lipid 0.15
    EXPECT_DOUBLE_EQ(sedtrace::bioaccumulation_potential(*pd).value(), 0.1 / 0.2 * 0.01 * 0.15);
    pd->OrganicCarbon = 0;
    EXPECT_FALSE(sedtrace::bioaccumulation_potential(*pd).has_value());
}

}  // namespace
