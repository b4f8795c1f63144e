// The sample project that ships in examples/: the example lake of the test
// catalogue as the program's own writer writes it, and a project the engine
// runs. SEDTRACE_WRITE_EXAMPLES=1 writes the file anew instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/core/engine_driver.h"
#include "app/core/engine_exchange/model_output.h"
#include "app/core/project_file.h"
#include "tests/support/engine_folder.h"
#include "tests/support/message_recorder.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kExample = std::string(SEDTRACE_TEST_DATA_DIR) + "/../../examples/lake.sdv";

void adjust(sedtrace::ProjectData& pd) { test_support::fill_example_lake(pd); }

TEST(ExampleProject, TheLakeIsTheCataloguesExampleLakeAsTheProgramWritesIt) {
    if (const char* write = std::getenv("SEDTRACE_WRITE_EXAMPLES"); write != nullptr && *write == '1') {
        ASSERT_TRUE(test_support::write_lake(kExample, adjust).ok());
        GTEST_SKIP() << "written " << kExample;
    }
    test_support::TempDir dir;
    ASSERT_TRUE(test_support::write_lake(dir.file("lake.sdv"), adjust).ok());
    EXPECT_EQ(test_support::read_bytes(kExample), test_support::read_bytes(dir.file("lake.sdv")))
        << "examples/lake.sdv differs from the example lake: run this test with SEDTRACE_WRITE_EXAMPLES=1";
}

TEST(ExampleProject, TheEngineRunsTheLakeAndItsWaterLoadingReachesTheWater) {
    test_support::MessageRecorder messages;
    test_support::ReferenceStoreReset references;
    test_support::TempDir dir;
    test_support::EngineFolder program;
    program.install_real_engine();
    std::filesystem::copy_file(kExample, dir.file("lake.sdv"));

    auto pd = test_support::new_project();
    pd->ProgramDir = program.path();
    pd->ProjectFile = dir.file("lake.sdv");
    pd->LayerFile = dir.file("lake.lyr");
    ASSERT_TRUE(sedtrace::ReadProjectFile(*pd, false).ok());
    EXPECT_FALSE(pd->SteadyInflow);
    EXPECT_EQ(pd->WaterFlux(1).Count(), 4);
    EXPECT_EQ(pd->NumVarIC(2), 3);
    ASSERT_TRUE(sedtrace::run_engine(*pd, {{}, true}));
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(sedtrace::ReadModelOutput(*pd, 1), 101);
    // The loading of naphthalene peaks at 2 years; phenanthrene has no inflow.
    EXPECT_GT(pd->ResultConcWater(1, 21), pd->ResultConcWater(1, 101));
    EXPECT_GT(pd->ResultConcWater(1, 21), 0);
}

}  // namespace
