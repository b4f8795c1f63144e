#include "app/shell/frmMain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/shell/VXWzAbt.h"
#include "app/shell/VXWzDis.h"
#include "app/shell/wizard_caption.h"
#include "platform/ui/form_registry.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

using shell_test::ProgramEnded;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class StartScreenTest : public shell_test::ShellTest {
protected:
    std::string text(const std::string& form, const std::string& label) {
        return gui.control<QLabel>(form, label).text().toStdString();
    }
};

TEST_F(StartScreenTest, FirstLoadingShowsTheDisclaimerAloneForTenSeconds) {
    bool alone = false;
    gui.clock().at(5, [&] {
        alone = gui.is_shown("VXWzDis") && !gui.is_shown("frmMain");
        EXPECT_FALSE(gui.control<QPushButton>("VXWzDis", "cmdBack").isEnabled());
        EXPECT_TRUE(gui.control<QPushButton>("VXWzDis", "cmdNext").isEnabled());
    });
    ASSERT_TRUE(ui::show_form("frmMain"));
    EXPECT_TRUE(alone);
    EXPECT_GE(gui.clock().elapsed(), 10.0);
    EXPECT_LT(gui.clock().elapsed(), 10.2);
    EXPECT_FALSE(gui.is_loaded("VXWzDis"));
    EXPECT_THAT(ui::visible_forms(), ElementsAre("frmMain"));
    EXPECT_EQ(pd.DisclaimerShown, 1);

    EXPECT_EQ(gui.form("frmMain").caption(), "VORNEX Applications - SEDTRACE Version 4.3.4");
    EXPECT_EQ(text("frmMain", "lblUpdate"), "SEDTRACE v4.3.4 - Last modified on 14 June, 2010");
    EXPECT_EQ(text("frmMain", "lblSummary"),
              "SEDTRACE is a contaminant fate model for surface water systems where contaminant loadings "
              "and in-place contaminated sediments can be included.");
    EXPECT_EQ(text("frmMain", "Label2"), "Original development:");
    for (const char* credit : {"Label3", "Label4", "Label5"}) EXPECT_FALSE(text("frmMain", credit).empty());
}

TEST_F(StartScreenTest, NextOnTheDisclaimerEndsTheSplashAtOnce) {
    gui.clock().at(2, [&] { gui.click("VXWzDis", "cmdNext"); });
    ui::show_form("frmMain");
    EXPECT_LT(gui.clock().elapsed(), 2.2);
    EXPECT_TRUE(gui.is_shown("frmMain"));
    EXPECT_FALSE(gui.is_loaded("VXWzDis"));
    EXPECT_EQ(pd.DisclaimerShown, 1);
}

TEST_F(StartScreenTest, TheDisclaimersCloseBoxEndsTheSplashAsNextDoes) {
    gui.clock().at(2, [&] { gui.form("VXWzDis").close(); });
    ui::show_form("frmMain");
    EXPECT_LT(gui.clock().elapsed(), 2.2);
    EXPECT_THAT(ui::visible_forms(), ElementsAre("frmMain"));
    EXPECT_FALSE(gui.is_loaded("VXWzDis"));
    EXPECT_EQ(pd.DisclaimerShown, 1);
}

TEST_F(StartScreenTest, ExitOnTheDisclaimerDuringTheSplashEndsTheProgram) {
    gui.clock().at(1, [&] { gui.click("VXWzDis", "Cancel"); });
    EXPECT_THROW(ui::show_form("frmMain"), ProgramEnded);
    EXPECT_FALSE(gui.is_shown("frmMain"));
}

TEST_F(StartScreenTest, LaterLoadingsShowNoSplash) {
    ui::show_form("frmMain");
    ui::unload_form("frmMain");
    const double before = gui.clock().elapsed();
    ui::show_form("frmMain");
    EXPECT_EQ(gui.clock().elapsed(), before);
    EXPECT_FALSE(gui.is_loaded("VXWzDis"));
}

class StartScreenShownTest : public StartScreenTest {
protected:
    StartScreenShownTest() {
        pd.DisclaimerShown = 1;
        ui::show_form("frmMain");
    }
};

TEST_F(StartScreenShownTest, AboutIsModalAndItsBackReturnsToTheStartScreen) {
    gui.on_modal("VXWzAbt", [&](ui::Form& about) {
        EXPECT_EQ(about.caption(), "VORNEX Applications   About VORNEX");
        EXPECT_EQ(text("VXWzAbt", "LabelVXT"), "VORNEX");
        EXPECT_EQ(text("VXWzAbt", "LabelVX"), QString(sedtrace::kAboutText).replace('\r', '\n').toStdString());
        gui.click("VXWzAbt", "Next");  // has no action
        EXPECT_TRUE(about.isVisible());
        gui.click("VXWzAbt", "Back");
    });
    gui.click("frmMain", "AboutVX");
    EXPECT_FALSE(gui.is_loaded("VXWzAbt"));
    EXPECT_THAT(ui::visible_forms(), ElementsAre("frmMain"));
}

TEST_F(StartScreenShownTest, ExitOnAboutEndsTheProgram) {
    gui.on_modal("VXWzAbt", [&](ui::Form&) { gui.click("VXWzAbt", "Cancel"); });
    EXPECT_THROW(gui.click("frmMain", "AboutVX"), ProgramEnded);
}

TEST_F(StartScreenShownTest, DisclaimerButtonShowsTheDisclaimerModal) {
    gui.on_modal("VXWzDis", [&](ui::Form& dis) {
        EXPECT_EQ(dis.caption(), "VORNEX Applications");
        EXPECT_EQ(text("VXWzDis", "LabelDisT"), "DISCLAIMER");
        EXPECT_EQ(text("VXWzDis", "LabelDis"), sedtrace::kDisclaimerText);
        EXPECT_FALSE(gui.control<QPushButton>("VXWzDis", "cmdBack").isEnabled());
        gui.click("VXWzDis", "cmdNext");
    });
    gui.click("frmMain", "Disclaimer");
    EXPECT_THAT(gui.modal_forms_shown(), ElementsAre("VXWzDis"));
    EXPECT_THAT(ui::visible_forms(), ElementsAre("frmMain"));
}

TEST_F(StartScreenShownTest, AboutKotDoesNothing) {
    gui.click("frmMain", "AboutKOT");
    EXPECT_THAT(ui::visible_forms(), ElementsAre("frmMain"));
    EXPECT_TRUE(gui.modal_forms_shown().empty());
}

TEST_F(StartScreenShownTest, NextLeadsToTheChoiceOfOperationWithEditingPreselected) {
    gui.click("frmMain", "Next");
    gui.settle();
    EXPECT_FALSE(gui.is_loaded("frmMain"));
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzSelOp"));
    EXPECT_TRUE(gui.control<QRadioButton>("KtWzSelOp", "Option1_1").isChecked());
}

TEST_F(StartScreenShownTest, ExitEndsTheProgram) { EXPECT_THROW(gui.click("frmMain", "Exit"), ProgramEnded); }

}  // namespace
