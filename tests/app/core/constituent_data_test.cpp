#include "app/core/constituent_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using sedtrace::ProjectData;

// Constituent c gets values that tell it apart: c in every number, its
// name, c + 1 points in each series and a profile of c points.
void fill_constituent(ProjectData& pd, int c, const std::string& name) {
    pd.ChemName(c) = name;
    pd.ChemCASID(c) = "CAS-" + name;
    pd.MolecularDiffusivity(c) = c;
    pd.Kow(c) = 10 * c;
    pd.DecayCoeffPartContInMixed(c) = 100 * c;
    pd.KdsPartitionCoeff(c) = 1000 * c;
    pd.VolatilizationRate(c) = 0.5 * c;
    for (int j = 0; j <= c; ++j) {
        pd.WaterFlux(c).LetTime(j, c + j * 0.1);
        pd.WaterFlux(c).LetFlux(j, c);
        pd.AirFlux(c).LetTime(j, -c);
        pd.AirFlux(c).LetFlux(j, -c - j);
        pd.GroundWaterFlux(c).LetFlux(j, 2 * c);
    }
    pd.NumVarIC(c) = static_cast<int16_t>(c);
    for (int p = 1; p <= c; ++p) {
        pd.InitConcDeepSedZ(c, p) = 0.1 * p;
        pd.InitConcDeepSed(c, p) = c * 100 + p;
    }
}

void expect_constituent(const ProjectData& pd, int slot, int c, const std::string& name) {
    SCOPED_TRACE("slot " + std::to_string(slot) + " holding " + name);
    EXPECT_EQ(pd.ChemName(slot), name);
    EXPECT_EQ(pd.ChemCASID(slot), "CAS-" + name);
    EXPECT_EQ(pd.MolecularDiffusivity(slot), c);
    EXPECT_EQ(pd.Kow(slot), 10 * c);
    EXPECT_EQ(pd.DecayCoeffPartContInMixed(slot), 100 * c);
    EXPECT_EQ(pd.KdsPartitionCoeff(slot), 1000 * c);
    EXPECT_EQ(pd.VolatilizationRate(slot), 0.5 * c);
    ASSERT_EQ(pd.WaterFlux(slot).Count(), c + 1);
    ASSERT_EQ(pd.AirFlux(slot).Count(), c + 1);
    ASSERT_EQ(pd.GroundWaterFlux(slot).Count(), c + 1);
    for (int j = 0; j <= c; ++j) {
        EXPECT_EQ(pd.WaterFlux(slot).Time(j), c + j * 0.1);
        EXPECT_EQ(pd.AirFlux(slot).Flux(j), -c - j);
        EXPECT_EQ(pd.GroundWaterFlux(slot).Flux(j), 2 * c);
    }
    ASSERT_EQ(pd.NumVarIC(slot), c);
    for (int p = 1; p <= c; ++p) EXPECT_EQ(pd.InitConcDeepSed(slot, p), c * 100 + p);
}

void expect_freed(const ProjectData& pd, int slot) {
    SCOPED_TRACE("freed slot " + std::to_string(slot));
    EXPECT_EQ(pd.ChemName(slot), "0");
    EXPECT_EQ(pd.ChemCASID(slot), "0");
    EXPECT_EQ(pd.Kow(slot), 0);
    EXPECT_EQ(pd.VolatilizationRate(slot), 0);
    EXPECT_EQ(pd.NumVarIC(slot), 0);
    EXPECT_EQ(pd.WaterFlux(slot).Count(), 0);
    EXPECT_EQ(pd.AirFlux(slot).Count(), 0);
    EXPECT_EQ(pd.GroundWaterFlux(slot).Count(), 0);
}

std::unique_ptr<ProjectData> project_of(const std::vector<std::string>& names) {
    auto pd = std::make_unique<ProjectData>();
    sedtrace::InitProjectData(*pd);
    for (std::size_t i = 0; i < names.size(); ++i) fill_constituent(*pd, static_cast<int>(i) + 1, names[i]);
    pd->NumContaminants = static_cast<int32_t>(names.size());
    return pd;
}

TEST(RemoveConstituent, LaterConstituentsMoveDownWithAllTheirData) {
    auto pd = project_of({"A", "B", "C"});
    ASSERT_TRUE(sedtrace::RemoveConstituent(*pd, 2).ok());
    EXPECT_EQ(pd->NumContaminants, 2);
    expect_constituent(*pd, 1, 1, "A");
    expect_constituent(*pd, 2, 3, "C");
    expect_freed(*pd, 3);
}

TEST(RemoveConstituent, TheLastOrOnlyConstituentMovesNothing) {
    auto pd = project_of({"A", "B", "C"});
    ASSERT_TRUE(sedtrace::RemoveConstituent(*pd, 3).ok());
    EXPECT_EQ(pd->NumContaminants, 2);
    expect_constituent(*pd, 2, 2, "B");
    expect_freed(*pd, 3);

    auto single = project_of({"A"});
    ASSERT_TRUE(sedtrace::RemoveConstituent(*single, 1).ok());
    EXPECT_EQ(single->NumContaminants, 0);
    expect_freed(*single, 1);
}

TEST(RemoveConstituent, TwentyConstituents) {
    std::vector<std::string> names;
    for (int c = 1; c <= 20; ++c) names.push_back("N" + std::to_string(c));
    auto pd = project_of(names);
    ASSERT_TRUE(sedtrace::RemoveConstituent(*pd, 1).ok());
    EXPECT_EQ(pd->NumContaminants, 19);
    for (int slot = 1; slot <= 19; ++slot)
        expect_constituent(*pd, slot, slot + 1, names[static_cast<std::size_t>(slot)]);
    expect_freed(*pd, 20);
}

TEST(RemoveConstituent, AnIndexOutsideTheProjectIsError9AndChangesNothing) {
    auto pd = project_of({"A", "B"});
    for (int k : {0, 3, -1, 21}) {
        EXPECT_EQ(sedtrace::RemoveConstituent(*pd, k).number(), basic::kSubscriptOutOfRange) << k;
    }
    EXPECT_EQ(pd->NumContaminants, 2);
    expect_constituent(*pd, 2, 2, "B");
}

}  // namespace
