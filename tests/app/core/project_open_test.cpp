#include "app/core/project_open.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/format_change.h"
#include "app/core/layer_file.h"
#include "app/core/old_project_file.h"
#include "tests/support/message_recorder.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

class ProjectOpenTest : public testing::Test {
protected:
    test_support::TempDir dir;
    test_support::MessageRecorder messages;
    test_support::ReferenceStoreReset references;
    std::unique_ptr<sedtrace::ProjectData> pd = test_support::new_project();
};

TEST_F(ProjectOpenTest, AnOldLayoutProjectIsReadWithItsLayerFileConvertedAndGivenASteadyInflow) {
    auto old = test_support::new_project();
    test_support::fill_lake(*old);
    old->NumContaminants = 1;
    old->MixedSedParticleDen = 2.65e6;  // the old layout held densities in g/m^3
    ASSERT_TRUE(sedtrace::write_old_format_input(*old, dir.file("Lake.SDX"), 1).ok());
    ASSERT_TRUE(sedtrace::write_layer_file(*old, dir.file("Lake.lyr"), 1).ok());

    pd->ProjectFile = dir.file("Lake.SDX");
    pd->LayerFile = dir.file("Lake.lyr");
    pd->SteadyInflow = false;
    EXPECT_TRUE(sedtrace::open_project_file(*pd).ok());
    EXPECT_EQ(pd->NumContaminants, 1);
    EXPECT_EQ(pd->ChemName(1), "NAPHTHALENE");
    EXPECT_DOUBLE_EQ(pd->MixedSedParticleDen, 2.65);
    EXPECT_TRUE(pd->SteadyInflow);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, sedtrace::kFormatChangeNotice);
}

TEST_F(ProjectOpenTest, AFailedReadIsReturned) {
    ASSERT_TRUE(test_support::write_lake(dir.file("lake.sdv")).ok());
    pd->ProjectFile = dir.file("lake.sdv");
    EXPECT_TRUE(sedtrace::open_project_file(*pd).ok());
    EXPECT_EQ(pd->NumContaminants, 2);

    for (const char* name : {"missing.sdv", "missing.sdx"}) {
        messages.shown.clear();
        pd->ProjectFile = dir.file(name);
        EXPECT_EQ(sedtrace::open_project_file(*pd).number(), basic::kFileNotFound) << name;
        EXPECT_THAT(messages.shown.at(0).text, testing::HasSubstr("File not found")) << name;
    }
    // An old-layout project whose layer file is missing.
    ASSERT_TRUE(sedtrace::write_old_format_input(*pd, dir.file("only.sdx"), 1).ok());
    pd->ProjectFile = dir.file("only.sdx");
    pd->LayerFile = dir.file("only.lyr");
    EXPECT_FALSE(sedtrace::open_project_file(*pd).ok());
}

}  // namespace
