#include "app/core/partition.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/support/message_recorder.h"
#include "tests/support/sample_projects.h"

namespace {

using sedtrace::ProjectData;

// The worked example of constituent 2 (Kow 1000, Mw 128, H 0.00048) in a
// water body of depth 3 m, wind 4 m/s.
void fill_example(ProjectData& pd) {
    pd.NumContaminants = 2;
    pd.CurContaminant = 2;
    pd.Kow(2) = 1000;
    pd.MW(2) = 128;
    pd.HLC(2) = 0.00048;
    pd.WghtFracCarbonSolidsInH2O = 0.05;
    pd.WghtFracCarbonSolidsInMixed = 0.02;
    pd.WghtFracCarbonSolidsInSed = 0.02;
    pd.SuspSolidsConcInH2O = 10;
    pd.MixedSedPorosity = 0.6;
    pd.MixedSedParticleDen = 2.5;
    pd.DeepSedPorosity = 0.5;
    pd.DeepSedParticleDen = 2.6;
    pd.WindSpeed = 4;
    pd.WaterDepth = 3;
    pd.WaterSurfaceArea = 1e6;
    pd.FlowThrough = 2e6;
    pd.Tau = 0;  // derived; the depth is given
}

// The fields a derivation writes, to see which of them a failed step left.
struct Derived {
    double kdw, kdm, kds, fdw, fpw, fdpm, fdps, rate;
    static Derived of(const ProjectData& pd, int c) {
        return {pd.KdwPartitionCoeff(c),
                pd.KdmPartitionCoeff(c),
                pd.KdsPartitionCoeff(c),
                pd.Fdw(c),
                pd.Fpw(c),
                pd.Fdpm(c),
                pd.Fdps(c),
                pd.VolatilizationRate(c)};
    }
};

class PartitionTest : public ::testing::Test {
protected:
    PartitionTest() { fill_example(*pd); }
    // Marks every derived field of constituent 2 with a value no step gives.
    void mark_derived() {
        for (auto field : {&ProjectData::Fdw, &ProjectData::Fpw, &ProjectData::Fdpm, &ProjectData::Fdps,
                           &ProjectData::VolatilizationRate})
            ((*pd).*field)(2) = -7;
    }
    std::unique_ptr<ProjectData> pd = test_support::new_project();
};

// Reference values computed independently with 50-digit decimal arithmetic.
TEST_F(PartitionTest, TheWorkedExampleToNineDigits) {
    ASSERT_TRUE(sedtrace::derive_constituent_values(*pd, 2).ok());
    const auto near = [](double expected) { return testing::DoubleNear(expected, std::abs(expected) * 1e-9); };
    EXPECT_THAT(pd->KdwPartitionCoeff(2), near(3.085e-5));
    EXPECT_THAT(pd->KdmPartitionCoeff(2), near(1.234e-5));
    EXPECT_THAT(pd->KdsPartitionCoeff(2), near(1.234e-5));
    EXPECT_THAT(pd->Fdw(2), near(0.999691595142898));
    EXPECT_THAT(pd->Fpw(2), near(0.000308404857101584));
    EXPECT_THAT(pd->Fdpm(2), near(0.0772797527047913));
    EXPECT_THAT(pd->Fdps(2), near(0.0604521823237819));
    EXPECT_THAT(pd->VolatilizationRate(2), near(63.2139864333141));
    // Only the constituent asked for.
    EXPECT_EQ(pd->Fdw(1), 0);

    // Again on its own results: the same values.
    const Derived first = Derived::of(*pd, 2);
    ASSERT_TRUE(sedtrace::derive_constituent_values(*pd, 2).ok());
    const Derived second = Derived::of(*pd, 2);
    EXPECT_EQ(second.fdw, first.fdw);
    EXPECT_EQ(second.rate, first.rate);
}

TEST_F(PartitionTest, KowZeroKeepsTheCoefficientsGivenByHandAndANegativeKowIsTakenAsItIs) {
    pd->Kow(2) = 0;
    pd->KdwPartitionCoeff(2) = 1e-4;
    pd->KdmPartitionCoeff(2) = 0;
    pd->KdsPartitionCoeff(2) = 2e-6;
    ASSERT_TRUE(sedtrace::derive_constituent_values(*pd, 2).ok());
    EXPECT_EQ(pd->KdwPartitionCoeff(2), 1e-4);
    EXPECT_EQ(pd->KdmPartitionCoeff(2), 0);
    EXPECT_DOUBLE_EQ(pd->Fdw(2), 1 / (10 * 1e-4 + 1));
    EXPECT_DOUBLE_EQ(pd->Fdpm(2), 1 / 0.6);  // no sorption: the pore water holds it all

    pd->Kow(2) = -1000;
    ASSERT_TRUE(sedtrace::derive_constituent_values(*pd, 2).ok());
    EXPECT_DOUBLE_EQ(pd->KdwPartitionCoeff(2), -3.085e-5);
}

TEST_F(PartitionTest, NoHenrysConstantNoVolatilization) {
    pd->HLC(2) = 0;
    pd->VolatilizationRate(2) = 5;
    ASSERT_TRUE(sedtrace::derive_constituent_values(*pd, 2).ok());
    EXPECT_EQ(pd->VolatilizationRate(2), 0);
}

TEST_F(PartitionTest, AFailedStepKeepsTheEarlierResultsAndLeavesTheLaterFields) {
    struct Case {
        const char* name;
        std::function<void(ProjectData&)> change;
        int error;
        int steps_done;  // of Kd, Fdw, Fpw, Fdpm, Fdps, rate
    };
    const Case cases[] = {
        {"molecular weight 0", [](ProjectData& p) { p.MW(2) = 0; }, 11, 5},
        {"negative molecular weight", [](ProjectData& p) { p.MW(2) = -128; }, 5, 5},
        {"no wind: 0/0 at the overall velocity", [](ProjectData& p) { p.WindSpeed = 0; }, 6, 5},
        {"no water depth, and none derived",
         [](ProjectData& p) { p.WaterDepth = p.WaterSurfaceArea = p.FlowThrough = p.Tau = 0; }, 11, 5},
        {"mixed layer without pores or sorption",
         [](ProjectData& p) {
             p.Kow(2) = 0;
             p.KdmPartitionCoeff(2) = 0;
             p.MixedSedPorosity = 0;
         },
         11, 3},
        {"deep sediment without pores or sorption",
         [](ProjectData& p) {
             p.Kow(2) = 0;
             p.KdsPartitionCoeff(2) = 0;
             p.DeepSedPorosity = 0;
         },
         11, 4},
        {"a coefficient beyond a double",
         [](ProjectData& p) {
             p.Kow(2) = 1e308;
             p.WghtFracCarbonSolidsInH2O = 10;
         },
         6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill_example(*pd);
        pd->KdwPartitionCoeff(2) = pd->KdmPartitionCoeff(2) = pd->KdsPartitionCoeff(2) = 0;
        c.change(*pd);
        const double kd_before = pd->KdwPartitionCoeff(2);
        mark_derived();
        const basic::Status status = sedtrace::derive_constituent_values(*pd, 2);
        EXPECT_EQ(status.number(), c.error);

        const Derived d = Derived::of(*pd, 2);
        if (pd->Kow(2) != 0) {
            EXPECT_EQ(d.kdw != kd_before, c.steps_done >= 1);
        }
        const double after[] = {d.fdw, d.fpw, d.fdpm, d.fdps, d.rate};
        for (int step = 0; step < 5; ++step) EXPECT_EQ(after[step] != -7, step + 1 < c.steps_done) << "step " << step;
    }
}

TEST_F(PartitionTest, AConstituentNumberOutsideTheProjectStoresNothing) {
    for (int c : {0, 21}) {
        EXPECT_EQ(sedtrace::derive_constituent_values(*pd, c).number(), 9);
    }
    mark_derived();
    pd->CurContaminant = 0;
    test_support::MessageRecorder messages;
    sedtrace::Recalculate(*pd);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(pd->Fdw(2), -7);
}

TEST_F(PartitionTest, ADerivedWaterDepthGivesTheRateOfThatDepth) {
    // Aw 1e6, Q 2e6, Tau 1.5 with the depth left 0: the rule derives 3 m.
    pd->WaterDepth = 0;
    pd->Tau = 1.5;
    ASSERT_TRUE(sedtrace::derive_constituent_values(*pd, 2).ok());
    const double derived = pd->VolatilizationRate(2);
    pd->WaterDepth = 3;
    pd->Tau = 0;
    ASSERT_TRUE(sedtrace::derive_constituent_values(*pd, 2).ok());
    EXPECT_DOUBLE_EQ(derived, pd->VolatilizationRate(2));
    EXPECT_EQ(pd->WaterDepth, 3);
}

TEST_F(PartitionTest, RecalculateReportsEachFailingConstituentAndGoesOn) {
    pd->CurContaminant = 1;  // constituent 1 has no molecular weight
    pd->Kow(1) = 500;
    test_support::MessageRecorder messages;
    sedtrace::RecalculateAll(*pd);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "An error occurred while calculating model variables. Check that all required values have been input.");
    EXPECT_EQ(messages.shown[0].style, unsigned{basic::OKOnly | basic::Critical});
    EXPECT_EQ(messages.shown[0].title, "Calculation Error");
    EXPECT_NEAR(pd->KdwPartitionCoeff(1), 0.05 * 0.617 * 500 / 1e6, 1e-20);  // its steps before the failure
    EXPECT_NEAR(pd->VolatilizationRate(2), 63.2139864333141, 1e-7);          // the next one still computed
    EXPECT_EQ(pd->CurContaminant, 1);
}

TEST(MassTransferVelocityTest, IsThePorosityCubedTimesTheDiffusivity) {
    const std::unique_ptr<ProjectData> pd = test_support::new_project();
    pd->MixedSedPorosity = 0.5;
    pd->MolecularDiffusivity(3) = 0.00001;
    EXPECT_DOUBLE_EQ(sedtrace::mass_transfer_velocity(*pd, 3), 0.00000125);
}

}  // namespace
