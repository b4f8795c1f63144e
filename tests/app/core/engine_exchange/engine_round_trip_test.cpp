// The program's writers, the real engine in a temporary program folder, and
// the program's readers of what it leaves -- the road of one run, and of
// saving its output bundle and viewing it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/core/engine_exchange/bundle_files.h"
#include "app/core/engine_exchange/hk_file.h"
#include "app/core/layer_file.h"
#include "app/core/engine_exchange/loading_files.h"
#include "app/core/engine_exchange/model_inp_file.h"
#include "app/core/engine_exchange/model_output.h"
#include "app/core/old_project_file.h"
#include "app/core/engine_exchange/output_bundle.h"
#include "app/core/engine_exchange/profile_files.h"
#include "app/core/project_file.h"
#include "app/core/engine_exchange/project_folder.h"
#include "app/core/engine_exchange/status_file.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/message_recorder.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using sedtrace::ProjectData;

// The engine's worked example in the program's own units: a lake of 1e6 m2,
// 3 m deep, flow derived from a residence time of 1 year.
void fill_example(ProjectData& pd) {
    pd.NumContaminants = 1;
    pd.FlowThrough = 0;
    pd.CalcValue1 = 3e6;
    pd.WaterSurfaceArea = 1e6;
    pd.WaterDepth = 3;
    pd.Tau = 1;
    pd.WaterInflowConc(1) = 100;
    pd.L_contamSedDepth = 0.5;
    pd.Z_depthOfMixedLayer = 10;
    pd.MixedLyrSurfaceArea = 1e6;
    pd.InitconcMixedLyr(1) = 10;  // mg/kg: 1e7 per volume at porosity .6, SG 2.5
    pd.SuspSolidsConcInH2O = 10;
    pd.CalcSettlingVel = 0.0006;
    pd.SettlingVelocity = 100;
    pd.DeepSedPorosity = 0.5;
    pd.MixedSedPorosity = 0.6;
    pd.DeepSedParticleDen = 2.6;
    pd.MixedSedParticleDen = 2.5;
    pd.BurialVelocity = 0.0006;
    pd.ResusVelocity = 0.0004;
    pd.WghtFracCarbonSolidsInH2O = 0.05;
    pd.WghtFracCarbonSolidsInMixed = 0.02;
    pd.WghtFracCarbonSolidsInSed = 0.02;
    pd.DecayCoeffDissContInH2O(1) = 0.1;
    pd.DecayCoeffPartContInH2O(1) = 0.01;
    pd.DecayCoeffDissContInMixed(1) = 0.05;
    pd.DecayCoeffPartContInMixed(1) = 0.005;
    pd.DecayCoeffDissContInDeepSed(1) = 0.01;
    pd.DecayCoeffPartContInDeepSed(1) = 0.001;
    pd.MolecularDiffusivity(1) = 7.7e-6;
    pd.WindSpeed = 4;
    pd.DeepSedInitConc(1) = 50;  // mg/kg: 6.5e7 per volume at porosity .5, SG 2.6
    pd.HLC(1) = 0.00048;
    pd.MW(1) = 128;
    pd.Kow(1) = 1000;
    pd.ChemName(1) = "NAPHTHALENE";
    pd.KdwPartitionCoeff(1) = 3.085e-5;
    pd.KdmPartitionCoeff(1) = 1.234e-5;
    pd.KdsPartitionCoeff(1) = 1.234e-5;
    pd.HKEndTime = 10;
    pd.HKTimeSteps = 10;
    pd.HKPrintFreq = 100;
    pd.HKPrintLayers = 10;
    pd.HKEnhancedDiff = 1e-5;  // "1.00E-05": ten characters would not fit hk.dat's columns
    pd.HKEnhancedMixDepth = 5;
}

// What the run page does for constituent 1: the engine's inputs, the
// engine, the outputs moved to the project's folder. True on success.
bool run_engine(ProjectData& pd) {
    const sedtrace::EngineInputFiles files = sedtrace::engine_input_files(pd);
    EXPECT_TRUE(sedtrace::WriteHkFile(pd).ok());
    EXPECT_TRUE(sedtrace::write_old_format_input(pd, files.input, 1).ok());
    EXPECT_TRUE(sedtrace::write_layer_file(pd, files.layer, 1).ok());
    if (pd.WaterFlux(1).Count() > 0) {
        EXPECT_TRUE(sedtrace::WriteEngineWaterFlux(pd, 1));
    }
    EXPECT_TRUE(sedtrace::write_model_inp(pd, 1, files, sedtrace::program_file(pd, "model.inp")).ok());

    sdv::test::run_sdvmodel(pd.ProgramDir);
    if (!sedtrace::ReadStatusFile(pd).ok()) return false;
    if (pd.StatusText.find("Model completed successfully") == std::string::npos) return false;
    const std::string folder = sedtrace::project_folder(pd);
    for (const auto& [from, to] :
         {std::pair{"model.dat", "model1.dat"}, std::pair{"profile.dat", "profile1.dat"},
          std::pair{"pwprofile.dat", "pwprofile1.dat"}, std::pair{"sedcon.out", "sedcon1.out"}})
        fs::rename(sedtrace::program_file(pd, from), folder + to);
    return true;
}

class EngineRoundTrip : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(project_dir());
        pd->ProgramDir = program.path().string();
        pd->ProjectFile = project_dir() + "/lake.sdv";
        fill_example(*pd);
    }
    std::string project_dir() const { return (program.path() / "projects.v4").string(); }

    test_support::MessageRecorder messages;
    test_support::TempDir program;
    std::unique_ptr<ProjectData> pd = test_support::new_project();
};

TEST_F(EngineRoundTrip, TheReadersTakeWhatTheEngineWrites) {
    ASSERT_TRUE(run_engine(*pd)) << pd->StatusText;
    EXPECT_TRUE(fs::exists(project_dir() + "/sedcon1.out"));

    // 10 years with a row every 10 steps of .01 year.
    ASSERT_EQ(sedtrace::ReadModelOutput(*pd, 1), 101);
    EXPECT_EQ(pd->ResultTime(1, 1), 0);
    EXPECT_EQ(pd->ResultConcWater(1, 1), 0);
    EXPECT_EQ(pd->ResultConcMixed(1, 1), 1e7);
    EXPECT_EQ(pd->ResultFlux(1, 1), 1.153879122e5);
    EXPECT_NEAR(pd->ResultTime(1, 101), 10, 1e-12);
    EXPECT_GT(pd->ResultConcWater(1, 101), 0);
    // 1e7 per volume is 10 mg/kg; / .2 organic carbon x .01 x .15 by default.
    EXPECT_NEAR(pd->ResultBioacc(1, 1), 0.075, 1e-12);

    std::string name;
    ASSERT_TRUE(sedtrace::ReadProfileFile(*pd, 1, name).ok());
    EXPECT_EQ(name, project_dir() + "/profile1.dat");
    EXPECT_EQ(pd->ProfileTitle(1), "NAPHTHALENE");
    EXPECT_EQ(pd->ProfilePointCount(1), 10);
    EXPECT_DOUBLE_EQ(pd->ProfileDepthStep(1), 0.08);  // a domain of twice the 0.4 m contaminated
    EXPECT_EQ(pd->ProfileTimeCount(1), 11);           // a profile every 100 steps
    EXPECT_NEAR(pd->ProfileTime(1, 11), 10, 1e-12);
    for (int k = 2; k <= 5; ++k) EXPECT_NEAR(pd->ProfileConc(1, 1, k), 6.5e7, 1) << k;  // inside the layer at t = 0
    EXPECT_NEAR(pd->ProfileMaxConc(1), 6.5e7, 1);
    EXPECT_NEAR(pd->ProfileMaxMgKg(1), 50, 1e-6);
    EXPECT_EQ(pd->ProfileStartIndex(1), 11);

    std::string pore;
    ASSERT_TRUE(sedtrace::ReadPorewaterProfileFile(*pd, 1, pore).ok());
    EXPECT_EQ(pd->PwProfileTimeCount(1), 11);
    // Pore water over total: 1 / (porosity + (1 - porosity) x SG x 1e6 x Kd).
    const double kd = 0.617 * 1000 * 0.02 / 1e6;
    EXPECT_NEAR(pd->PwProfileConc(1, 1, 3) / 6.5e7, 1 / (0.5 + 0.5 * 2.6e6 * kd), 1e-8);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EngineRoundTrip, ASavedBundleIsViewedWithTheSameResults) {
    ASSERT_TRUE(run_engine(*pd)) << pd->StatusText;
    ASSERT_EQ(sedtrace::ReadModelOutput(*pd, 1), 101);

    const std::string bundle = (program.path() / "saved.v2").string();
    fs::create_directory(bundle);
    pd->OutputFile = bundle + "/Run A.sdo";
    ASSERT_TRUE(sedtrace::WriteOutputFile(*pd).ok());
    ASSERT_TRUE(sedtrace::copy_profiles_to_bundle(*pd, sedtrace::project_folder(*pd), pd->OutputFile, false).ok());
    ASSERT_TRUE(sedtrace::write_input_copy(*pd, pd->OutputFile).ok());

    auto view = test_support::new_project();
    view->ProgramDir = pd->ProgramDir;
    view->OutputFile = pd->OutputFile;
    view->ProjectFile = sedtrace::input_copy_name(view->OutputFile);
    ASSERT_TRUE(sedtrace::ReadProjectFile(*view, false).ok());
    ASSERT_TRUE(sedtrace::SplitOutputFile(*view).ok());
    view->OperationMode = 3;
    ASSERT_EQ(sedtrace::ReadModelOutput(*view, 1), 101);
    for (int n = 1; n <= 101; ++n) {
        ASSERT_EQ(view->ResultTime(1, n), pd->ResultTime(1, n)) << n;
        ASSERT_EQ(view->ResultConcWater(1, n), pd->ResultConcWater(1, n)) << n;
        ASSERT_EQ(view->ResultFlux(1, n), pd->ResultFlux(1, n)) << n;
        ASSERT_EQ(view->ResultBioacc(1, n), pd->ResultBioacc(1, n)) << n;
    }
    std::string copy = sedtrace::profile_copy_name(view->OutputFile, 'p', 1);
    ASSERT_TRUE(sedtrace::ReadProfileFile(*view, 1, copy).ok());
    EXPECT_EQ(view->ProfileTimeCount(1), 11);
    EXPECT_NEAR(view->ProfileMaxMgKg(1), 50, 1e-6);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EngineRoundTrip, AWaterFluxSeriesReachesTheEngine) {
    pd->SteadyInflow = false;  // the inflow concentration then goes to the engine as 0
    ASSERT_TRUE(run_engine(*pd)) << pd->StatusText;
    ASSERT_EQ(sedtrace::ReadModelOutput(*pd, 1), 101);
    const double without = pd->ResultConcWater(1, 101);

    pd->WaterFlux(1).LetTime(0, 0.0);
    pd->WaterFlux(1).LetFlux(0, 1000.0);
    pd->WaterFlux(1).LetTime(1, 10.0);
    pd->WaterFlux(1).LetFlux(1, 1000.0);
    ASSERT_TRUE(run_engine(*pd)) << pd->StatusText;
    EXPECT_EQ(sedtrace::model_inp_lines(*pd, 1, sedtrace::engine_input_files(*pd)).size(), 5u);
    ASSERT_EQ(sedtrace::ReadModelOutput(*pd, 1), 101);
    // 1e9 micrograms/yr leave the water mostly by flushing (1/yr) and
    // volatilization (63.214/yr); settling and decay take a little more.
    const double at_most = 1e9 / (3e6 * (1 + 63.2140));
    EXPECT_LE(pd->ResultConcWater(1, 101) - without, at_most);
    EXPECT_GT(pd->ResultConcWater(1, 101) - without, 0.95 * at_most);
}

}  // namespace
