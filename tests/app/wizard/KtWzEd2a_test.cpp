#include "app/wizard/KtWzEd2a.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/wizard/depth_profile.h"
#include "platform/ui/controls.h"
#include "tests/app/wizard/wizard_fixture.h"

namespace {

using namespace sedtrace;
using ::testing::ElementsAre;

constexpr const char* kPage = "KtWzEd2a";
constexpr const char* kEditor = "KtWzProf";

class DeepSedimentTest : public wizard_test::WizardTest {
protected:
    DeepSedimentTest() {
        pd.L_contamSedDepth = 0.3;
        pd.Z_depthOfMixedLayer = 10;
        pd.DeepSedPorosity = 0.5;
        pd.DeepSedParticleDen = 2.6;
        pd.WghtFracCarbonSolidsInSed = 0.03;
    }
    void next_page(const char* expected) {
        gui.click(kPage, "Next");
        gui.settle();
        EXPECT_THAT(ui::visible_forms(), ElementsAre(expected));
    }
};

TEST_F(DeepSedimentTest, ASpecificGravityOfZeroOpensAsOneWithoutMarkingTheProject) {
    pd.DeepSedParticleDen = 0;
    show(kPage);
    EXPECT_EQ(pd.DeepSedParticleDen, 1);
    EXPECT_EQ(text(kPage, "Text6"), "1.0000");
    EXPECT_EQ(text(kPage, "Text5"), "0.5000");
    EXPECT_EQ(text(kPage, "Text7"), "0.0300");
    EXPECT_EQ(label(kPage, "Label1"), "DEEP CONTAMINATED SEDIMENTS LAYER");
    EXPECT_FALSE(pd.ProjectChanged);
    EXPECT_FALSE(save_enabled(kPage));
}

TEST_F(DeepSedimentTest, APorosityOfZeroIsStoredButStopsNextWhereASpecificGravityOfZeroIsNotStored) {
    pd.FrameworkMode = true;
    show(kPage);
    enter(kPage, "Text5", "0", "Text7");
    EXPECT_EQ(pd.DeepSedPorosity, 0);
    EXPECT_EQ(text(kPage, "Text5"), "0.0000");
    EXPECT_EQ(colour(kPage, "Pors"), kInvalidColour);  // stored, yet red: the colour asks for > 0
    gui.expect_message("One or more values are invalid.");
    gui.click(kPage, "Next");
    EXPECT_TRUE(gui.is_shown(kPage));

    enter(kPage, "Text5", "0.45", "Text7");
    enter(kPage, "Text6", "0", "Text7");
    EXPECT_EQ(pd.DeepSedParticleDen, 2.6);
    EXPECT_EQ(text(kPage, "Text6"), "0");
    EXPECT_EQ(gui.messages().size(), 1u);
    EXPECT_TRUE(pd.ProjectChanged);
    EXPECT_TRUE(save_enabled(kPage));
}

TEST_F(DeepSedimentTest, EachProfileButtonRoundTripsItsScalarThroughTheEditor) {
    struct Case {
        int kind;
        const char* box;
        double ProjectData::*scalar;
        const char* shown_in_editor;
    };
    const Case cases[] = {
        {kPorosityProfile, "Text5", &ProjectData::DeepSedPorosity, "0.5000"},
        {kFocProfile, "Text7", &ProjectData::WghtFracCarbonSolidsInSed, "0.0300"},
        {kSpecificGravityProfile, "Text6", &ProjectData::DeepSedParticleDen, "2.6000"},
    };
    for (const Case& c : cases) {
        profile_point_count(pd, c.kind) = 1;
        profile_depth(pd, c.kind, 1) = 0.05;
    }
    show(kPage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        gui.on_modal(kEditor, [&](ui::Form&) {
            EXPECT_EQ(pd.ProfileKind, c.kind);
            // The scalar came in as point 1.
            EXPECT_EQ(text(kEditor, "Value_0"), c.shown_in_editor);
            gui.type(kEditor, "depth_0", "0.1");
            gui.type(kEditor, "Value_0", "0.35");
            gui.type(kEditor, "depth_1", "0.2");
            gui.click(kEditor, "cmdOK");
        });
        gui.click(kPage, ui::array_name("profile", c.kind));
        EXPECT_EQ(pd.*c.scalar, 0.35);
        EXPECT_EQ(text(kPage, c.box), "0.3500");
        EXPECT_EQ(profile_point_count(pd, c.kind), 2);
    }
    EXPECT_TRUE(save_enabled(kPage));
    EXPECT_EQ(pd.CurrentField, "");  // the profile buttons clear it
    EXPECT_THAT(gui.modal_forms_shown(), ElementsAre(kEditor, kEditor, kEditor));
    EXPECT_FALSE(gui.is_loaded(kEditor));
}

TEST_F(DeepSedimentTest, ACancelledEditorCopiesNothingBackYetPointOneNowMirrorsTheScalar) {
    pd.NumVarPor = 1;
    pd.LDeepSedPorosity(1) = 0.7;
    show(kPage);
    gui.on_modal(kEditor, [&](ui::Form&) {
        gui.type(kEditor, "Value_0", "0.9");
        gui.click(kEditor, "Cancel");
    });
    gui.click(kPage, "profile_1");
    EXPECT_EQ(pd.DeepSedPorosity, 0.5);
    EXPECT_EQ(pd.LDeepSedPorosity(1), 0.5);
    EXPECT_EQ(text(kPage, "Text5"), "0.5000");
    EXPECT_FALSE(pd.ProjectChanged);
    EXPECT_FALSE(save_enabled(kPage));
}

TEST_F(DeepSedimentTest, AnEditorLeftWithEveryDepthZeroKeepsTheScalar) {
    show(kPage);
    gui.on_modal(kEditor, [&](ui::Form&) { gui.click(kEditor, "cmdOK"); });
    gui.click(kPage, "profile_3");
    EXPECT_EQ(pd.NumVarSG, 0);
    EXPECT_EQ(pd.DeepSedParticleDen, 2.6);
    EXPECT_TRUE(save_enabled(kPage));  // OK marks the project
}

TEST_F(DeepSedimentTest, NextLeadsToTheSystemPropertiesAndBackToTheMixedSediments) {
    test_support::fill_lake(pd);
    show(kPage);
    gui.key(kPage, "Text7", Qt::Key_F1);
    gui.click(kPage, "Help");
    ASSERT_EQ(gui.help_requests().size(), 2u);
    EXPECT_EQ(gui.help_requests()[0].file, std::string(SEDTRACE_BIN_DIR) + "/help/files/dcs_info.htm");
    EXPECT_EQ(gui.help_requests()[0].anchor, "Focs");
    EXPECT_EQ(gui.help_requests()[1].anchor, "Focs");

    next_page("KtWzEd3");
    gui.click("KtWzEd3", "Back");
    gui.settle();
    EXPECT_THAT(ui::visible_forms(), ElementsAre(kPage));
    gui.click(kPage, "Back");
    gui.settle();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzEd2"));
}

// Every help anchor the new pages and the editor ask for is on its help page.
TEST(PageHelpTest, EveryFieldHasItsAnchorOnItsHelpPage) {
    const auto page = [](const char* file) {
        std::ifstream in(std::string(SEDTRACE_BIN_DIR) + "/help/files/" + file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    struct Topics {
        const char* file;
        std::vector<const char*> anchors;
    };
    for (const Topics& t :
         {Topics{"dcs_info.htm",
                 {"Pors", "Pp", "Focs", "ConcDepth", "Conc", "PorDepth", "Por", "FOCDepth", "FOC", "SGDepth", "SG"}},
          Topics{"sys_prop.htm", {"Uw", "EnDiff", "EnMix", "Vs", "Vbu", "Vr"}}}) {
        const std::string html = page(t.file);
        ASSERT_FALSE(html.empty()) << t.file;
        for (const char* anchor : t.anchors)
            EXPECT_NE(html.find(std::string("<a name=\"") + anchor + "\">"), std::string::npos)
                << t.file << "#" << anchor;
    }
}

}  // namespace
