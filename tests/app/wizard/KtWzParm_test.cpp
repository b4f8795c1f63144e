// The model-parameter page: its four boxes, when it takes the run
// parameters from hk.dat, and where its buttons lead.
#include "app/wizard/KtWzParm.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/engine_exchange/hk_file.h"
#include "tests/app/wizard/wizard_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using basic::MsgBoxAnswer;
using ::testing::ElementsAre;

const char* const kPage = "KtWzParm";

class KtWzParmTest : public wizard_test::WizardTest {
protected:
    KtWzParmTest() {
        for (const char* page : {"KtWzRun", "KtWzEd4"}) gui.add_stub_form(page);
        load_lake_project(dir.file("lake.sdv"));  // 10 years, steps 10 and 100, 10 layers
        // The program folder's hk.dat differs from the project's own values.
        pd.ProgramDir = dir.path().string();
        auto hk = test_support::new_project();
        hk->HKEndTime = 25;
        hk->HKTimeSteps = 5;
        hk->HKPrintFreq = 50;
        hk->HKPrintLayers = 20;
        // One file serves as the project folder's and as the program folder's.
        EXPECT_TRUE(sedtrace::write_hk_file(*hk, dir.file("hk.dat")).ok());
    }
    test_support::TempDir dir;
};

TEST_F(KtWzParmTest, TheBoxesShowTheRunParametersOfTheProject) {
    show(kPage);
    EXPECT_EQ(text(kPage, "Text1"), "10.00");
    EXPECT_EQ(text(kPage, "Text2"), "10");
    EXPECT_EQ(text(kPage, "Text3"), "100");
    EXPECT_EQ(text(kPage, "Text4"), "10");
    EXPECT_EQ(label(kPage, "lblLength"), "Total Period of Simulation (years)");
    EXPECT_EQ(label(kPage, "Label5"), " MODEL PARAMETERS");
    EXPECT_THAT(label(kPage, "Label6"), testing::StartsWith("Using small values (such as 1)"));
    EXPECT_FALSE(save_enabled(kPage));
    EXPECT_EQ(gui.find<QWidget>(kPage, "cmdRefs"), nullptr);
}

TEST_F(KtWzParmTest, LeavingABoxStoresAWholeCountRoundedHalfToEvenAndRefusesANegativeOne) {
    show(kPage);
    struct Case {
        const char* box;
        const char* typed;
        const char* message;  // nullptr: none
        const char* shown;    // the box's text afterwards
    } cases[] = {
        {"Text1", "0", nullptr, "0.00"},
        {"Text2", "2.5", nullptr, "2"},
        {"Text3", "3.5", nullptr, "4"},
        {"Text4", "0.4", nullptr, "0"},
        {"Text2", "-1", "Out of Range .... Please Re-enter", "-1"},
        {"Text3", "", "Invalid Input", ""},
        {"Text4", "40000", nullptr, "40000"},  // beyond a 16-bit count: neither stored nor said
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " \"" + c.typed + "\"");
        if (c.message) gui.expect_message(c.message);
        if (*c.typed == '\0') {
            gui.key(kPage, c.box, Qt::Key_Backspace);  // the whole text is selected
        } else {
            gui.type(kPage, c.box, c.typed);
        }
        gui.focus(kPage, "Text1" == std::string(c.box) ? "Text2" : "Text1");
        EXPECT_EQ(text(kPage, c.box), c.shown);
        EXPECT_EQ(has_focus(kPage, c.box), c.message != nullptr);
        if (c.message) box(kPage, c.box).setText("7");
    }
    EXPECT_EQ(pd.HKEndTime, 0);
    EXPECT_EQ(pd.HKTimeSteps, 7);  // the last taken: 7, typed back after the refusal
    EXPECT_EQ(pd.HKPrintLayers, 0);
    EXPECT_TRUE(pd.ModelParametersChanged);
    EXPECT_FALSE(pd.ProjectChanged);
    EXPECT_TRUE(save_enabled(kPage));
}

TEST_F(KtWzParmTest, NextNeedsEveryValueAboveZeroAndMarksTheProjectChanged) {
    show(kPage);
    enter(kPage, "Text1", "0", "Text2");
    gui.expect_message("One or more values are invalid.");
    gui.click(kPage, "Next");
    EXPECT_TRUE(gui.is_shown(kPage));

    // A count the project could not hold keeps the page too.
    enter(kPage, "Text1", "12.5", "Text2");
    enter(kPage, "Text4", "40000", "Text2");
    gui.expect_message("One or more values are invalid.");
    gui.click(kPage, "Next");
    EXPECT_EQ(pd.HKPrintLayers, 10);
    enter(kPage, "Text4", "12", "Text2");

    gui.click(kPage, "Next");
    gui.settle();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzRun"));
    EXPECT_EQ(pd.HKEndTime, 12.5);
    EXPECT_TRUE(pd.ProjectChanged);
    EXPECT_EQ(pd.ReturnForm, kPage);
    EXPECT_EQ(gui.messages()[0].style, unsigned{basic::OKOnly | basic::Exclamation});
}

TEST_F(KtWzParmTest, AProjectWithoutRunParametersOfItsOwnTakesThoseOfHkDat) {
    struct Case {
        const char* what;
        std::function<void(sedtrace::ProjectData&)> arrange;
        bool from_hk;
    } cases[] = {
        {"a project of the current layout and version", [](auto&) {}, false},
        {"a new project", [](auto& p) { p.ProjectFile = ""; }, true},
        {"one never saved under its own name", [](auto& p) { p.ProjectFile = "input.dat"; }, true},
        {"an old layout", [this](auto& p) { p.ProjectFile = dir.file("Lake.SDX"); }, true},
        {"a version below 4.0", [](auto& p) { p.Version = "3.9"; }, true},
        {"host mode at its start",
         [](auto& p) {
             p.FrameworkMode = p.HostStartFlag = true;
             p.ProjectFile = "";
         },
         true},
        {"host mode later",
         [](auto& p) {
             p.FrameworkMode = true;
             p.ProjectFile = "";
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load_lake_project(dir.file("lake.sdv"));
        pd.ProgramDir = dir.path().string();
        c.arrange(pd);
        show(kPage);
        EXPECT_EQ(text(kPage, "Text1"), c.from_hk ? "25.00" : "10.00");
        EXPECT_EQ(pd.HKPrintLayers, c.from_hk ? 20 : 10);
        ui::unload_form(kPage);
        gui.settle();
        pd.FrameworkMode = pd.HostStartFlag = false;
    }
}

TEST_F(KtWzParmTest, BackDependsOnTheRoadAndTheRunPagesBackReturnsHere) {
    show(kPage);
    gui.click(kPage, "Back");
    gui.settle();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzEd4"));

    ui::unload_all_forms();
    pd.OperationMode = 2;
    show(kPage);
    gui.click(kPage, "Back");
    gui.settle();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzSelOp"));

    ui::unload_all_forms();
    gui.settle();
    ui::unregister_form("KtWzRun");
    sedtrace::register_program_parts();  // the real run page
    show(kPage);
    gui.click(kPage, "Next");
    gui.settle();
    ASSERT_THAT(ui::visible_forms(), ElementsAre("KtWzRun"));
    gui.click("KtWzRun", "Back");
    gui.settle();
    EXPECT_THAT(ui::visible_forms(), ElementsAre(kPage));
}

TEST_F(KtWzParmTest, HelpShowsThePagesTopicAndF1TheFieldsTheBoxesKeepTheCurrentField) {
    pd.ProgramDir = SEDTRACE_BIN_DIR;
    pd.CurrentField = "Aw";
    show(kPage);
    gui.focus(kPage, "Text3");
    EXPECT_EQ(pd.CurrentField, "Aw");
    gui.key(kPage, "Text3", Qt::Key_F1);
    gui.key(kPage, "Text3", Qt::Key_F2);  // nothing
    gui.click(kPage, "Help");
    ASSERT_EQ(gui.help_requests().size(), 2u);
    EXPECT_EQ(gui.help_requests()[0].file, std::string(SEDTRACE_BIN_DIR) + "/help/files/mod_param.htm");
    EXPECT_EQ(gui.help_requests()[0].anchor, "PInSed");
    EXPECT_EQ(gui.help_requests()[1].anchor, "");
    EXPECT_TRUE(gui.modal_forms_shown().empty());
}

TEST_F(KtWzParmTest, InHostModeABoxIsGreenForANumberAboveZero) {
    pd.FrameworkMode = true;
    pd.HKPrintFreq = 0;
    show(kPage);
    EXPECT_EQ(colour(kPage, "Length"), sedtrace::kValidColour);
    EXPECT_EQ(colour(kPage, "PInSed"), sedtrace::kInvalidColour);
    gui.type(kPage, "Text1", "x");
    EXPECT_EQ(colour(kPage, "Length"), sedtrace::kInvalidColour);
    gui.expect_message("Invalid Input");
    gui.focus(kPage, "Text2");
}

TEST_F(KtWzParmTest, ExitAsksWhenTheRunParametersOrTheProjectChanged) {
    show(kPage);
    enter(kPage, "Text1", "11", "Text2");
    gui.expect_message("Do you want to save files before exiting?", MsgBoxAnswer::Cancel);
    gui.click(kPage, "Exit");
    EXPECT_TRUE(gui.is_shown(kPage));
    gui.expect_message("Do you want to save files before exiting?", MsgBoxAnswer::No);
    EXPECT_THROW(gui.click(kPage, "Exit"), shell_test::ProgramEnded);
}

}  // namespace
