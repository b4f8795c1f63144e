#include "app/wizard/field_table.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/wizard/page_completeness.h"

namespace {

using sedtrace::FieldSpec;
using sedtrace::LeaveOutcome;
using sedtrace::ProjectData;
using sedtrace::ValueTest;

FieldSpec depth_row() {
    return FieldSpec("Zw", "Text5", "Water Depth (m)", sedtrace::variable(&ProjectData::WaterDepth));
}

TEST(FieldTableTest, LeavingABoxJudgesTheTextByTheStoreLimit) {
    struct Case {
        const char* text;
        ValueTest limit;
        LeaveOutcome::Kind kind;
        double value;
    };
    const Case cases[] = {
        {"5", ValueTest::kNonNegative, LeaveOutcome::kStore, 5},
        {" 2.5E-3 ", ValueTest::kNonNegative, LeaveOutcome::kStore, 0.0025},
        {"0", ValueTest::kNonNegative, LeaveOutcome::kStore, 0},
        {"0", ValueTest::kPositive, LeaveOutcome::kOutsideLimit, 0},
        {"-1", ValueTest::kNonNegative, LeaveOutcome::kOutsideLimit, -1},
        {"abc", ValueTest::kNonNegative, LeaveOutcome::kInvalidInput, 0},
        {"", ValueTest::kNonNegative, LeaveOutcome::kInvalidInput, 0},
        {"1,5", ValueTest::kNonNegative, LeaveOutcome::kInvalidInput, 0},  // the point is always "."
        {"1E400", ValueTest::kNonNegative, LeaveOutcome::kUnconverted, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LeaveOutcome outcome = sedtrace::judge_leave(depth_row().limit(c.limit), c.text);
        EXPECT_EQ(outcome.kind, c.kind);
        if (c.kind == LeaveOutcome::kStore || c.kind == LeaveOutcome::kOutsideLimit) {
            EXPECT_EQ(outcome.value, c.value);
        }
    }
}

TEST(FieldTableTest, HostColourIsGreenOnlyForANumberPassingTheColourTest) {
    const FieldSpec positive = depth_row();
    const FieldSpec non_negative = depth_row().coloured_when(ValueTest::kNonNegative);
    EXPECT_EQ(sedtrace::field_colour(positive, "2"), sedtrace::kValidColour);
    EXPECT_EQ(sedtrace::field_colour(positive, "0"), sedtrace::kInvalidColour);
    EXPECT_EQ(sedtrace::field_colour(non_negative, "0"), sedtrace::kValidColour);
    for (const char* text : {"", "abc", "1E400", "-3"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(sedtrace::field_colour(non_negative, text), sedtrace::kInvalidColour);
    }
}

TEST(FieldTableTest, ABoxShowsTheHeldValueDividedByTheScaleInItsForm) {
    auto pd = std::make_unique<ProjectData>();
    const FieldSpec zm =
        FieldSpec("Zm", "Text2", "", sedtrace::variable(&ProjectData::Z_depthOfMixedLayer)).scaled(100);
    pd->Z_depthOfMixedLayer = 10;
    EXPECT_EQ(sedtrace::field_text(zm, *pd), "0.1000");
    pd->WaterDepth = 0.012345;
    EXPECT_EQ(sedtrace::field_text(depth_row(), *pd), "0.0123");
    pd->WaterDepth = 0.00005;
    EXPECT_EQ(sedtrace::field_text(depth_row(), *pd), "5.0000E-05");
    EXPECT_EQ(sedtrace::field_text(depth_row().shown_as(sedtrace::default_form()), *pd), "5E-05");
    pd->WaterDepth = 0.125;
    EXPECT_EQ(sedtrace::field_text(depth_row().shown_as(sedtrace::pattern_form("0.00000000E+00")), *pd),
              "1.25000000E-01");
    EXPECT_EQ(sedtrace::field_text(depth_row().shown_as(sedtrace::format_value_form(15, 2)), *pd), "0.13");
}

TEST(FieldTableTest, VariablesReachTheirFieldConstituentOrRoundedCount) {
    auto pd = std::make_unique<ProjectData>();
    const sedtrace::FieldVariable kow = sedtrace::variable(&ProjectData::Kow);
    pd->CurContaminant = 2;
    EXPECT_TRUE(kow.store(*pd, 3.5));
    EXPECT_EQ(pd->Kow(2), 3.5);
    EXPECT_EQ(pd->Kow(1), 0);
    EXPECT_EQ(kow.read(*pd), 3.5);

    const sedtrace::FieldVariable steps = sedtrace::rounded_variable(&ProjectData::HKTimeSteps);
    EXPECT_TRUE(steps.store(*pd, 2.5));
    EXPECT_EQ(pd->HKTimeSteps, 2);  // half to even
    EXPECT_TRUE(steps.store(*pd, 3.5));
    EXPECT_EQ(pd->HKTimeSteps, 4);
    EXPECT_FALSE(steps.store(*pd, 40000));  // beyond 16 bits: not stored
    EXPECT_EQ(pd->HKTimeSteps, 4);
}

TEST(PageTestsTest, WaterColumnNeedsSolidsCarbonAndThreeOfFourMorphometryValues) {
    auto pd = std::make_unique<ProjectData>();
    pd->SuspSolidsConcInH2O = 10;
    pd->WghtFracCarbonSolidsInH2O = 0.02;
    pd->WaterSurfaceArea = 1000;
    pd->WaterDepth = 2;
    pd->Tau = 4;
    EXPECT_TRUE(sedtrace::water_column_complete(*pd));  // Q derived
    pd->Tau = 0;
    EXPECT_FALSE(sedtrace::water_column_complete(*pd));  // two missing
    pd->Tau = 4;
    pd->SuspSolidsConcInH2O = 0;
    EXPECT_FALSE(sedtrace::water_column_complete(*pd));
}

TEST(PageTestsTest, MixedLayerNeedsSixPositiveValuesAndMoreThanACentimetreOfSediment) {
    auto pd = std::make_unique<ProjectData>();
    pd->Z_depthOfMixedLayer = 10;
    pd->MixedLyrSurfaceArea = 1000;
    pd->MixedSedPorosity = 1.5;  // no relation between the values is tested
    pd->MixedSedParticleDen = 2.65;
    pd->WghtFracCarbonSolidsInMixed = 0.03;
    pd->L_contamSedDepth = 0.01;
    EXPECT_FALSE(sedtrace::mixed_sediment_complete(*pd));
    pd->L_contamSedDepth = 0.02;
    EXPECT_TRUE(sedtrace::mixed_sediment_complete(*pd));
    pd->MixedSedParticleDen = 0;
    EXPECT_FALSE(sedtrace::mixed_sediment_complete(*pd));
}

}  // namespace
