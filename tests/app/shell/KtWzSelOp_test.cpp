// The choice of operation: its four roads, the file dialogs and the
// failures that keep it shown.
#include "app/shell/KtWzSelOp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QRadioButton>
#include <filesystem>
#include <memory>

#include "app/core/format_change.h"
#include "app/core/layer_file.h"
#include "app/core/old_project_file.h"
#include "app/core/partition.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

using shell_test::ProgramEnded;
using ::testing::ElementsAre;

class KtWzSelOpTest : public shell_test::ShellTest {
protected:
    KtWzSelOpTest() {
        for (const char* page : {"KtWzCont", "KtWzParm", "KtWzRun"}) gui.add_stub_form(page);
    }
    // Whether constituent c's derived values are those the core derives from the lake.
    bool recalculated(int c) {
        const std::unique_ptr<sedtrace::ProjectData> lake = test_support::new_project();
        test_support::fill_lake(*lake);
        EXPECT_TRUE(sedtrace::derive_constituent_values(*lake, c).ok());
        return pd.VolatilizationRate(c) > 0 && pd.VolatilizationRate(c) == lake->VolatilizationRate(c) &&
               pd.Fdps(c) == lake->Fdps(c);
    }
    void choose(int option) {
        ASSERT_TRUE(ui::show_form("KtWzSelOp"));
        gui.click("KtWzSelOp", "Option1_" + std::to_string(option));
    }
    void next() {
        gui.click("KtWzSelOp", "Next");
        gui.settle();
    }

    test_support::TempDir dir;
};

TEST_F(KtWzSelOpTest, TheLastChoiceIsPreselectedAndTheFifthOptionIsNotShown) {
    pd.OperationMode = 2;
    ASSERT_TRUE(ui::show_form("KtWzSelOp"));
    EXPECT_TRUE(gui.control<QRadioButton>("KtWzSelOp", "Option1_2").isChecked());
    EXPECT_FALSE(gui.control<QRadioButton>("KtWzSelOp", "Option1_4").isVisible());
    EXPECT_EQ(gui.control<QRadioButton>("KtWzSelOp", "Option1_3").text(), "View Existing Output");
    gui.click("KtWzSelOp", "Option1_3");
    EXPECT_EQ(pd.OperationMode, 3);
}

TEST_F(KtWzSelOpTest, CreateNewFileResetsTheProjectButKeepsTheRunParameters) {
    test_support::fill_lake(pd);
    pd.ProjectChanged = false;
    choose(0);
    next();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzCont"));
    EXPECT_EQ(pd.OperationMode, 1);  // the reset's
    EXPECT_EQ(pd.NumContaminants, 0);
    EXPECT_TRUE(pd.ProjectChanged);
    EXPECT_EQ(pd.HKEndTime, 10);
    EXPECT_EQ(pd.ReturnForm, "KtWzSelOp");
    EXPECT_TRUE(gui.file_dialogs().empty());
}

TEST_F(KtWzSelOpTest, EditingReadsTheChosenProjectAndFormsItsNames) {
    ASSERT_TRUE(test_support::write_lake(dir.file("Lake.SDV")).ok());
    choose(1);
    gui.expect_file_dialog(dir.file("Lake.SDV"));
    next();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzCont"));
    const ui::FileDialogRequest& asked = gui.file_dialogs().at(0);
    EXPECT_EQ(asked.mode, ui::FileDialogRequest::kOpen);
    EXPECT_EQ(asked.filter, "Sedtrace Data File (*.sdx)|*.sdx|Sedtrace 4.0 Data File (*.sdv)|*.sdv");
    EXPECT_EQ(asked.filter_index, 2);
    EXPECT_EQ(asked.default_ext, ".sdv");
    EXPECT_EQ(pd.ProjectFile, dir.file("Lake.SDV"));
    EXPECT_EQ(pd.LayerFile, dir.file("Lake.lyr"));
    EXPECT_EQ(pd.AviFileName, dir.file("Lake.avi"));
    EXPECT_EQ(pd.NumContaminants, 2);
    EXPECT_FALSE(pd.ProjectChanged);
    EXPECT_EQ(pd.VolatilizationRate(1), 0);  // editing recomputes nothing
    EXPECT_EQ(pd.DialogHook, 0);
}

TEST_F(KtWzSelOpTest, AnOldLayoutProjectIsReadWithItsLayerFileAndTheNotice) {
    auto old = test_support::new_project();
    test_support::fill_lake(*old);
    ASSERT_TRUE(sedtrace::write_old_format_input(*old, dir.file("Lake.SDX"), 1).ok());
    ASSERT_TRUE(sedtrace::write_layer_file(*old, dir.file("Lake.lyr"), 1).ok());
    choose(2);
    gui.expect_file_dialog(dir.file("Lake.SDX"));
    gui.expect_message(sedtrace::kFormatChangeNotice);
    next();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzParm"));
    EXPECT_EQ(pd.LayerFile, dir.file("Lake.lyr"));
    EXPECT_TRUE(pd.SteadyInflow);
    EXPECT_GT(pd.VolatilizationRate(1), 0);
}

TEST_F(KtWzSelOpTest, RunningRecomputesEveryConstituentAndKeepsTheCurrentOne) {
    ASSERT_TRUE(test_support::write_lake(dir.file("lake.sdv")).ok());
    pd.CurContaminant = 2;
    choose(2);
    gui.expect_file_dialog(dir.file("lake.sdv"));
    next();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzParm"));
    EXPECT_TRUE(recalculated(1));
    EXPECT_TRUE(recalculated(2));
    EXPECT_EQ(pd.CurContaminant, 2);

    // A project without constituents goes straight on.
    ui::unload_all_forms();
    ASSERT_TRUE(test_support::write_lake(dir.file("empty.sdv"), [](auto& p) { p.NumContaminants = 0; }).ok());
    choose(2);
    gui.expect_file_dialog(dir.file("empty.sdv"));
    next();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzParm"));
}

TEST_F(KtWzSelOpTest, ViewingReadsTheBundlesInputCopyAndNamesItsProfileCopies) {
    std::filesystem::create_directory(dir.file("Runs.v1"));
    ASSERT_TRUE(test_support::write_lake(dir.file("Runs.v1/Lake.sdi")).ok());
    choose(3);
    gui.expect_file_dialog(dir.file("Runs.v1/Lake.sdo"));
    next();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzRun"));
    const ui::FileDialogRequest& asked = gui.file_dialogs().at(0);
    EXPECT_EQ(asked.filter, "Sedtrace Output Files (*.sdo)|*.sdo");
    EXPECT_EQ(asked.filter_index, 1);
    EXPECT_EQ(asked.default_ext, ".sdo");
    EXPECT_EQ(pd.OutputFile, dir.file("Runs.v1/Lake.sdo"));
    EXPECT_EQ(pd.ProjectFile, dir.file("Runs.v1/Lake.sdi"));
    EXPECT_EQ(pd.ProfileFileBase, dir.file("Runs.v1/Lake.pro"));
    EXPECT_EQ(pd.PwProfileFileBase, dir.file("Runs.v1/Lake.pro"));
    EXPECT_EQ(pd.AviFileName, dir.file("Runs.v1/Lake.avi"));
    EXPECT_EQ(pd.ReturnForm, "KtWzSelOp");
    EXPECT_TRUE(recalculated(1));
    EXPECT_TRUE(recalculated(2));
}

TEST_F(KtWzSelOpTest, ACancelledDialogOrAFileThatCannotBeReadKeepsThePageShown) {
    for (int option : {1, 2, 3}) {
        SCOPED_TRACE(option);
        choose(option);
        gui.expect_file_dialog(std::nullopt);
        next();
        EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzSelOp"));
        EXPECT_EQ(pd.DialogHook, 0);
    }
    EXPECT_TRUE(gui.messages().empty());

    test_support::write_bytes(dir.file("broken.sdv"), "# Sedtrace Version\r\n4.3.4\r\n# Model Parameters\r\nten\r\n");
    struct Failure {
        int option;
        std::string file, message;
    } failures[] = {
        {1, dir.file("broken.sdv"), "Error Reading Sdx File: Type mismatch"},
        {2, dir.file("missing.sdv"), "Error Reading Sdx File: File not found"},
        {3, dir.file("missing.sdo"), "Error Reading Sdx File: File not found"},  // its input copy
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.file);
        choose(f.option);
        gui.expect_file_dialog(f.file);
        gui.expect_message(f.message);
        next();
        // The reader has said why; the road does not go on with half a project.
        EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzSelOp"));
    }
}

TEST_F(KtWzSelOpTest, BackLeadsToTheStartScreenAndExitEnds) {
    pd.DisclaimerShown = 1;
    ASSERT_TRUE(ui::show_form("KtWzSelOp"));
    gui.click("KtWzSelOp", "Back");
    gui.settle();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("frmMain"));
    ui::unload_all_forms();
    ASSERT_TRUE(ui::show_form("KtWzSelOp"));
    EXPECT_THROW(gui.click("KtWzSelOp", "Exit"), ProgramEnded);
}

}  // namespace
