#include "app/wizard/depth_profile.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <tuple>
#include <vector>

#include "app/wizard/page_completeness.h"
#include "tests/support/sample_projects.h"

namespace {

using namespace sedtrace;

class DepthProfileTest : public ::testing::Test {
protected:
    // The editor's rows as typed: depths (and values 10, 20, ...) from row 1.
    void rows(std::initializer_list<double> depths) {
        ASSERT_TRUE(load_profile_rows(*pd, kPorosityProfile).ok());
        int r = 1;
        for (const double d : depths) {
            pd->ProfDepth(r) = d;
            pd->ProfValue(r) = 10.0 * r;
            ++r;
        }
    }
    std::vector<double> stored_depths() const {
        std::vector<double> depths;
        for (int k = 1; k <= pd->NumVarPor; ++k) depths.push_back(pd->DeepSedPorosityZ(k));
        return depths;
    }

    std::unique_ptr<ProjectData> pd = test_support::new_project();
};

TEST_F(DepthProfileTest, CumulativeDepthsMustIncreaseExceptAfterARowOfDepthZero) {
    struct Case {
        std::initializer_list<double> depths;
        int offending_row;
    };
    for (const Case& c : {Case{{1, 2, 2}, 3}, Case{{2, 1}, 2}, Case{{1, 2, 3}, 0}, Case{{1, 0, 0.5}, 0},
                          Case{{1, 0, 0, 0.5}, 0}, Case{{}, 0}, Case{{0, 0, 3, 4, 4}, 5}}) {
        SCOPED_TRACE(testing::Message() << "offending row " << c.offending_row);
        rows(c.depths);
        EXPECT_EQ(first_non_increasing_row(*pd), c.offending_row);
    }
}

TEST_F(DepthProfileTest, OkStoresTheRowsUpToTheLastWithADepth) {
    struct Case {
        std::initializer_list<double> depths;
        std::vector<double> stored;
    };
    for (const Case& c : {Case{{1, 0, 0.5}, {1, 0, 0.5}},  // the second point lies at depth 0
                          Case{{0.1, 0.2, 0.3}, {0.1, 0.2, 0.3}}, Case{{1, 2, 0, 0, 0}, {1, 2}}}) {
        rows(c.depths);
        pd->ProjectChanged = false;
        ASSERT_TRUE(store_profile_rows(*pd, kPorosityProfile).ok());
        EXPECT_EQ(stored_depths(), c.stored);
        EXPECT_EQ(pd->ProfRows, static_cast<int16_t>(c.stored.size()));
        EXPECT_EQ(pd->LDeepSedPorosity(2), 20);
        EXPECT_TRUE(pd->ProjectChanged);
    }
    // Shortened from three points to two: the third stays beyond the count.
    EXPECT_EQ(pd->DeepSedPorosityZ(3), 0.3);

    // A value in a row of depth 0 after the last depth is ignored.
    rows({1, 2, 0, 0, 0});
    pd->ProfValue(5) = 99;
    ASSERT_TRUE(store_profile_rows(*pd, kPorosityProfile).ok());
    EXPECT_EQ(pd->NumVarPor, 2);
    EXPECT_EQ(pd->LDeepSedPorosity(5), 0);
}

TEST_F(DepthProfileTest, AllDepthsZeroStoreNoPointAndLeaveThePointsAsTheyWere) {
    pd->NumVarSG = 2;
    pd->DeepSedSpecGravZ(1) = 0.3;
    pd->DeepSedSpecGrav(1) = 2.6;
    ASSERT_TRUE(load_profile_rows(*pd, kSpecificGravityProfile).ok());
    pd->ProfDepth(1) = pd->ProfDepth(2) = 0;
    pd->ProfValue(1) = 7;
    ASSERT_TRUE(store_profile_rows(*pd, kSpecificGravityProfile).ok());
    EXPECT_EQ(pd->NumVarSG, 0);
    EXPECT_EQ(pd->DeepSedSpecGravZ(1), 0.3);
    EXPECT_EQ(pd->DeepSedSpecGrav(1), 2.6);
}

TEST_F(DepthProfileTest, OpeningCopiesTheStoredPointsIntoAClearedBuffer) {
    pd->CurContaminant = 2;
    pd->NumVarIC(2) = 2;
    pd->InitConcDeepSedZ(2, 1) = 0.1;
    pd->InitConcDeepSed(2, 1) = 45;
    pd->InitConcDeepSedZ(2, 2) = 0.25;
    pd->InitConcDeepSed(2, 2) = 12;
    pd->ProfDepth(3) = pd->ProfValue(3) = 9;  // left from an earlier profile
    ASSERT_TRUE(load_profile_rows(*pd, kConcentrationProfile).ok());
    EXPECT_EQ(pd->ProfRows, 2);
    EXPECT_EQ(pd->ProfDepth(2), 0.25);
    EXPECT_EQ(pd->ProfValue(1), 45);
    EXPECT_EQ(pd->ProfDepth(3), 0);
    EXPECT_EQ(pd->ProfValue(3), 0);

    pd->ProfDepth(1) = 0.5;
    ASSERT_TRUE(store_profile_rows(*pd, kConcentrationProfile).ok());
    EXPECT_EQ(pd->InitConcDeepSedZ(2, 1), 0.5);
    EXPECT_EQ(pd->NumVarIC(1), 0);  // another constituent's profile is not touched
}

TEST_F(DepthProfileTest, AProfileTheEditorCannotHoldFailsWithSubscriptOutOfRange) {
    // 15 points: the first 11 rows are filled, then error 9.
    pd->NumVarFoc = 15;
    for (int k = 1; k <= 15; ++k) pd->DeepSedFocZ(k) = 0.1 * k;
    const basic::Status loaded = load_profile_rows(*pd, kFocProfile);
    EXPECT_EQ(loaded.number(), basic::kSubscriptOutOfRange);
    EXPECT_EQ(pd->ProfDepth(11), 0.1 * 11);
    ASSERT_TRUE(store_profile_rows(*pd, kFocProfile).ok());
    EXPECT_EQ(pd->NumVarFoc, 11);

    // The concentration of no constituent, and a kind no opener gives.
    pd->CurContaminant = 0;
    EXPECT_EQ(load_profile_rows(*pd, kConcentrationProfile).number(), basic::kSubscriptOutOfRange);
    EXPECT_EQ(store_profile_rows(*pd, 4).number(), basic::kSubscriptOutOfRange);
}

TEST_F(DepthProfileTest, TheMaximumDepthIsTheContaminatedDepthBelowTheMixedLayer) {
    pd->L_contamSedDepth = 0.3;
    pd->Z_depthOfMixedLayer = 10;  // cm
    EXPECT_DOUBLE_EQ(maximum_profile_depth(*pd), 0.2);
}

TEST(DeepSedimentCompleteTest, AllThreeValuesMustBeAboveZero) {
    const auto pd = test_support::new_project();
    for (const auto& [porosity, gravity, carbon, complete] :
         {std::tuple{0.5, 2.6, 0.03, true}, std::tuple{0.0, 2.6, 0.03, false}, std::tuple{0.5, 0.0, 0.03, false},
          std::tuple{0.5, 2.6, 0.0, false}, std::tuple{1.5, 2.6, 0.03, true}}) {
        pd->DeepSedPorosity = porosity;
        pd->DeepSedParticleDen = gravity;
        pd->WghtFracCarbonSolidsInSed = carbon;
        EXPECT_EQ(deep_sediment_complete(*pd), complete) << porosity << " " << gravity << " " << carbon;
    }
}

}  // namespace
