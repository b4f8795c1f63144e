#include "app/shell/save_project.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/basic/run_error.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

using basic::MsgBoxAnswer;
using ::testing::HasSubstr;

const char* const kOldLayoutNotice =
    "Beginning with version 4.2 of SEDTRACE, data files can no longer be saved in the old file format (.sdx) "
    "due to significant changes in the model code and data requirements. Select a file name and location for "
    "saving the data in the new file format (.sdv).";

class SaveProjectTest : public shell_test::ShellTest {
protected:
    SaveProjectTest() {
        pd.ProjectFile = dir.file("lake.sdv");
        pd.LayerFile = dir.file("lake.lyr");
        pd.AviFileName = dir.file("lake.avi");
        pd.ProjectChanged = true;
        pd.ModelParametersChanged = true;
        pd.WaterDepth = 3.5;
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir.file(name)); }
    // A save dialog answer that also checks the dialog is bracketed by the hook.
    test_support::FileDialogAnswer choose(const std::string& path) {
        return [this, path](const ui::FileDialogRequest&) {
            EXPECT_NE(pd.DialogHook, 0);
            return std::optional<std::string>(path);
        };
    }

    test_support::TempDir dir;
};

TEST_F(SaveProjectTest, YesOverwritesTheOpenFileAndKeepsItsNames) {
    gui.expect_message("Overwrite Existing File?", MsgBoxAnswer::Yes);
    EXPECT_TRUE(sedtrace::SaveProject(pd));
    EXPECT_EQ(gui.messages()[0].style, unsigned{basic::YesNoCancel});
    EXPECT_EQ(gui.messages()[0].title, basic::kProgramTitle);
    EXPECT_THAT(test_support::read_bytes(dir.file("lake.sdv")), HasSubstr("3.5"));
    EXPECT_EQ(pd.ProjectFile, dir.file("lake.sdv"));
    EXPECT_EQ(pd.LayerFile, dir.file("lake.lyr"));
    EXPECT_EQ(pd.AviFileName, dir.file("lake.avi"));
    EXPECT_FALSE(pd.ProjectChanged);
    EXPECT_FALSE(pd.ModelParametersChanged);
}

TEST_F(SaveProjectTest, NoWritesUnderANewNameAndMovesTheDerivedNames) {
    gui.expect_message("Overwrite Existing File?", MsgBoxAnswer::No);
    gui.expect_file_dialog(choose(dir.file("y.sdv")));
    EXPECT_TRUE(sedtrace::SaveProject(pd));

    ASSERT_EQ(gui.file_dialogs().size(), 1u);
    const ui::FileDialogRequest& shown = gui.file_dialogs()[0];
    EXPECT_EQ(shown.mode, ui::FileDialogRequest::kSave);
    EXPECT_EQ(shown.filter, "Sedtrace 4 Format (*.sdv)|*.sdv");
    EXPECT_EQ(shown.default_ext, ".sdv");
    EXPECT_EQ(shown.file_name, "");

    EXPECT_TRUE(exists("y.sdv"));
    EXPECT_FALSE(exists("lake.sdv"));
    EXPECT_EQ(pd.ProjectFile, dir.file("y.sdv"));
    EXPECT_EQ(pd.LayerFile, dir.file("y.lyr"));
    EXPECT_EQ(pd.AviFileName, dir.file("y.avi"));
    EXPECT_FALSE(pd.ProjectChanged);
    EXPECT_EQ(pd.DialogHook, 0);
}

TEST_F(SaveProjectTest, CancelInTheQuestionWritesNothing) {
    gui.expect_message("Overwrite Existing File?", MsgBoxAnswer::Cancel);
    EXPECT_FALSE(sedtrace::SaveProject(pd));
    EXPECT_FALSE(exists("lake.sdv"));
    EXPECT_TRUE(pd.ProjectChanged);
    EXPECT_TRUE(pd.ModelParametersChanged);
}

TEST_F(SaveProjectTest, CancelledDialogIsSilentAndKeepsTheProjectFile) {
    gui.expect_message("Overwrite Existing File?", MsgBoxAnswer::No);
    gui.expect_file_dialog(std::nullopt);
    EXPECT_FALSE(sedtrace::SaveProject(pd));
    EXPECT_EQ(gui.messages().size(), 1u);
    EXPECT_EQ(pd.ProjectFile, dir.file("lake.sdv"));
    EXPECT_TRUE(pd.ProjectChanged);
    EXPECT_EQ(pd.DialogHook, 0);
}

TEST_F(SaveProjectTest, OldLayoutShowsTheNoticeAndAlwaysAsksForANewName) {
    pd.ProjectFile = dir.file("Lake.SDX");
    gui.expect_message(kOldLayoutNotice);
    gui.expect_file_dialog(choose(dir.file("y.sdv")));
    EXPECT_TRUE(sedtrace::SaveProject(pd));
    EXPECT_EQ(gui.messages()[0].title, "SEDTRACE Data File Format");
    EXPECT_EQ(gui.messages()[0].style, unsigned{basic::Information});
    EXPECT_TRUE(exists("y.sdv"));
    EXPECT_EQ(pd.LayerFile, dir.file("y.lyr"));
    EXPECT_EQ(pd.AviFileName, dir.file("y.avi"));
}

TEST_F(SaveProjectTest, AFolderNamedLikeAnOldLayoutFileDoesNotMakeTheProjectOne) {
    std::filesystem::create_directory(dir.file("old.sdx.files"));
    pd.ProjectFile = dir.file("old.sdx.files/lake.sdv");
    gui.expect_message("Overwrite Existing File?", MsgBoxAnswer::Yes);
    EXPECT_TRUE(sedtrace::SaveProject(pd));
    EXPECT_TRUE(exists("old.sdx.files/lake.sdv"));
}

TEST_F(SaveProjectTest, ANewProjectGoesStraightToTheSaveDialog) {
    // A new project has no file name, or the placeholder name its first
    // constituents gave it, which names no file of the user's.
    for (const char* unsaved : {"", "input.dat"}) {
        SCOPED_TRACE(unsaved);
        pd.ProjectFile = unsaved;
        gui.expect_file_dialog(choose(dir.file("new.sdv")));
        EXPECT_TRUE(sedtrace::SaveProject(pd));
        EXPECT_TRUE(gui.messages().empty());
        EXPECT_TRUE(exists("new.sdv"));
        EXPECT_EQ(pd.ProjectFile, dir.file("new.sdv"));
        EXPECT_EQ(pd.LayerFile, dir.file("new.lyr"));
        std::filesystem::remove(dir.file("new.sdv"));
    }
}

TEST_F(SaveProjectTest, AFailedWriteSaysSoAndKeepsTheProjectChanged) {
    pd.ProjectFile = dir.file("no such folder/lake.sdv");
    gui.expect_message("Overwrite Existing File?", MsgBoxAnswer::Yes);
    gui.expect_message("Error Writing Sdx File: Path not found");
    EXPECT_FALSE(sedtrace::SaveProject(pd));
    EXPECT_TRUE(pd.ProjectChanged);
    EXPECT_TRUE(pd.ModelParametersChanged);
}

TEST_F(SaveProjectTest, AnErrorOnTheWayShowsItsNumberAndUnhooksTheDialog) {
    gui.expect_message("Overwrite Existing File?", MsgBoxAnswer::No);
    gui.expect_file_dialog([](const ui::FileDialogRequest&) -> std::optional<std::string> {
        basic::raise_error(basic::kPathFileAccessError);
    });
    gui.expect_message("75: Path/File access error");
    EXPECT_FALSE(sedtrace::SaveProject(pd));
    EXPECT_EQ(gui.messages()[1].style, unsigned{basic::Exclamation});
    EXPECT_EQ(pd.DialogHook, 0);
    EXPECT_TRUE(pd.ProjectChanged);
}

TEST_F(SaveProjectTest, HostModeHandsTheProjectToTheHostWithoutAQuestion) {
    test_support::make_host_run(pd, dir.path().string());
    pd.ModelParametersChanged = true;
    EXPECT_TRUE(sedtrace::SaveProject(pd));
    EXPECT_FALSE(pd.ProjectChanged);
    EXPECT_FALSE(pd.ModelParametersChanged);
    EXPECT_TRUE(exists("Out.gid"));  // the program's own records, under the run's output name
    EXPECT_TRUE(exists("Lake.ref"));
    EXPECT_FALSE(exists("lake.sdv"));
    EXPECT_TRUE(gui.messages().empty());
    EXPECT_TRUE(gui.file_dialogs().empty());

    // A write that fails goes to the run log and ends the program.
    pd.ProjectChanged = true;
    pd.CmdArgs(1) = dir.file("no such folder/Out");
    EXPECT_THROW(sedtrace::SaveProject(pd), shell_test::ProgramEnded);
    EXPECT_TRUE(pd.ProjectChanged);
}

}  // namespace
