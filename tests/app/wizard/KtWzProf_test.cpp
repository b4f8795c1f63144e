#include "app/wizard/KtWzProf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/wizard/depth_profile.h"
#include "platform/ui/controls.h"
#include "tests/app/wizard/wizard_fixture.h"

namespace {

using namespace sedtrace;
using ::testing::ElementsAre;

constexpr const char* kEditor = "KtWzProf";

class ProfileEditorTest : public wizard_test::WizardTest {
protected:
    ProfileEditorTest() {
        pd.L_contamSedDepth = 0.3;
        pd.Z_depthOfMixedLayer = 10;  // cm: 0.2 m of deep sediment
        pd.CurContaminant = 1;
        for (int kind = kConcentrationProfile; kind <= kSpecificGravityProfile; ++kind) {
            profile_point_count(pd, kind) = 1;
            profile_depth(pd, kind, 1) = 0.1;
            profile_value(pd, kind, 1) = 0.35;
        }
    }
    // Opens the editor for kind; action acts on it while it is shown.
    bool edit(int16_t kind, std::function<void()> action) {
        gui.on_modal(kEditor, [action = std::move(action)](ui::Form&) { action(); });
        return EditDepthProfile(nullptr, kind);
    }
    std::string row_text(const char* column, int index) { return text(kEditor, ui::array_name(column, index)); }
    void enter_row(const char* column, int index, const std::string& typed) {
        gui.type(kEditor, ui::array_name(column, index), typed);
        gui.focus(kEditor, ui::array_name(column == std::string("depth") ? "Value" : "depth", index));
    }
};

TEST_F(ProfileEditorTest, EachKindHasItsTitleHeadingValueFormAndHelpTopics) {
    struct Case {
        int16_t kind;
        const char* title;
        const char* heading;
        const char *value, *empty_value;
        const char *depth_anchor, *value_anchor;
    };
    const Case cases[] = {
        {kConcentrationProfile, "Concentration Profile Specification", "Concentration (mg/kg)", "3.50000000E-01",
         "0.00000000E+00", "ConcDepth", "Conc"},
        {kPorosityProfile, "Porosity Profile Specification", "Porosity", "0.3500", "0.0000", "PorDepth", "Por"},
        {kFocProfile, "FOC Profile Specification", "FOC", "0.3500", "0.0000", "FOCDepth", "FOC"},
        {kSpecificGravityProfile, "Specific Gravity Profile Specification", "Specific Gravity", "0.3500", "0.0000",
         "SGDepth", "SG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const size_t help_before = gui.help_requests().size();
        EXPECT_FALSE(edit(c.kind, [&] {
            EXPECT_EQ(gui.form(kEditor).caption(), "VORNEX Applications - SEDTRACE Version 4.3.4");
            EXPECT_EQ(label(kEditor, "Label1"), c.title);
            EXPECT_EQ(label(kEditor, "Label5"), c.heading);
            EXPECT_EQ(label(kEditor, "Label4"), "Depth (m)");
            EXPECT_EQ(label(kEditor, "Label2"), "Maximum Depth in Meters:  .2");  // the number's printed form
            EXPECT_EQ(row_text("depth", 0), "0.1000");
            EXPECT_EQ(row_text("Value", 0), c.value);
            EXPECT_EQ(row_text("depth", 10), "0.0000");
            EXPECT_EQ(row_text("Value", 10), c.empty_value);
            gui.key(kEditor, "depth_3", Qt::Key_F1);
            gui.key(kEditor, "Value_3", Qt::Key_F1);
            gui.click(kEditor, "Help");
            gui.click(kEditor, "Cancel");
        }));
        ASSERT_EQ(gui.help_requests().size(), help_before + 3);
        EXPECT_EQ(gui.help_requests()[help_before].file, std::string(SEDTRACE_BIN_DIR) + "/help/files/dcs_info.htm");
        EXPECT_EQ(gui.help_requests()[help_before].anchor, c.depth_anchor);
        EXPECT_EQ(gui.help_requests()[help_before + 1].anchor, c.value_anchor);
        EXPECT_EQ(gui.help_requests()[help_before + 2].anchor, "");
        EXPECT_EQ(pd.ProfileKind, -1);
    }
    EXPECT_FALSE(gui.is_loaded(kEditor));
}

TEST_F(ProfileEditorTest, CancelAndTheCloseBoxStoreNothingAndMarkNothing) {
    pd.CurrentField = "Pors";
    for (const bool close_box : {false, true}) {
        SCOPED_TRACE(close_box);
        EXPECT_FALSE(edit(kPorosityProfile, [&] {
            enter_row("depth", 0, "0.15");
            enter_row("Value", 1, "0.7");
            enter_row("depth", 1, "0.2");
            if (close_box)
                gui.form(kEditor).close();
            else
                gui.click(kEditor, "Cancel");
        }));
        EXPECT_EQ(pd.ProfileKind, -1);
        EXPECT_EQ(pd.NumVarPor, 1);
        EXPECT_EQ(pd.DeepSedPorosityZ(1), 0.1);
        EXPECT_EQ(pd.LDeepSedPorosity(2), 0);
        EXPECT_FALSE(pd.ProjectChanged);
    }
    EXPECT_EQ(pd.CurrentField, "Pors");  // the page's field stays for its Help
    EXPECT_TRUE(gui.messages().empty());
}

TEST_F(ProfileEditorTest, DepthsThatDoNotIncreaseKeepTheEditorOpenWithTheFocusOnTheOffendingRow) {
    gui.expect_message("Cumulative Depths Must Increase");
    EXPECT_TRUE(edit(kFocProfile, [&] {
        enter_row("depth", 1, "0.2");
        enter_row("depth", 2, "0.2");
        gui.click(kEditor, "cmdOK");
        EXPECT_TRUE(gui.is_shown(kEditor));
        EXPECT_TRUE(has_focus(kEditor, "depth_2"));
        EXPECT_EQ(pd.NumVarFoc, 1);
        enter_row("depth", 2, "0.5");
        enter_row("Value", 2, "1.5");  // no upper limit
        gui.click(kEditor, "cmdOK");
    }));
    EXPECT_EQ(gui.messages()[0].style, unsigned{basic::OKOnly});
    EXPECT_EQ(pd.ProfileKind, kFocProfile);
    EXPECT_EQ(pd.NumVarFoc, 3);
    EXPECT_EQ(pd.DeepSedFocZ(3), 0.5);
    EXPECT_EQ(pd.DeepSedFoc(3), 1.5);
    EXPECT_EQ(pd.DeepSedFoc(2), 0);
    EXPECT_TRUE(pd.ProjectChanged);
}

TEST_F(ProfileEditorTest, EntriesBelowZeroOrNotNumbersAreRefusedWithTheFocusBack) {
    struct Case {
        const char* box;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"depth_1", "-0.1", "Out of Range .... Please Re-enter"},
        {"Value_0", "-1", "Out of Range .... Please Re-enter"},
        {"Value_0", "abc", "Invalid Input"},
    };
    EXPECT_TRUE(edit(kSpecificGravityProfile, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            gui.expect_message(c.message);
            gui.type(kEditor, c.box, c.typed);
            gui.focus(kEditor, "depth_5");
            EXPECT_TRUE(has_focus(kEditor, c.box));
            EXPECT_EQ(text(kEditor, c.box), c.typed);
            gui.type(kEditor, c.box, "0");
            gui.focus(kEditor, "depth_5");
        }
        // Deeper than the maximum shown: taken.
        enter_row("depth", 1, "7");
        EXPECT_EQ(row_text("depth", 1), "7.0000");
        gui.click(kEditor, "cmdOK");
    }));
    EXPECT_EQ(gui.messages()[0].style, unsigned{basic::OKOnly});
    EXPECT_EQ(pd.NumVarSG, 2);
    EXPECT_EQ(pd.DeepSedSpecGravZ(2), 7);
    EXPECT_EQ(pd.DeepSedSpecGrav(1), 0);
}

TEST_F(ProfileEditorTest, AllDepthsZeroStoreNoPoint) {
    EXPECT_TRUE(edit(kPorosityProfile, [&] {
        enter_row("depth", 0, "0");
        gui.click(kEditor, "cmdOK");
    }));
    EXPECT_EQ(pd.NumVarPor, 0);
    EXPECT_EQ(pd.LDeepSedPorosity(1), 0.35);
    EXPECT_TRUE(pd.ProjectChanged);
}

TEST_F(ProfileEditorTest, AProfileOfMoreThanElevenPointsOpensWithTheFirstElevenAndKeepsThem) {
    pd.NumVarPor = 15;
    for (int k = 1; k <= 15; ++k) {
        pd.DeepSedPorosityZ(k) = 0.01 * k;
        pd.LDeepSedPorosity(k) = 0.5;
    }
    gui.expect_message("An error occurred");
    EXPECT_TRUE(edit(kPorosityProfile, [&] {
        EXPECT_EQ(row_text("depth", 10), "0.1100");
        gui.click(kEditor, "cmdOK");
    }));
    EXPECT_EQ(gui.messages()[0].title, "Unknown Error");
    EXPECT_EQ(gui.messages()[0].style, unsigned{basic::OKOnly | basic::Exclamation});
    EXPECT_EQ(pd.NumVarPor, 11);
    EXPECT_EQ(pd.DeepSedPorosityZ(15), 0.15);  // beyond the count, left as it was
}

TEST_F(ProfileEditorTest, AConcentrationProfileOfNoConstituentClosesTheEditorUnseen) {
    pd.CurContaminant = 0;
    gui.expect_message(
        "An error occurred while calculating the concentration. Check the deep sediment porosity and specific "
        "gravity profiles.");
    EXPECT_FALSE(EditDepthProfile(nullptr, kConcentrationProfile));
    EXPECT_EQ(gui.messages()[0].title, "Calculation Error");
    EXPECT_EQ(gui.messages()[0].style, unsigned{basic::OKOnly | basic::Exclamation});
    EXPECT_TRUE(gui.modal_forms_shown().empty());
    EXPECT_EQ(pd.ProfileKind, -1);
    EXPECT_FALSE(pd.ProjectChanged);
    gui.settle();
    EXPECT_FALSE(gui.is_loaded(kEditor));
}

TEST_F(ProfileEditorTest, AConcentrationProfileIsTheCurrentConstituents) {
    pd.CurContaminant = 2;
    EXPECT_TRUE(edit(kConcentrationProfile, [&] {
        EXPECT_EQ(row_text("depth", 0), "0.0000");  // constituent 2 has no points
        enter_row("depth", 0, "0.2");
        enter_row("Value", 0, "45");
        EXPECT_EQ(row_text("Value", 0), "4.50000000E+01");
        gui.click(kEditor, "cmdOK");
    }));
    EXPECT_EQ(pd.NumVarIC(2), 1);
    EXPECT_EQ(pd.InitConcDeepSed(2, 1), 45);
    EXPECT_EQ(pd.InitConcDeepSed(1, 1), 0.35);
    EXPECT_THAT(gui.modal_forms_shown(), ElementsAre(kEditor));
}

}  // namespace
