#include "app/core/morphometry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using sedtrace::MorphometryResult;

TEST(MorphometryTest, TheFirstZeroInTheOrderTauAwQZwIsDerived) {
    struct Case {
        double aw, zw, q, tau;
        MorphometryResult::Kind kind;
        double value;
        const char* caption;
    };
    const Case cases[] = {
        {1000, 2, 0, 4, MorphometryResult::kDerived, 500, "Calculated Flow Through (m^3/yr)"},
        {1000, 2, 250, 0, MorphometryResult::kDerived, 8, "Calculated Residence Time (years)"},
        {0, 2, 250, 4, MorphometryResult::kDerived, 500, "Calculated Water Surface Area (m^2)"},
        {1000, 0, 250, 4, MorphometryResult::kDerived, 1, "Calculated Water Depth (m)"},
        // Tau and Aw both 0: rule 1 applies and derives 0.
        {0, 2, 250, 0, MorphometryResult::kDerived, 0, "Calculated Residence Time (years)"},
        // Tau and Q both 0: rule 1 divides by Q.
        {1000, 2, 0, 0, MorphometryResult::kDivisorZero, 0, ""},
        // Aw and Zw both 0: rule 2 divides by Zw.
        {0, 0, 250, 4, MorphometryResult::kDivisorZero, 0, ""},
        {1000, 2, 250, 4, MorphometryResult::kAllSet, 0, ""},
    };
    auto pd = std::make_unique<sedtrace::ProjectData>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aw << " " << c.zw << " " << c.q << " " << c.tau);
        pd->WaterSurfaceArea = c.aw;
        pd->WaterDepth = c.zw;
        pd->FlowThrough = c.q;
        pd->Tau = c.tau;
        const MorphometryResult r = sedtrace::derive_morphometry(*pd);
        EXPECT_EQ(r.kind, c.kind);
        if (c.kind == MorphometryResult::kDerived) {
            EXPECT_DOUBLE_EQ(r.value, c.value);
            EXPECT_EQ(std::string(r.caption), c.caption);
        }
    }
}

TEST(MorphometryTest, TheOpeningCaptionNamesTheLastZeroOfAwZwQTau) {
    auto pd = std::make_unique<sedtrace::ProjectData>();
    pd->WaterSurfaceArea = pd->WaterDepth = pd->FlowThrough = pd->Tau = 1;
    EXPECT_EQ(sedtrace::derived_quantity_caption(*pd), nullptr);
    pd->WaterSurfaceArea = 0;
    EXPECT_EQ(std::string(sedtrace::derived_quantity_caption(*pd)), "Calculated Water Surface Area (m^2)");
    pd->WaterDepth = 0;
    EXPECT_EQ(std::string(sedtrace::derived_quantity_caption(*pd)), "Calculated Water Depth (m)");
    pd->Tau = 0;
    EXPECT_EQ(std::string(sedtrace::derived_quantity_caption(*pd)), "Calculated Residence Time (years)");
}

TEST(MorphometryTest, EffectiveValuesTakeTheDerivedQuantityWhereItsVariableIsZero) {
    struct Case {
        double aw, zw, q, tau;
        sedtrace::EffectiveMorphometry expected;
    };
    const Case cases[] = {
        {1000, 2, 250, 4, {1000, 2, 250, 4}},  // all set: the variables
        {0, 2, 250, 4, {500, 2, 250, 4}},     {1000, 0, 250, 4, {1000, 1, 250, 4}}, {1000, 2, 0, 4, {1000, 2, 500, 4}},
        {1000, 2, 250, 0, {1000, 2, 250, 8}}, {1000, 2, 0, 0, {1000, 2, 0, 0}},  // no rule applies: the zeros stay
        {0, 2, 250, 0, {0, 2, 250, 0}},  // the rule derives Tau (as 0), Aw stays 0
    };
    auto pd = std::make_unique<sedtrace::ProjectData>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aw << " " << c.zw << " " << c.q << " " << c.tau);
        pd->WaterSurfaceArea = c.aw;
        pd->WaterDepth = c.zw;
        pd->FlowThrough = c.q;
        pd->Tau = c.tau;
        pd->CalcValue1 = 12345;  // a stale derived value never counts
        const sedtrace::EffectiveMorphometry m = sedtrace::effective_morphometry(*pd);
        EXPECT_DOUBLE_EQ(m.area, c.expected.area);
        EXPECT_DOUBLE_EQ(m.depth, c.expected.depth);
        EXPECT_DOUBLE_EQ(m.flow, c.expected.flow);
        EXPECT_DOUBLE_EQ(m.residence_time, c.expected.residence_time);
        EXPECT_DOUBLE_EQ(sedtrace::effective_water_depth(*pd), c.expected.depth);
    }
}

}  // namespace
