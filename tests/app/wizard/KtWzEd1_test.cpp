#include "app/wizard/KtWzEd1.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <map>

#include "app/core/derived_names.h"
#include "app/core/format_change.h"
#include "app/core/layer_file.h"
#include "app/core/old_project_file.h"
#include "app/core/project_file.h"
#include "app/shell/startup.h"
#include "tests/app/wizard/wizard_fixture.h"
#include "tests/support/host_files.h"
#include "tests/support/temp_dir.h"

namespace {

using shell_test::ProgramEnded;
using ::testing::ElementsAre;

constexpr const char* kPage = "KtWzEd1";

class WaterColumnTest : public wizard_test::WizardTest {
protected:
    WaterColumnTest() {
        pd.WaterSurfaceArea = 1000;
        pd.WaterDepth = 2;
        pd.FlowThrough = 0;
        pd.Tau = 4;
        pd.SuspSolidsConcInH2O = 10;
        pd.WghtFracCarbonSolidsInH2O = 0.02;
        pd.SteadyInflow = true;
    }
    QRadioButton& option(const char* name) { return gui.control<QRadioButton>(kPage, name); }
    bool enabled(const char* name) { return gui.control<QWidget>(kPage, name).isEnabled(); }
};

TEST_F(WaterColumnTest, RecalculateDerivesTheFourthValueIntoCalcValue1Only) {
    show(kPage);
    EXPECT_EQ(label(kPage, "Label14"), "Calculated Flow Through (m^3/yr)");  // from the zero at load
    gui.click(kPage, "Recalculate");
    EXPECT_EQ(pd.CalcValue1, 500);
    EXPECT_EQ(pd.FlowThrough, 0);
    EXPECT_EQ(text(kPage, "Text8"), "500.0000");
    // The derived value reads as a value, in normal text, but takes no typing.
    EXPECT_TRUE(enabled("Text8"));
    EXPECT_TRUE(box(kPage, "Text8").isReadOnly());
    gui.type(kPage, "Text8", "7");
    EXPECT_EQ(text(kPage, "Text8"), "500.0000");
    EXPECT_TRUE(pd.ProjectChanged);
    EXPECT_TRUE(save_enabled(kPage));

    // The same result again marks nothing.
    pd.ProjectChanged = false;
    gui.click(kPage, "Recalculate");
    EXPECT_FALSE(pd.ProjectChanged);

    gui.click(kPage, "Next");
    gui.settle();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzEd2"));
}

TEST_F(WaterColumnTest, FourValuesSetAreReportedYetNextMovesOn) {
    pd.FlowThrough = 250;
    show(kPage);
    EXPECT_EQ(label(kPage, "Label14"), " ");
    gui.expect_message("Only three values should be set");
    gui.click(kPage, "Next");
    gui.settle();
    EXPECT_EQ(gui.messages()[0].style, unsigned{basic::OKOnly});
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzEd2"));
}

TEST_F(WaterColumnTest, TwoZerosFailNextAfterRecalculateHadItsSay) {
    pd.Tau = 0;  // with Q = 0: rule 1 divides by Q
    show(kPage);
    gui.expect_message("Only one value may be 0");
    gui.expect_message("One or more values are invalid.");
    gui.click(kPage, "Next");
    EXPECT_TRUE(gui.is_shown(kPage));
    EXPECT_EQ(pd.CalcValue1, 0);
    EXPECT_EQ(label(kPage, "Label14"), "Calculated Residence Time (years)");
}

TEST_F(WaterColumnTest, AZeroTypedIntoSuspendedSolidsIsNotStored) {
    show(kPage);
    enter(kPage, "Text9", "0", "Text10");
    EXPECT_EQ(pd.SuspSolidsConcInH2O, 10);
    enter(kPage, "Text6", "0", "Text10");  // 0 marks the value to derive
    EXPECT_EQ(pd.FlowThrough, 0);
    EXPECT_EQ(text(kPage, "Text6"), "0.0000");
}

TEST_F(WaterColumnTest, TheOptionsSetTheInflowTypeOnlyWhenClicked) {
    show(kPage);
    EXPECT_TRUE(option("optSS").isChecked());
    EXPECT_FALSE(pd.ProjectChanged);
    gui.click(kPage, "optTV");
    EXPECT_FALSE(pd.SteadyInflow);
    EXPECT_TRUE(pd.ProjectChanged);
    EXPECT_TRUE(save_enabled(kPage));
    gui.click(kPage, "optSS");
    EXPECT_TRUE(pd.SteadyInflow);
    EXPECT_EQ(pd.CurrentField, "");
}

TEST_F(WaterColumnTest, HostModeLocksBackAndTheOptionsAndOffersTheImport) {
    pd.FrameworkMode = true;
    pd.SteadyInflow = false;
    show(kPage);
    EXPECT_FALSE(enabled("Back"));
    EXPECT_FALSE(enabled("optSS"));
    EXPECT_FALSE(enabled("optTV"));
    EXPECT_TRUE(enabled("btnImport"));
    EXPECT_TRUE(option("optTV").isChecked());
    EXPECT_EQ(colour(kPage, "Q"), sedtrace::kInvalidColour);  // a stored 0
    EXPECT_EQ(colour(kPage, "Aw"), sedtrace::kValidColour);
    EXPECT_EQ(colour(kPage, "CalcValue1"), sedtrace::kInvalidColour);
    gui.click(kPage, "Recalculate");
    EXPECT_EQ(colour(kPage, "CalcValue1"), sedtrace::kValidColour);
}

TEST_F(WaterColumnTest, OutsideHostModeTheImportIsDisabled) {
    show(kPage);
    EXPECT_FALSE(enabled("btnImport"));
    EXPECT_TRUE(enabled("Back"));
    gui.click(kPage, "Back");
    gui.settle();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzCont"));
}

TEST_F(WaterColumnTest, TabFollowsTheLayoutDownThePageToTheFrameButtons) {
    show(kPage);
    std::vector<std::string> order;
    ui::Form& page = gui.form(kPage);
    for (QWidget* w = page.nextInFocusChain(); w != &page; w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus) order.push_back(w->objectName().toStdString());
    }
    // The derived value and Recalculate stand below the four boxes of the morphometry.
    EXPECT_THAT(order, ElementsAre("Text4", "Text5", "Text6", "Text7", "Text8", "Recalculate", "Text9", "Text10",
                                   "optSS", "optTV", "btnImport", "cmdRefs", "Help", "Save", "Back", "Next", "Exit"));
}

// The width a box has for its text: inside its frame and its margins.
int text_room(const QLineEdit& box) {
    QStyleOptionFrame frame;
    frame.initFrom(&box);
    frame.rect = box.rect();
    frame.lineWidth = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &box);
    const QRect inside = box.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &box);
    return inside.width() - box.textMargins().left() - box.textMargins().right() - 2 * 2;  // the box's own margin
}

TEST_F(WaterColumnTest, EveryBoxShowsTheLongestTextOfItsFormWholeAndWidensWithThePage) {
    pd.WaterSurfaceArea = 1.5e12;  // "1500000000000.0000"
    pd.FlowThrough = 1e11;
    show(kPage);
    ui::Form& page = gui.form(kPage);
    std::map<std::string, int> widths;
    for (const auto& f : static_cast<sedtrace::InputForm&>(page).fields()) {
        SCOPED_TRACE(f->key());
        const QLineEdit& b = *f->box();
        const QString longest = QString::fromStdString(f->row().display.longest_text());
        EXPECT_GE(text_room(b), b.fontMetrics().horizontalAdvance(longest));
        EXPECT_GE(text_room(b), b.fontMetrics().horizontalAdvance(b.text()));
        widths[f->key()] = b.width();
    }
    EXPECT_EQ(text(kPage, "Text4"), "1500000000000.0000");

    page.resize(page.width() + 300, page.height());
    gui.settle();
    for (const auto& f : static_cast<sedtrace::InputForm&>(page).fields())
        EXPECT_GT(f->box()->width(), widths[f->key()]) << f->key();
}

class WaterColumnImportTest : public WaterColumnTest {
protected:
    WaterColumnImportTest() {
        pd.FrameworkMode = true;
        pd.ProjectFile = dir.file("host.sdv");
        pd.LayerFile = dir.file("host.lyr");
    }
    // Writes the project under another name with other water-column values,
    // then puts the host's values back.
    void write_source(const std::string& name, bool old_layout) {
        const std::string path = dir.file(name);
        pd.WaterSurfaceArea = 5000;
        pd.WaterDepth = 3;
        pd.SuspSolidsConcInH2O = 12.5;
        pd.NumContaminants = 1;
        pd.ChemName(1) = "PHENOL";
        if (old_layout) {
            ASSERT_TRUE(sedtrace::write_old_format_input(pd, path, 1).ok());
            ASSERT_TRUE(sedtrace::write_layer_file(pd, sedtrace::derived_file_name(path, "lyr"), 1).ok());
        } else
            ASSERT_TRUE(sedtrace::write_project_file(pd, path).ok());
        pd.WaterSurfaceArea = 1000;
        pd.WaterDepth = 2;
        pd.SuspSolidsConcInH2O = 10;
    }
    test_support::TempDir dir;
};

TEST_F(WaterColumnImportTest, ImportTakesTheDataButKeepsTheProjectsNames) {
    write_source("other.sdv", false);
    show(kPage);
    gui.expect_file_dialog([this](const ui::FileDialogRequest&) {
        EXPECT_NE(pd.DialogHook, 0);  // the dialog is bracketed by the hook
        return std::optional<std::string>(dir.file("other.sdv"));
    });
    gui.click(kPage, "btnImport");

    ASSERT_EQ(gui.file_dialogs().size(), 1u);
    const ui::FileDialogRequest& shown = gui.file_dialogs()[0];
    EXPECT_EQ(shown.mode, ui::FileDialogRequest::kOpen);
    EXPECT_EQ(shown.filter, "Sedtrace Data File (*.sdx)|*.sdx|Sedtrace 4.0 Data File (*.sdv)|*.sdv");
    EXPECT_EQ(shown.filter_index, 2);
    EXPECT_EQ(shown.default_ext, ".sdv");

    EXPECT_EQ(pd.WaterSurfaceArea, 5000);
    EXPECT_EQ(text(kPage, "Text4"), "5000.0000");
    EXPECT_EQ(text(kPage, "Text9"), "12.5000");
    EXPECT_EQ(pd.ProjectFile, dir.file("host.sdv"));
    EXPECT_EQ(pd.LayerFile, dir.file("host.lyr"));
    EXPECT_TRUE(pd.ProjectChanged);
    EXPECT_TRUE(save_enabled(kPage));
    EXPECT_FALSE(pd.FormLoading);
    EXPECT_EQ(pd.DialogHook, 0);
}

TEST_F(WaterColumnImportTest, AnOldLayoutImportWarnsOfTheFormatAndTurnsToTimeVaryingInflow) {
    write_source("old.SDX", true);
    pd.SteadyInflow = true;
    show(kPage);
    gui.expect_file_dialog(dir.file("old.SDX"));
    gui.expect_message(sedtrace::kFormatChangeNotice);
    gui.click(kPage, "btnImport");
    EXPECT_EQ(pd.WaterSurfaceArea, 5000);
    EXPECT_FALSE(pd.SteadyInflow);
    EXPECT_TRUE(option("optTV").isChecked());
    EXPECT_EQ(pd.ProjectFile, dir.file("host.sdv"));
}

TEST_F(WaterColumnImportTest, ACancelledImportChangesNothing) {
    show(kPage);
    gui.expect_file_dialog(std::nullopt);
    gui.click(kPage, "btnImport");
    EXPECT_EQ(pd.WaterSurfaceArea, 1000);
    EXPECT_FALSE(pd.ProjectChanged);
    EXPECT_EQ(pd.DialogHook, 0);
    EXPECT_TRUE(gui.messages().empty());
}

TEST_F(WaterColumnTest, TheHostSourceRoadOpensThisPageForEditing) {
    test_support::TempDir dir;
    test_support::host::write_lake_gid(dir.file("Lake"), true);
    sedtrace::Main({"/src", dir.file("Lake"), "", dir.file("Out"), "x", "y", "MOD7"});
    gui.settle();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzEd1"));
    EXPECT_FALSE(enabled("Back"));
    EXPECT_TRUE(option("optTV").isChecked());
}

}  // namespace
