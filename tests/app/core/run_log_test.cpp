#include "app/core/end_program.h"
#include "app/core/run_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

using sedtrace::ProjectData;
using test_support::read_bytes;

struct ProgramEnded {};

class RunLogTest : public testing::Test {
protected:
    void SetUp() override {
        pd = test_support::new_project();
        test_support::make_host_run(*pd, dir.path().string());
        log_path = dir.file("Out.err");
    }

    // Runs EndProgram and tells whether it ended the program.
    bool ends_program() {
        sedtrace::ScopedEndProgramHook hook([] { throw ProgramEnded{}; });
        try {
            sedtrace::EndProgram(*pd);
        } catch (const ProgramEnded&) {
            return true;
        }
        return false;
    }

    test_support::TempDir dir;
    std::unique_ptr<ProjectData> pd;
    std::string log_path;
};

TEST_F(RunLogTest, CreatedLogHoldsItsHeaderAndAppendedLines) {
    test_support::write_bytes(log_path, "an old log\r\n");
    ASSERT_TRUE(sedtrace::CreateErrorLog(*pd).ok());
    EXPECT_EQ(read_bytes(log_path), "Sedtrace Error Log\r\n\r\n");
    ASSERT_TRUE(sedtrace::AppendErrorLog(*pd, 0, "Model execution failed.").ok());
    ASSERT_TRUE(sedtrace::AppendErrorLog(*pd, 53, "File not found").ok());
    ASSERT_TRUE(sedtrace::AppendErrorLog(*pd, -5, "x").ok());
    EXPECT_EQ(read_bytes(log_path),
              "Sedtrace Error Log\r\n\r\n0: Model execution failed.\r\n53: File not found\r\n-5: x\r\n");
}

TEST_F(RunLogTest, AHostRunWithoutFailuresLeavesNoLog) {
    ASSERT_TRUE(sedtrace::CreateErrorLog(*pd).ok());
    EXPECT_TRUE(ends_program());
    EXPECT_FALSE(std::filesystem::exists(log_path));
}

TEST_F(RunLogTest, AFailedHostRunKeepsItsLog) {
    ASSERT_TRUE(sedtrace::CreateErrorLog(*pd).ok());
    ASSERT_TRUE(sedtrace::AppendErrorLog(*pd, 0, "Model execution failed.").ok());
    EXPECT_TRUE(ends_program());
    EXPECT_EQ(read_bytes(log_path), "Sedtrace Error Log\r\n\r\n0: Model execution failed.\r\n");
}

TEST_F(RunLogTest, EndProgramAlwaysEnds) {
    // No log at all: nothing to delete, the program still ends.
    EXPECT_TRUE(ends_program());
    // Outside host mode the log is not looked at.
    ASSERT_TRUE(sedtrace::CreateErrorLog(*pd).ok());
    pd->FrameworkMode = false;
    EXPECT_TRUE(ends_program());
    EXPECT_TRUE(std::filesystem::exists(log_path));
    // Host mode without its arguments: failures are passed over.
    pd->FrameworkMode = true;
    pd->CmdArgs.redim(-1);
    EXPECT_TRUE(ends_program());
    EXPECT_TRUE(std::filesystem::exists(log_path));
}

TEST_F(RunLogTest, LogFailuresAreStatuses) {
    pd->CmdArgs(1) = dir.file("no/such/folder/Out");
    EXPECT_EQ(sedtrace::CreateErrorLog(*pd).number(), basic::kPathNotFound);
    EXPECT_EQ(sedtrace::AppendErrorLog(*pd, 0, "x").number(), basic::kPathNotFound);
    pd->CmdArgs(1) = "";  // no output base: no log in the working folder
    EXPECT_EQ(sedtrace::CreateErrorLog(*pd).number(), basic::kSubscriptOutOfRange);
    EXPECT_FALSE(std::filesystem::exists(".err"));
    pd->CmdArgs.redim(0);
    EXPECT_EQ(sedtrace::AppendErrorLog(*pd, 0, "x").number(), basic::kSubscriptOutOfRange);
}

}  // namespace

namespace {

TEST(EndProgram, WithoutAHookTheProcessExits) {
    auto pd = std::make_unique<sedtrace::ProjectData>();
    EXPECT_EXIT(sedtrace::EndProgram(*pd), testing::ExitedWithCode(0), "");
}

}  // namespace
