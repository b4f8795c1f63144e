#include "app/core/project_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using sedtrace::ProjectData;

// Gives every field of interest a value InitProjectData never gives it.
void make_dirty(ProjectData& pd) {
    pd.ProgramDir = "/elsewhere";
    pd.ProjectFile = "/data/lake.sdv";
    pd.LayerFile = "/data/lake.lyr";
    pd.OutputFile = "/data/out.sdo";
    pd.ProfileFileBase = "/data/out.pro";
    pd.PwProfileFileBase = "/data/out.pro";
    pd.AviFileName = "/data/lake.avi";
    pd.DatabaseFile = "/db/sedtrace.dbi";
    pd.Version = "4.1";
    pd.ProjectChanged = false;
    pd.SteadyInflow = false;
    pd.ModelParametersChanged = true;
    pd.OperationMode = 3;
    pd.WaterFluxSource = pd.AirFluxSource = pd.WaterFluxFile = pd.AirFluxFile = "host";
    pd.PreferenceFactor = pd.LipidContent = pd.OrganicCarbon = pd.SedimentConc = 9;
    pd.NumContaminants = 3;
    pd.WaterSurfaceArea = pd.WaterDepth = pd.FlowThrough = pd.Tau = pd.CalcValue1 = 1;
    pd.SuspSolidsConcInH2O = pd.WghtFracCarbonSolidsInH2O = pd.L_contamSedDepth = pd.Z_depthOfMixedLayer = 1;
    pd.MixedLyrSurfaceArea = pd.MixedSedPorosity = pd.MixedSedParticleDen = pd.WghtFracCarbonSolidsInMixed = 1;
    pd.DeepSedPorosity = pd.DeepSedParticleDen = pd.WghtFracCarbonSolidsInSed = pd.WindSpeed = 1;
    pd.SettlingVelocity = pd.BurialVelocity = pd.ResusVelocity = pd.CalcSettlingVel = 1;
    pd.NumVarPor = pd.NumVarFoc = pd.NumVarSG = 4;
    pd.DeepSedPorosityZ(4) = 0.4;
    pd.DeepSedSpecGrav(2) = 2.6;
    for (int c = 1; c <= 20; ++c) {
        pd.ChemName(c) = "PCB";
        pd.ChemCASID(c) = "1336-36-3";
        pd.NumVarIC(c) = 2;
        pd.InitConcDeepSed(c, 2) = 5;
        pd.MolecularDiffusivity(c) = pd.HLC(c) = pd.MW(c) = pd.Kow(c) = 1;
        pd.DecayCoeffDissContInH2O(c) = pd.DecayCoeffPartContInH2O(c) = pd.DecayCoeffDissContInMixed(c) = 1;
        pd.DecayCoeffPartContInMixed(c) = pd.DecayCoeffDissContInDeepSed(c) = pd.DecayCoeffPartContInDeepSed(c) = 1;
        pd.ContamConcInH2O(c) = pd.WaterInflowConc(c) = pd.ExternalLoad(c) = pd.InitconcMixedLyr(c) = 1;
        pd.DeepSedInitConc(c) = pd.KdwPartitionCoeff(c) = pd.KdmPartitionCoeff(c) = pd.KdsPartitionCoeff(c) = 1;
        pd.Fdw(c) = pd.Fpw(c) = pd.Fdpm(c) = pd.Fdps(c) = pd.VolatilizationRate(c) = 1;
        pd.ProfileMaxConc(c) = pd.PwProfileMaxConc(c) = pd.ProfileMaxMgKg(c) = 1;
        pd.ProfileMax(c) = 8;
        pd.ResultCount(c) = 10;
        pd.WaterFlux(c).LetTime(2, 1.0);
        pd.AirFlux(c).LetFlux(1, 1.0);
        pd.GroundWaterFlux(c).LetTime(3, 1.0);
    }
    pd.ResultTime(3, 15000) = 99;
    pd.MaxFlux = 7;
    pd.HKEndTime = 100;
    pd.HKTimeSteps = 10;
    pd.HKEnhancedMixDepth = 5;
    pd.HkComment1 = "x";
    pd.CurContaminant = 4;
    pd.ReturnForm = "KtWzCont";
    pd.FrameworkMode = true;
    pd.CmdArgs.redim(4);
    pd.CmdArgs(4) = "MOD7";
    pd.CompoundCount = 12;
    pd.CompoundName(12) = "BENZENE";
    pd.LayerFileKind = "FIXED";
    pd.CalcVelocityName = "Vbu";
}

TEST(ProjectData, InitProjectDataResetsTheProject) {
    auto pd = std::make_unique<ProjectData>();
    make_dirty(*pd);
    sedtrace::InitProjectData(*pd);

    EXPECT_EQ(pd->ProgramDir, sedtrace::program_dir());
    for (const std::string* s :
         {&pd->ProjectFile, &pd->LayerFile, &pd->OutputFile, &pd->ProfileFileBase, &pd->PwProfileFileBase,
          &pd->AviFileName, &pd->WaterFluxSource, &pd->AirFluxSource, &pd->WaterFluxFile, &pd->AirFluxFile})
        EXPECT_EQ(*s, "");
    EXPECT_EQ(pd->Version, "4.3.4");
    EXPECT_TRUE(pd->ProjectChanged);
    EXPECT_TRUE(pd->SteadyInflow);
    EXPECT_FALSE(pd->ModelParametersChanged);
    EXPECT_EQ(pd->OperationMode, 1);
    EXPECT_EQ(pd->OrganicCarbon, 0.2);
    EXPECT_EQ(pd->SedimentConc, 0.1);
    EXPECT_EQ(pd->PreferenceFactor, 0.01);
    EXPECT_EQ(pd->LipidContent, 0.15);
    EXPECT_EQ(pd->NumContaminants, 0);
    for (double v : {pd->WaterSurfaceArea,
                     pd->WaterDepth,
                     pd->FlowThrough,
                     pd->Tau,
                     pd->CalcValue1,
                     pd->SuspSolidsConcInH2O,
                     pd->WghtFracCarbonSolidsInH2O,
                     pd->L_contamSedDepth,
                     pd->Z_depthOfMixedLayer,
                     pd->MixedLyrSurfaceArea,
                     pd->MixedSedPorosity,
                     pd->MixedSedParticleDen,
                     pd->WghtFracCarbonSolidsInMixed,
                     pd->DeepSedPorosity,
                     pd->DeepSedParticleDen,
                     pd->WghtFracCarbonSolidsInSed,
                     pd->WindSpeed,
                     pd->SettlingVelocity,
                     pd->BurialVelocity,
                     pd->ResusVelocity,
                     pd->CalcSettlingVel})
        EXPECT_EQ(v, 0.0);
    EXPECT_EQ(pd->NumVarPor + pd->NumVarFoc + pd->NumVarSG, 0);
    EXPECT_EQ(pd->HkComment1, "!REAL Variable. end time of run in years..0..uses analytic");
    EXPECT_EQ(pd->HkComment2, "!INTEGER VARIABLE. number of time steps between writes");
    EXPECT_EQ(pd->HkComment3, "!(2I8): sediment print freq and number of layers to print");
    EXPECT_EQ(pd->HkComment4, "(E8.3,I8):Enhanced diffusion and depth in centimeters");

    for (int c = 1; c <= 20; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(pd->ChemName(c), "0");
        EXPECT_EQ(pd->ChemCASID(c), "0");
        EXPECT_EQ(pd->NumVarIC(c), 0);
        for (double v : {pd->MolecularDiffusivity(c),
                         pd->HLC(c),
                         pd->MW(c),
                         pd->Kow(c),
                         pd->DecayCoeffDissContInH2O(c),
                         pd->DecayCoeffPartContInH2O(c),
                         pd->DecayCoeffDissContInMixed(c),
                         pd->DecayCoeffPartContInMixed(c),
                         pd->DecayCoeffDissContInDeepSed(c),
                         pd->DecayCoeffPartContInDeepSed(c),
                         pd->ContamConcInH2O(c),
                         pd->WaterInflowConc(c),
                         pd->ExternalLoad(c),
                         pd->InitconcMixedLyr(c),
                         pd->DeepSedInitConc(c),
                         pd->KdwPartitionCoeff(c),
                         pd->KdmPartitionCoeff(c),
                         pd->KdsPartitionCoeff(c),
                         pd->Fdw(c),
                         pd->Fpw(c),
                         pd->Fdpm(c),
                         pd->Fdps(c),
                         pd->VolatilizationRate(c),
                         pd->ProfileMaxConc(c),
                         pd->PwProfileMaxConc(c),
                         pd->ProfileMaxMgKg(c)})
            EXPECT_EQ(v, 0.0);
        EXPECT_EQ(pd->WaterFlux(c).Count(), 0);
        EXPECT_EQ(pd->AirFlux(c).Count(), 0);
        EXPECT_EQ(pd->WaterFlux(c).Time(0), 0.0);  // cleared, not merely new
    }
}

TEST(ProjectData, InitProjectDataKeepsWhatANewProjectInherits) {
    auto pd = std::make_unique<ProjectData>();
    make_dirty(*pd);
    sedtrace::InitProjectData(*pd);

    // Run parameters of the project before.
    EXPECT_EQ(pd->HKEndTime, 100);
    EXPECT_EQ(pd->HKTimeSteps, 10);
    EXPECT_EQ(pd->HKEnhancedMixDepth, 5);
    // Depth-profile points beyond the zeroed counts.
    EXPECT_EQ(pd->DeepSedPorosityZ(4), 0.4);
    EXPECT_EQ(pd->DeepSedSpecGrav(2), 2.6);
    EXPECT_EQ(pd->InitConcDeepSed(7, 2), 5);
    // The last run's results.
    EXPECT_EQ(pd->ResultCount(3), 10);
    EXPECT_EQ(pd->ResultTime(3, 15000), 99);
    EXPECT_EQ(pd->MaxFlux, 7);
    EXPECT_EQ(pd->ProfileMax(5), 8);
    // Groundwater series, interface and host fields, the compound database.
    EXPECT_EQ(pd->GroundWaterFlux(1).Count(), 4);
    EXPECT_EQ(pd->CurContaminant, 4);
    EXPECT_EQ(pd->ReturnForm, "KtWzCont");
    EXPECT_TRUE(pd->FrameworkMode);
    EXPECT_EQ(pd->CmdArgs(4), "MOD7");
    EXPECT_EQ(pd->CompoundCount, 12);
    EXPECT_EQ(pd->CompoundName(12), "BENZENE");
    EXPECT_EQ(pd->DatabaseFile, "/db/sedtrace.dbi");
    EXPECT_EQ(pd->LayerFileKind, "FIXED");
    EXPECT_EQ(pd->CalcVelocityName, "Vbu");
}

TEST(ProjectData, GetVersionNumber) {
    const struct {
        const char* version;
        int error;
        double number;
    } cases[] = {
        {"4.3.4", 0, 4.3},   {"4.2", 0, 4.2}, {"4", 0, 4},      {"4.3.", 0, 4.3},  // ends in its second point
        {"4.3.4.1", 0, 4.3}, {"4.", 0, 4},    {" 4.1", 0, 4.1}, {"", 13, 0},
        {"abc", 13, 0},      {"v4.3", 13, 0}, {".3.4", 0, 0.3},
    };
    auto pd = std::make_unique<ProjectData>();
    for (const auto& c : cases) {
        pd->Version = c.version;
        const basic::Result<double> r = sedtrace::GetVersionNumber(*pd);
        EXPECT_EQ(r.number(), c.error) << '"' << c.version << '"';
        if (c.error == 0 && r.ok()) {
            EXPECT_DOUBLE_EQ(r.value(), c.number) << '"' << c.version << '"';
        }
    }
}

TEST(ProjectData, ProgramDirIsTheFolderOfTheRunningExecutable) {
    const std::string dir = sedtrace::program_dir();
    EXPECT_TRUE(std::filesystem::path(dir).is_absolute());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "core_tests")) << dir;
    EXPECT_NE(dir.back(), '/');
}

TEST(ProjectData, TheProgramWideRecordStartsAllZero) {
    ProjectData& pd = sedtrace::project_data();
    EXPECT_EQ(&pd, &sedtrace::project_data());
    EXPECT_EQ(pd.Version, "");
    EXPECT_EQ(pd.OperationMode, 0);
    EXPECT_FALSE(pd.SteadyInflow);
    EXPECT_EQ(pd.ChemName(1), "");
}

}  // namespace
