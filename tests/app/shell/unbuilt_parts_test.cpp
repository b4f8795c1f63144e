// The roads with the placeholders of the parts not built yet, as this
// build runs them: each such part says so in the run log (host mode) or a
// message box and fails, so that no road takes its absence for a success.
// This program is built without the stand-ins of pending_parts.cpp.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/partition.h"
#include "app/core/run_log.h"
#include "app/shell/save_project.h"
#include "app/shell/startup.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

using shell_test::ProgramEnded;

std::string log_of(const std::vector<std::string>& lines) {
    std::string text = "Sedtrace Error Log\r\n\r\n";
    for (const std::string& line : lines) text += "0: " + line + " is not built yet.\r\n";
    return text;
}

class UnbuiltPartsTest : public shell_test::ShellTest {
protected:
    UnbuiltPartsTest() { std::filesystem::create_directory(dir.file("Runs")); }
    std::vector<std::string> host_args(const char* road) const {
        return {road, dir.file("Runs/Lake"), dir.file("Runs/Out"), "c", "d", "MOD7"};
    }
    std::string run_log() const { return test_support::read_bytes(dir.file("Runs/Out.err")); }

    test_support::TempDir dir;
};

TEST_F(UnbuiltPartsTest, AnUnattendedRunLeavesEveryPartNotBuiltInTheRunLogInItsOrder) {
    testing::internal::CaptureStderr();
    EXPECT_THROW(sedtrace::Main(host_args("/run")), ProgramEnded);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("The system's solids balance is not built yet."));
    EXPECT_TRUE(pd.HostStartFlag);  // an incomplete .gid does not stop "/run"
    // The engine ran for no constituent.
    EXPECT_EQ(run_log(),
              log_of({"Reading the host's global input data", "The system's solids balance",
                      "Writing the host's surface-water concentration file",
                      "Writing the host's sediment concentration file", "Writing the host's water-flux file"}));
}

TEST_F(UnbuiltPartsTest, TheEditingRoadEndsForWantOfTheHostsGlobalInputData) {
    testing::internal::CaptureStderr();
    EXPECT_THROW(sedtrace::Main(host_args("/src")), ProgramEnded);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(run_log(), log_of({"Reading the host's global input data"}) + "0: Global input data incomplete.\r\n");
}

TEST_F(UnbuiltPartsTest, SavingInHostModeFailsAndSaysWhy) {
    test_support::fill_host_project(pd, dir.file("Runs"));
    pd.ProjectChanged = true;
    ASSERT_TRUE(sedtrace::CreateErrorLog(pd).ok());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(sedtrace::SaveProject(pd));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(pd.ProjectChanged);
    EXPECT_EQ(run_log(), log_of({"Writing the host's global input data"}));
    EXPECT_TRUE(std::filesystem::exists(dir.file("Runs/Lake.ref")));  // the references still go back
}

TEST_F(UnbuiltPartsTest, OutsideHostModeAPartNotBuiltSaysSoInAMessageBox) {
    gui.expect_message("Recalculating a constituent's derived values is not built yet.");
    sedtrace::Recalculate(pd);
    EXPECT_EQ(gui.messages()[0].style, unsigned{basic::OKOnly | basic::Exclamation});
}

}  // namespace
