// The roads with the placeholders of the parts not built yet, as this
// build runs them: each such part says so in the run log (host mode) or a
// message box and fails, so that no road takes its absence for a success.
// This program is built without the stand-ins of pending_parts.cpp.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/not_built.h"
#include "app/core/run_log.h"
#include "app/host/gid_file.h"
#include "app/shell/save_project.h"
#include "app/shell/startup.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/engine_folder.h"
#include "tests/support/host_files.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

using shell_test::ProgramEnded;

std::string not_built(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "0: " + line + " is not built yet.\r\n";
    return text;
}

std::string log_of(const std::vector<std::string>& lines) { return "Sedtrace Error Log\r\n\r\n" + not_built(lines); }

class UnbuiltPartsTest : public shell_test::ShellTest {
protected:
    UnbuiltPartsTest() { std::filesystem::create_directory(dir.file("Runs")); }
    std::vector<std::string> host_args(const char* road) const {
        return {road, dir.file("Runs/Lake"), dir.file("Runs/Out"), "c", "d", "MOD7"};
    }
    std::string run_log() const { return test_support::read_bytes(dir.file("Runs/Out.err")); }
    // The host's global input data of the lake; without the module list,
    // chemicals and locations it is readable but incomplete.
    void write_global_input_data(bool complete) {
        auto lake = test_support::new_project();
        test_support::fill_host_project(*lake, dir.file("Runs"));
        test_support::write_bytes(dir.file("Runs/Lake.gid"), complete ? test_support::host::complete_gid(*lake, "MOD7")
                                                                      : test_support::host::own_section(*lake, "MOD7"));
    }

    test_support::TempDir dir;
};

TEST_F(UnbuiltPartsTest, AnUnattendedRunLeavesEveryPartNotBuiltInTheRunLogInItsOrder) {
    write_global_input_data(false);
    test_support::EngineFolder program;
    program.install_real_engine();
    program.use_as_program_folder();
    testing::internal::CaptureStderr();
    EXPECT_THROW(sedtrace::Main(host_args("/run")), ProgramEnded);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("Writing the host's water-flux file is not built yet."));
    EXPECT_TRUE(pd.HostStartFlag);  // an incomplete .gid does not stop "/run"
    // The engine ran, with the velocity the solids balance derives from the lake's own records.
    EXPECT_TRUE(std::filesystem::exists(dir.file("Runs/Lake_MOD7.sdo")));
    EXPECT_EQ(run_log(),
              log_of({"Writing the host's surface-water concentration file",
                      "Writing the host's sediment concentration file", "Writing the host's water-flux file"}));
}

TEST_F(UnbuiltPartsTest, TheEditingRoadEndsForWantOfTheHostsGlobalInputData) {
    write_global_input_data(false);
    testing::internal::CaptureStderr();
    EXPECT_THROW(sedtrace::Main(host_args("/src")), ProgramEnded);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(run_log(), "Sedtrace Error Log\r\n\r\n0: Global input data incomplete.\r\n");
}

TEST_F(UnbuiltPartsTest, AHostRunWithoutItsGlobalInputDataEndsWithTheReadersLine) {
    testing::internal::CaptureStderr();
    EXPECT_THROW(sedtrace::Main(host_args("/run")), ProgramEnded);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(run_log(), "Sedtrace Error Log\r\n\r\n53: File not found\r\n");
}

TEST_F(UnbuiltPartsTest, SavingInHostModeWritesTheGlobalInputDataAndTheReferences) {
    test_support::fill_host_project(pd, dir.file("Runs"));
    pd.ProjectChanged = true;
    ASSERT_TRUE(sedtrace::CreateErrorLog(pd).ok());
    EXPECT_TRUE(sedtrace::SaveProject(pd));
    EXPECT_FALSE(pd.ProjectChanged);
    EXPECT_TRUE(std::filesystem::exists(dir.file("Runs/Out.gid")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("Runs/Lake.ref")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("Runs/Out.err")) && run_log().size() > 22);
}

TEST_F(UnbuiltPartsTest, OutsideHostModeAPartNotBuiltSaysSoInAMessageBox) {
    gui.expect_message("A part of the program is not built yet.");
    sedtrace::report_not_built(pd, "A part of the program");
    EXPECT_EQ(gui.messages()[0].style, unsigned{basic::OKOnly | basic::Exclamation});
}

}  // namespace
