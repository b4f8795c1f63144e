#include "platform/ui/common_dialog.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

#include "platform/basic/run_error.h"
#include "platform/ui/file_dialog.h"
#include "tests/support/gui_harness.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(FileFilter, OriginalFiltersBecomeEntries) {
    const auto two = ui::parse_file_filter("Sedtrace Data File (*.sdx)|*.sdx|Sedtrace 4.0 Data File (*.sdv)|*.sdv");
    ASSERT_TRUE(two);
    ASSERT_EQ(two->size(), 2u);
    EXPECT_EQ((*two)[1].description, "Sedtrace 4.0 Data File (*.sdv)");
    EXPECT_EQ((*two)[1].patterns, std::vector<std::string>{"*.sdv"});

    const auto several = ui::parse_file_filter("Data (*.txt;*.dat)|*.txt;*.dat");
    ASSERT_TRUE(several);
    EXPECT_EQ((*several)[0].patterns, (std::vector<std::string>{"*.txt", "*.dat"}));

    for (const char* malformed : {"Only a description", "a|*.x|b", "a|", "a|*.x;"}) {
        SCOPED_TRACE(malformed);
        EXPECT_FALSE(ui::parse_file_filter(malformed));
    }
}

TEST(FileFilter, QtFiltersMatchWithoutRegardToCase) {
    const auto filters = ui::parse_file_filter("Sedtrace 4 Format (*.sdv)|*.sdv");
    const std::vector<std::string> names = ui::qt_name_filters(*filters);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("Sedtrace 4 Format (*.sdv) (", 0), 0u);

    // Qt's own matcher, told to respect case, still finds both spellings.
    test_support::TempDir dir;
    for (const char* f : {"LAKE.SDV", "lake.sdv", "lake.sdx", "lake.sdv.bak"})
        test_support::write_bytes(dir.file(f), "");
    const QString pattern = QString::fromStdString(names[0]).section('(', -1).chopped(1);
    QDir qdir(QString::fromStdString(dir.path().string()));
    QStringList found = qdir.entryList(QStringList{pattern}, QDir::Files | QDir::CaseSensitive, QDir::Name);
    EXPECT_EQ(found, (QStringList{"LAKE.SDV", "lake.sdv"}));
}

class CommonDialogTest : public ::testing::Test {
protected:
    test_support::GuiHarness gui;
    ui::CommonDialog cdlg;
};

TEST_F(CommonDialogTest, ShowSaveHandsTheSettingsToTheDialogAndTakesTheChosenName) {
    cdlg.FileName = "";
    cdlg.DefaultExt = ".sdv";
    cdlg.Filter = "Sedtrace 4 Format (*.sdv)|*.sdv";
    cdlg.FilterIndex = 1;
    cdlg.CancelError = true;
    gui.expect_file_dialog(std::string("/data/lake.sdv"));
    EXPECT_TRUE(basic::run_guarded([&] { cdlg.ShowSave(); }).ok());
    EXPECT_EQ(cdlg.FileName, "/data/lake.sdv");

    ASSERT_EQ(gui.file_dialogs().size(), 1u);
    const ui::FileDialogRequest& shown = gui.file_dialogs()[0];
    EXPECT_EQ(shown.mode, ui::FileDialogRequest::kSave);
    EXPECT_EQ(shown.filter, "Sedtrace 4 Format (*.sdv)|*.sdv");
    EXPECT_EQ(shown.default_ext, ".sdv");
    EXPECT_EQ(shown.filter_index, 1);
}

TEST_F(CommonDialogTest, CancelRaisesTheCancelErrorOnlyWhenAskedTo) {
    cdlg.Filter = "Sedtrace Output Files (*.sdo)|*.sdo";
    cdlg.FileName = "kept.sdo";
    cdlg.CancelError = true;
    gui.expect_file_dialog(std::nullopt);
    const basic::Status cancelled = basic::run_guarded([&] { cdlg.ShowOpen(); });
    EXPECT_EQ(cancelled.number(), ui::kCancelError);
    EXPECT_EQ(cancelled.description(), "Cancel was selected.");
    EXPECT_EQ(cdlg.FileName, "kept.sdo");

    cdlg.CancelError = false;
    gui.expect_file_dialog(std::nullopt);
    EXPECT_TRUE(basic::run_guarded([&] { cdlg.ShowOpen(); }).ok());
    EXPECT_EQ(cdlg.FileName, "kept.sdo");
}

TEST_F(CommonDialogTest, MalformedFilterIsAnErrorAndShowsNoDialog) {
    cdlg.Filter = "no pattern";
    EXPECT_EQ(basic::run_guarded([&] { cdlg.ShowOpen(); }).number(), basic::kInvalidProcedureCall);
    EXPECT_TRUE(gui.file_dialogs().empty());
}

TEST_F(CommonDialogTest, NoDialogInstalledCountsAsCancelled) {
    ui::FileDialogHandler scripted = ui::set_file_dialog_handler(nullptr);
    cdlg.CancelError = true;
    testing::internal::CaptureStderr();
    EXPECT_EQ(basic::run_guarded([&] { cdlg.ShowSave(); }).number(), ui::kCancelError);
    testing::internal::GetCapturedStderr();
    ui::set_file_dialog_handler(std::move(scripted));
}

}  // namespace
