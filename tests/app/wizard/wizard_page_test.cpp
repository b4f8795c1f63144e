// The input boxes and the page frame, on the mixed-sediment page.
#include "app/wizard/wizard_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "app/core/references/reference_links.h"
#include "platform/ui/controls.h"
#include "tests/app/wizard/wizard_fixture.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

using basic::MsgBoxAnswer;
using shell_test::ProgramEnded;
using ::testing::ElementsAre;

constexpr const char* kPage = "KtWzEd2";

class InputBoxTest : public wizard_test::WizardTest {
protected:
    InputBoxTest() {
        pd.L_contamSedDepth = 0.5;
        pd.Z_depthOfMixedLayer = 10;
        pd.MixedLyrSurfaceArea = 1000;
        pd.MixedSedPorosity = 0.4;
        pd.MixedSedParticleDen = 2.65;
        pd.WghtFracCarbonSolidsInMixed = 0.03;
    }
};

TEST_F(InputBoxTest, LeavingStoresTheTypedValueTimesTheScaleAndRewritesIt) {
    show(kPage);
    EXPECT_EQ(text(kPage, "Text2"), "0.1000");
    EXPECT_FALSE(save_enabled(kPage));

    enter(kPage, "Text2", "0.25", "Text3");
    EXPECT_EQ(pd.Z_depthOfMixedLayer, 25);
    EXPECT_EQ(text(kPage, "Text2"), "0.2500");
    enter(kPage, "Text1", "5", "Text3");
    EXPECT_EQ(pd.L_contamSedDepth, 5);
    EXPECT_EQ(text(kPage, "Text1"), "5.0000");
    EXPECT_TRUE(pd.ProjectChanged);
    EXPECT_TRUE(save_enabled(kPage));
}

TEST_F(InputBoxTest, TextThatIsNoNumberIsRefusedAndTakesTheFocusBack) {
    show(kPage);
    for (const char* typed : {"abc", "1,5"}) {
        SCOPED_TRACE(typed);
        gui.expect_message("Invalid Input");
        enter(kPage, "Text1", typed, "Text3");
        EXPECT_TRUE(has_focus(kPage, "Text1"));
        EXPECT_EQ(text(kPage, "Text1"), typed);
        EXPECT_EQ(pd.L_contamSedDepth, 0.5);
    }
    ASSERT_EQ(gui.messages().size(), 2u);
    EXPECT_EQ(gui.messages()[0].style, unsigned{basic::OKOnly});
    EXPECT_EQ(gui.messages()[0].title, basic::kProgramTitle);
    EXPECT_EQ(pd.CurrentField, "L");  // the focus came back to the box
}

TEST_F(InputBoxTest, AnEmptiedBoxIsRefusedToo) {
    show(kPage);
    gui.focus(kPage, "Text1");
    QTest::keyClick(&box(kPage, "Text1"), Qt::Key_Delete);  // the whole text was selected
    EXPECT_EQ(text(kPage, "Text1"), "");
    gui.expect_message("Invalid Input");
    gui.focus(kPage, "Text3");
    EXPECT_TRUE(has_focus(kPage, "Text1"));
}

TEST_F(InputBoxTest, AValueOutsideTheLimitIsKeptOutOfTheProjectSilently) {
    show(kPage);
    enter(kPage, "Text6", "0", "Text3");  // porosity must be > 0
    enter(kPage, "Text1", "-1", "Text3");
    enter(kPage, "Text2", "1E400", "Text3");  // beyond a double
    EXPECT_EQ(pd.MixedSedPorosity, 0.4);
    EXPECT_EQ(pd.L_contamSedDepth, 0.5);
    EXPECT_EQ(pd.Z_depthOfMixedLayer, 10);
    EXPECT_EQ(text(kPage, "Text6"), "0");
    EXPECT_EQ(text(kPage, "Text1"), "-1");
    EXPECT_TRUE(gui.messages().empty());
    enter(kPage, "Text7", "0", "Text3");  // 0 passes >= 0
    EXPECT_EQ(pd.MixedSedParticleDen, 0);
}

TEST_F(InputBoxTest, NextStaysWhileABoxShowsANumberTheProjectDidNotTake) {
    show(kPage);
    for (const auto& [name, typed] : {std::pair{"Text6", "0"}, std::pair{"Text2", "1E400"}}) {
        SCOPED_TRACE(typed);
        enter(kPage, name, typed, "Text3");  // kept silently: below the limit, beyond a double
        gui.expect_message("One or more values are invalid.");
        gui.click(kPage, "Next");
        EXPECT_TRUE(gui.is_shown(kPage));
        enter(kPage, name, "0.5", "Text3");
    }
    gui.click(kPage, "Next");
    gui.settle();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzEd2a"));
}

TEST_F(InputBoxTest, TabbingThroughBoxesStoresNothing) {
    pd.L_contamSedDepth = 0.012345;  // shown rounded as 0.0123
    show(kPage);
    for (const char* name : {"Text1", "Text2", "Text3", "Text6", "Text7", "Text8", "Text1"}) gui.focus(kPage, name);
    EXPECT_EQ(pd.L_contamSedDepth, 0.012345);
    EXPECT_EQ(text(kPage, "Text1"), "0.0123");
    EXPECT_FALSE(pd.ProjectChanged);
    EXPECT_FALSE(save_enabled(kPage));
}

TEST_F(InputBoxTest, OpeningAPageShowsSaveAsTheProjectStands) {
    pd.ProjectChanged = true;
    show(kPage);
    EXPECT_TRUE(save_enabled(kPage));
    EXPECT_FALSE(pd.FormLoading);
    EXPECT_EQ(gui.form(kPage).caption(), "VORNEX Applications - SEDTRACE Version 4.3.4");
}

TEST_F(InputBoxTest, HostModeColoursEveryBoxAtLoadAndOnEveryChange) {
    pd.FrameworkMode = true;
    pd.MixedSedParticleDen = 0;
    show(kPage);
    EXPECT_EQ(colour(kPage, "Pm"), sedtrace::kInvalidColour);
    EXPECT_EQ(colour(kPage, "L"), sedtrace::kValidColour);
    EXPECT_FALSE(pd.ProjectChanged);  // colouring at load marks nothing

    enter(kPage, "Text1", "0", "Text3");  // stored (>= 0) yet red (> 0)
    EXPECT_EQ(pd.L_contamSedDepth, 0);
    EXPECT_EQ(colour(kPage, "L"), sedtrace::kInvalidColour);
    gui.type(kPage, "Text1", "x");
    EXPECT_EQ(colour(kPage, "L"), sedtrace::kInvalidColour);
    gui.key(kPage, "Text1", Qt::Key_Backspace);
    EXPECT_EQ(text(kPage, "Text1"), "");
    EXPECT_EQ(colour(kPage, "L"), sedtrace::kInvalidColour);
    gui.type(kPage, "Text1", "2");
    EXPECT_EQ(colour(kPage, "L"), sedtrace::kValidColour);
    EXPECT_EQ(box(kPage, "Text1").palette().color(QPalette::Base), QColor(0xC0, 0xFF, 0xC0));
}

TEST_F(InputBoxTest, F1ShowsTheFieldsTopicWhateverTheShiftState) {
    show(kPage);
    gui.key(kPage, "Text2", Qt::Key_F1);
    gui.key(kPage, "Text6", Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_EQ(gui.help_requests().size(), 2u);
    EXPECT_EQ(gui.help_requests()[0].file, std::string(SEDTRACE_BIN_DIR) + "/help/files/ms_info.htm");
    EXPECT_EQ(gui.help_requests()[0].anchor, "Zm");
    EXPECT_EQ(gui.help_requests()[1].anchor, "Porm");
}

TEST_F(InputBoxTest, HelpActsOnTheLastFocusedBoxUntilAnotherButtonTakesTheFocus) {
    show(kPage);
    gui.focus(kPage, "Text3");
    gui.click(kPage, "Help");
    gui.click(kPage, "Help");  // Help itself keeps the field
    gui.focus(kPage, "Next");
    gui.click(kPage, "Help");
    ASSERT_EQ(gui.help_requests().size(), 3u);
    EXPECT_EQ(gui.help_requests()[0].anchor, "Am");
    EXPECT_EQ(gui.help_requests()[1].anchor, "Am");
    EXPECT_EQ(gui.help_requests()[2].anchor, "");
    EXPECT_EQ(gui.help_requests()[2].file, std::string(SEDTRACE_BIN_DIR) + "/help/files/ms_info.htm");
}

TEST_F(InputBoxTest, NextMovesOnOnlyWhenTheStoredValuesPass) {
    pd.L_contamSedDepth = 0.01;
    show(kPage);
    gui.expect_message("One or more values are invalid.");
    gui.click(kPage, "Next");
    EXPECT_EQ(gui.messages().back().style, unsigned{basic::OKOnly | basic::Exclamation});
    EXPECT_TRUE(gui.is_shown(kPage));

    enter(kPage, "Text1", "0.02", "Next");
    gui.click(kPage, "Next");
    gui.settle();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzEd2a"));
    EXPECT_FALSE(gui.is_loaded(kPage));
}

TEST_F(InputBoxTest, AButtonActsOnlyAfterTheFocusedBoxCommitted) {
    pd.L_contamSedDepth = 0;
    show(kPage);
    // Refused on the way to the button: the button does nothing.
    gui.type(kPage, "Text1", "abc");
    gui.expect_message("Invalid Input");
    gui.click(kPage, "Next");
    EXPECT_TRUE(gui.is_shown(kPage));
    EXPECT_EQ(gui.messages().size(), 1u);

    // A button pressed without the focus moving (its access key) commits the box first.
    gui.type(kPage, "Text1", "0.3");
    gui.control<QPushButton>(kPage, "Next").click();
    gui.settle();
    EXPECT_EQ(pd.L_contamSedDepth, 0.3);
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzEd2a"));
}

TEST_F(InputBoxTest, BackLeadsToTheWaterColumnPage) {
    show(kPage);
    gui.click(kPage, "Back");
    gui.settle();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzEd1"));
}

TEST_F(InputBoxTest, AMessageShownOnLeavingDoesNotStartAnotherLeaving) {
    show(kPage);
    int shown = 0;
    // Like a real message box, the scripted one takes the focus away from the box.
    basic::ScopedMsgBoxHandler moving_focus([&](const std::string& text, unsigned, const std::string&) {
        ++shown;
        EXPECT_EQ(text, "Invalid Input");
        gui.focus(kPage, "Text3");
        return MsgBoxAnswer::OK;
    });
    enter(kPage, "Text1", "abc", "Text3");
    EXPECT_EQ(shown, 1);
}

// A dialog with an input box whose Cancel leaves the box uncommitted.
class BoxDialog : public sedtrace::InputForm {
public:
    static constexpr const char* kFormName = "BoxDialog";
    BoxDialog()
        : InputForm(kFormName, "files/phys_prop.htm#",
                    {sedtrace::FieldSpec("Kdw", "Text13", "Kdw", sedtrace::variable(&sedtrace::ProjectData::Tau))}) {
        QPushButton* ok = ui::command_button(this, "OK", "&Ok");
        QPushButton* cancel = ui::command_button(this, "Cancel", "&Cancel");
        connect_button(ok, [this] {
            ok_clicked = true;
            hide();
        });
        connect_button(
            cancel, [this] { hide(); }, sedtrace::kCancelButton);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(field_rows({"Kdw"}));
        layout->addWidget(ok);
        layout->addWidget(cancel);
    }
    void Form_Load() override { fill_boxes(); }
    bool ok_clicked = false;
};

TEST_F(InputBoxTest, CancelOfADialogSkipsTheCommitWhereOkMakesIt) {
    ui::register_form<BoxDialog>();
    ASSERT_TRUE(ui::show_form(BoxDialog::kFormName));
    gui.type(BoxDialog::kFormName, "Text13", "abc");
    gui.click(BoxDialog::kFormName, "Cancel");  // no message
    EXPECT_FALSE(gui.is_shown(BoxDialog::kFormName));

    ASSERT_TRUE(ui::show_form(BoxDialog::kFormName));
    gui.type(BoxDialog::kFormName, "Text13", "x");
    gui.expect_message("Invalid Input");
    gui.click(BoxDialog::kFormName, "OK");
    EXPECT_TRUE(gui.is_shown(BoxDialog::kFormName));
    EXPECT_FALSE(static_cast<BoxDialog&>(gui.form(BoxDialog::kFormName)).ok_clicked);
    ui::unload_form(BoxDialog::kFormName);
    ui::unregister_form(BoxDialog::kFormName);
}

class PageExitTest : public InputBoxTest {};

TEST_F(PageExitTest, WithoutChangesExitEndsAtOnce) {
    show(kPage);
    EXPECT_THROW(gui.click(kPage, "Exit"), ProgramEnded);
    EXPECT_TRUE(gui.messages().empty());
}

TEST_F(PageExitTest, TheSaveQuestionIsAskedForChangedProjectsAndRunParameters) {
    struct Case {
        bool project, parameters;
        MsgBoxAnswer answer;
        bool ends;
    };
    for (const Case& c : {Case{true, false, MsgBoxAnswer::No, true}, Case{false, true, MsgBoxAnswer::No, true},
                          Case{true, false, MsgBoxAnswer::Cancel, false}}) {
        SCOPED_TRACE(testing::Message() << c.project << c.parameters << static_cast<int>(c.answer));
        pd.ProjectChanged = c.project;
        pd.ModelParametersChanged = c.parameters;
        show(kPage);
        gui.expect_message("Do you want to save files before exiting?", c.answer);
        if (c.ends) {
            EXPECT_THROW(gui.click(kPage, "Exit"), ProgramEnded);
        } else {
            gui.click(kPage, "Exit");
            EXPECT_TRUE(gui.is_shown(kPage));
        }
        EXPECT_EQ(gui.messages().back().style, unsigned{basic::YesNoCancel});
        ui::unload_all_forms();
        gui.settle();
    }
}

TEST_F(PageExitTest, YesEndsOnlyWhenTheSaveClearedBothFlags) {
    pd.ProjectChanged = true;
    pd.ProjectFile = "/nonexistent/lake.sdv";
    show(kPage);
    gui.expect_message("Do you want to save files before exiting?", MsgBoxAnswer::Yes);
    gui.expect_message("Overwrite Existing File?", MsgBoxAnswer::Cancel);
    gui.click(kPage, "Exit");
    EXPECT_TRUE(gui.is_shown(kPage));
    EXPECT_TRUE(pd.ProjectChanged);
    EXPECT_TRUE(save_enabled(kPage));

    // In host mode Save hands the project to the host, which clears the flags.
    test_support::TempDir dir;
    test_support::make_host_run(pd, dir.path().string());
    gui.expect_message("Do you want to save files before exiting?", MsgBoxAnswer::Yes);
    EXPECT_THROW(gui.click(kPage, "Exit"), ProgramEnded);
}

TEST_F(PageExitTest, TheWindowsCloseBoxLeavesAsExitDoes) {
    pd.ProjectChanged = true;
    show(kPage);
    gui.expect_message("Do you want to save files before exiting?", MsgBoxAnswer::Cancel);
    gui.form(kPage).close();
    gui.settle();
    EXPECT_TRUE(gui.is_shown(kPage));
    EXPECT_TRUE(pd.ProjectChanged);

    gui.expect_message("Do you want to save files before exiting?", MsgBoxAnswer::No);
    EXPECT_THROW(gui.form(kPage).close(), ProgramEnded);
}

class PageReferenceTest : public InputBoxTest {
protected:
    // The reference dialog answered with a new short name.
    void cite(const std::string& name) {
        gui.on_modal("frmReference", [this, name](ui::Form&) {
            gui.type("frmReference", "txtName", name);
            gui.click("frmReference", "cmdOk");
        });
    }
};

TEST_F(PageReferenceTest, F2CitesAReferenceForTheFieldAndEnablesSave) {
    show(kPage);
    cite("Smith 1990");
    gui.key(kPage, "Text2", Qt::Key_F2);
    EXPECT_EQ(label(kPage, "refZm"), "Ref: 1");
    EXPECT_EQ(sedtrace::GetRefLabel(kPage, "Zm", 0), "Ref: 1");
    EXPECT_EQ(sedtrace::ProjectRefs().Item("_1_")->shortName, "Smith 1990");
    EXPECT_TRUE(save_enabled(kPage));
    EXPECT_THAT(gui.modal_forms_shown(), ElementsAre("frmReference"));
}

TEST_F(PageReferenceTest, ReferencesActsOnTheLastFocusedBoxOrShowsTheList) {
    sedtrace::ProjectFields().Add(kPage, "Porm", 4, 0, "KtWzEd2_Porm_0");
    sedtrace::ProjectRefs().Add(4, "Jones", "Jones, Sediments, 2001", "_4_");
    show(kPage);
    EXPECT_EQ(label(kPage, "refPorm"), "Ref: 4");
    EXPECT_EQ(label(kPage, "refL"), "Ref: 0");

    gui.focus(kPage, "Text3");
    cite("Lee");
    gui.click(kPage, "cmdRefs");
    EXPECT_EQ(label(kPage, "refAm"), "Ref: 5");

    gui.focus(kPage, "Back");  // clears the field
    gui.on_modal("frmReferences", [this](ui::Form&) { gui.click("frmReferences", "cmdCancel"); });
    gui.click(kPage, "cmdRefs");
    EXPECT_THAT(gui.modal_forms_shown(), ElementsAre("frmReference", "frmReferences"));
}

}  // namespace
