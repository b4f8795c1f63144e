#include "app/wizard/KtWzEd3.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/app/wizard/wizard_fixture.h"

namespace {

using basic::MsgBoxAnswer;
using shell_test::ProgramEnded;
using ::testing::ElementsAre;

constexpr const char* kPage = "KtWzEd3";
constexpr const char* kOneVelocity = "Only one of the velocities (settling, resuspension, or burial) may be zero.";

class SystemPropertyTest : public wizard_test::WizardTest {
protected:
    SystemPropertyTest() {
        // The water surface area is the derived one; X = Vs x 1e-5.
        test_support::fill_solids_balance(pd);
        pd.WindSpeed = 3.5;
        pd.HKEnhancedDiff = 1.5e-5;
        pd.HKEnhancedMixDepth = 10;
        pd.SettlingVelocity = 2;
        pd.BurialVelocity = 1e-5;
        pd.ResusVelocity = 0;
        // As the page derived it before: opening it again changes nothing.
        pd.CalcVelocityName = "Vr";
        pd.CalcSettlingVel = 1e-5;
    }
    void velocities(const std::string& vs, const std::string& vbu, const std::string& vr) {
        enter(kPage, "Text14", vs, "Text6");
        enter(kPage, "Text15", vbu, "Text6");
        enter(kPage, "Text16", vr, "Text6");
    }
};

TEST_F(SystemPropertyTest, OpeningShowsTheBoxesInTheirFormsAndDerivesTheMissingVelocity) {
    pd.BurialVelocity = 1.23456789123e-5;  // shown rounded to nine digits
    pd.CalcSettlingVel = 2e-5 - 1.23456789123e-5;
    show(kPage);
    EXPECT_EQ(text(kPage, "Text6"), "3.5000");
    EXPECT_EQ(text(kPage, "Text1"), "1.50000000E-05");
    EXPECT_EQ(text(kPage, "Text2"), "10.0000");
    EXPECT_EQ(text(kPage, "Text14"), "2");
    EXPECT_EQ(text(kPage, "Text15"), "1.23456789E-05");
    EXPECT_EQ(text(kPage, "Text16"), "0");
    EXPECT_EQ(label(kPage, "Label18"), "Calculated Resuspension Velocity (m/yr)");
    EXPECT_EQ(text(kPage, "Text10"), "7.65432109E-06");
    EXPECT_EQ(pd.CalcVelocityName, "Vr");
    EXPECT_EQ(pd.BurialVelocity, 1.23456789123e-5);  // only shown rounded
    // The caption changed from "Calculated", the value did not: nothing is marked.
    EXPECT_FALSE(pd.ProjectChanged);
    EXPECT_FALSE(save_enabled(kPage));
    EXPECT_TRUE(box(kPage, "Text10").isReadOnly());
    EXPECT_EQ(label(kPage, "refVs"), "Ref: 0");
}

TEST_F(SystemPropertyTest, OpeningAfterAnEarlierPageChangedTheDerivedValueMarksTheProjectAtOnce) {
    pd.MixedSedParticleDen = 1.25;  // changed on the mixed-sediment page: X doubles
    show(kPage);
    EXPECT_DOUBLE_EQ(pd.CalcSettlingVel, 4e-5 - 1e-5);
    EXPECT_TRUE(pd.ProjectChanged);
    EXPECT_TRUE(save_enabled(kPage));
}

TEST_F(SystemPropertyTest, RecalculateShowsEachRulesVelocityCaptionAndForm) {
    struct Case {
        const char *vs, *vbu, *vr;
        const char* caption;
        const char* shown;
        const char* name;
    };
    const Case cases[] = {
        {"0", "0.00001", "0", "Calculated Settling Velocity (m/yr)", "1", "Vs"},
        {"2", "0", "0", "Calculated Burial Velocity (m/yr)", "2.00000000E-05", "Vbu"},
        {"2", "0.000005", "0.000003", "Calculated Burial Velocity (m/yr)", "1.70000000E-05", "Vbu"},
        {"1", "0.00005", "0", "Calculated Resuspension Velocity (m/yr)", "-4.00000000E-05", "Vr"},
    };
    show(kPage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        velocities(c.vs, c.vbu, c.vr);
        pd.ProjectChanged = false;
        gui.click(kPage, "Recalculate");
        EXPECT_EQ(label(kPage, "Label18"), c.caption);
        EXPECT_EQ(text(kPage, "Text10"), c.shown);
        EXPECT_EQ(pd.CalcVelocityName, c.name);
        EXPECT_TRUE(pd.ProjectChanged);
    }
    EXPECT_EQ(pd.CurrentField, "");  // Recalculate took the focus
    EXPECT_TRUE(gui.messages().empty());
}

TEST_F(SystemPropertyTest, FailuresKeepTheLabelAndBoxAndAZeroDivisorClearsTheDerivedVelocity) {
    show(kPage);
    velocities("0", "0", "1");
    gui.expect_message("Invalid data");
    gui.click(kPage, "Recalculate");
    EXPECT_EQ(pd.CalcVelocityName, "Vr");
    EXPECT_EQ(label(kPage, "Label18"), "Calculated Resuspension Velocity (m/yr)");
    EXPECT_EQ(gui.messages().back().style, unsigned{basic::OKOnly});

    pd.SuspSolidsConcInH2O = 0;  // settling to derive without suspended solids
    velocities("0", "0.00001", "0");
    gui.expect_message("Error while calculating variable: Vs\r\n\r\n11: Division by zero");
    gui.click(kPage, "Recalculate");
    EXPECT_EQ(gui.messages().back().title, "SEDTRACE Calculation Error");
    EXPECT_EQ(pd.CalcVelocityName, "");
    EXPECT_EQ(pd.CalcSettlingVel, 0);
    EXPECT_EQ(label(kPage, "Label18"), "Calculated Resuspension Velocity (m/yr)");
    EXPECT_EQ(text(kPage, "Text10"), "1.00000000E-05");
}

TEST_F(SystemPropertyTest, NextNeedsTwoEnteredVelocitiesAboveZeroAndTakesANegativeDerivedOne) {
    show(kPage);
    velocities("2", "0", "0");
    gui.expect_message(kOneVelocity);
    gui.click(kPage, "Next");
    EXPECT_TRUE(gui.is_shown(kPage));
    EXPECT_EQ(gui.messages().back().style, unsigned{basic::OKOnly | basic::Exclamation});
    EXPECT_EQ(pd.CalcVelocityName, "Vbu");  // Next recalculated first

    velocities("1", "0.00005", "0");  // Vr = X - Vbu < 0
    gui.click(kPage, "Next");
    gui.settle();
    EXPECT_LT(pd.CalcSettlingVel, 0);
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzEd4"));
}

TEST_F(SystemPropertyTest, NextStaysWhileABoxShowsAVelocityTheProjectDidNotTake) {
    show(kPage);
    enter(kPage, "Text16", "-1", "Text6");  // below 0: kept out silently
    EXPECT_EQ(pd.ResusVelocity, 0);
    EXPECT_EQ(text(kPage, "Text16"), "-1");
    gui.expect_message("One or more values are invalid.");
    gui.click(kPage, "Next");
    EXPECT_TRUE(gui.is_shown(kPage));
}

TEST_F(SystemPropertyTest, AWindSpeedNotAboveZeroIsRefusedAtOnce) {
    show(kPage);
    gui.expect_message("The wind speed should be greater than zero.... Please Re-enter");
    enter(kPage, "Text6", "0", "Text1");
    EXPECT_TRUE(has_focus(kPage, "Text6"));
    EXPECT_EQ(pd.WindSpeed, 3.5);
    enter(kPage, "Text6", "4.25", "Text1");
    EXPECT_EQ(pd.WindSpeed, 4.25);
    EXPECT_EQ(text(kPage, "Text6"), "4.2500");
}

TEST_F(SystemPropertyTest, TheEnhancedMixingDepthIsHeldAsAWholeNumber) {
    show(kPage);
    for (const auto& [typed, held, shown] : {std::tuple{"2.5", 2, "2.0000"}, std::tuple{"3.5", 4, "4.0000"},
                                             std::tuple{"40000", 4, "40000"}}) {  // beyond 16 bits: not stored
        SCOPED_TRACE(typed);
        enter(kPage, "Text2", typed, "Text1");
        EXPECT_EQ(pd.HKEnhancedMixDepth, held);
        EXPECT_EQ(text(kPage, "Text2"), shown);
    }
    EXPECT_TRUE(gui.messages().empty());
}

TEST_F(SystemPropertyTest, TheRunParametersMarkModelParametersChangedAndExitStillAsks) {
    show(kPage);
    enter(kPage, "Text1", "0.00002", "Text6");
    enter(kPage, "Text2", "12", "Text6");
    EXPECT_EQ(pd.HKEnhancedDiff, 2e-5);
    EXPECT_EQ(text(kPage, "Text1"), "2.00000000E-05");
    EXPECT_TRUE(pd.ModelParametersChanged);
    EXPECT_FALSE(pd.ProjectChanged);
    EXPECT_TRUE(save_enabled(kPage));
    // Unsaved run parameters are unsaved work too.
    gui.expect_message("Do you want to save files before exiting?", MsgBoxAnswer::Cancel);
    gui.click(kPage, "Exit");
    EXPECT_TRUE(gui.is_shown(kPage));

    enter(kPage, "Text6", "5", "Text1");
    EXPECT_TRUE(pd.ProjectChanged);
}

TEST_F(SystemPropertyTest, ExitRecalculatesBeforeItAsks) {
    show(kPage);
    EXPECT_FALSE(pd.ProjectChanged);
    // Typed and pressed Exit: the velocity is taken, the balance derives anew, and that is unsaved.
    gui.type(kPage, "Text14", "4");
    pd.ProjectChanged = false;
    gui.expect_message("Do you want to save files before exiting?", MsgBoxAnswer::No);
    EXPECT_THROW(gui.click(kPage, "Exit"), ProgramEnded);
    EXPECT_DOUBLE_EQ(pd.CalcSettlingVel, 4e-5 - 1e-5);

    // Nothing changed: Exit ends at once.
    ui::unload_all_forms();
    gui.settle();
    pd.ProjectChanged = false;
    show(kPage);
    EXPECT_THROW(gui.click(kPage, "Exit"), ProgramEnded);
}

TEST_F(SystemPropertyTest, HostModeColoursByEachFieldsTest) {
    pd.FrameworkMode = true;
    pd.HKEnhancedDiff = 0;
    show(kPage);
    EXPECT_EQ(colour(kPage, "EnDiff"), sedtrace::kValidColour);  // >= 0
    EXPECT_EQ(colour(kPage, "Vr"), sedtrace::kInvalidColour);    // > 0
    EXPECT_EQ(colour(kPage, "CalcSettlingVel"), sedtrace::kValidColour);
    velocities("1", "0.00005", "0");
    gui.click(kPage, "Recalculate");
    EXPECT_EQ(colour(kPage, "CalcSettlingVel"), sedtrace::kInvalidColour);  // a negative velocity
}

TEST_F(SystemPropertyTest, BackLeadsToTheDeepSedimentsWithoutRecalculating) {
    pd.SettlingVelocity = pd.BurialVelocity = 0;
    pd.ResusVelocity = 1;
    gui.expect_message("Invalid data");  // from the loading
    show(kPage);
    gui.click(kPage, "Back");
    gui.settle();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzEd2a"));
    EXPECT_EQ(gui.messages().size(), 1u);
}

TEST_F(SystemPropertyTest, HelpAndReferencesActOnTheLastFocusedBox) {
    show(kPage);
    gui.key(kPage, "Text15", Qt::Key_F1);
    gui.focus(kPage, "Text2");
    gui.click(kPage, "Help");
    ASSERT_EQ(gui.help_requests().size(), 2u);
    EXPECT_EQ(gui.help_requests()[0].file, std::string(SEDTRACE_BIN_DIR) + "/help/files/sys_prop.htm");
    EXPECT_EQ(gui.help_requests()[0].anchor, "Vbu");
    EXPECT_EQ(gui.help_requests()[1].anchor, "EnMix");
    gui.on_modal("frmReference", [this](ui::Form&) {
        gui.type("frmReference", "txtName", "Wind atlas");
        gui.click("frmReference", "cmdOk");
    });
    gui.click(kPage, "cmdRefs");
    EXPECT_EQ(label(kPage, "refEnMix"), "Ref: 1");
}

}  // namespace
