#include "app/wizard/KtWzEd4.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTest>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/core/partition.h"
#include "app/core/references/reference_store.h"
#include "tests/app/wizard/wizard_fixture.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

using ::testing::ElementsAre;

constexpr const char* kPage = "KtWzEd4";

class ConstituentPageTest : public wizard_test::WizardTest {
protected:
    ConstituentPageTest() {
        // The model-parameter page is not in this build yet.
        for (const char* page : {"KtWzEd3", "KtWzParm"})
            if (!ui::is_registered(page)) gui.add_stub_form(page);
        load_lake_project(dir.file("lake.sdv"));
        pd.ProgramDir = SEDTRACE_BIN_DIR;  // the help pages
    }
    bool visible(const char* name) { return gui.control<QWidget>(kPage, name).isVisible(); }
    bool enabled(const char* name) { return gui.control<QWidget>(kPage, name).isEnabled(); }
    // The control Tab goes to from name.
    std::string next_tab_stop(const char* name) {
        QWidget* w = &gui.control<QWidget>(kPage, name);
        do w = w->nextInFocusChain();
        while (!(w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)));
        return w->objectName().toStdString();
    }
    void go_to_next_page() {
        gui.click(kPage, "Next");
        gui.settle();
    }

    test_support::TempDir dir;
};

TEST_F(ConstituentPageTest, ShowsTheFirstConstituentInTheFormsOfItsFields) {
    pd.CurContaminant = 2;
    show(kPage);
    EXPECT_EQ(pd.CurContaminant, 1);
    EXPECT_EQ(gui.form(kPage).caption(), "VORNEX Applications - SEDTRACE Version 4.3.4");
    EXPECT_EQ(label(kPage, "Label1"), "NAPHTHALENE Properties");
    const std::pair<const char*, const char*> shown[] = {
        {"Text1", "7.5000E-06"},       // Dm, 10 decimals, exponent form below 0.0001
        {"Text2", "2300.0000"},        // Kow
        {"Text9", "128.1700"},         // Mw
        {"Text10", "0.00048000"},      // H, 8 decimals
        {"Text3", ".5"},               // decays in the default printed form
        {"Text5", ".05"},              //
        {"Text11", "0.0000"},          // Cw0
        {"Text12", "2.0000"},          // Cin: 2000 held, micrograms/L shown
        {"Text14", "5.00000000E+00"},  // Cm0
        {"Text15", "2.00000000E+01"},  // Cs0
    };
    for (const auto& [name, expected] : shown) EXPECT_EQ(text(kPage, name), expected) << name;
    EXPECT_FALSE(save_enabled(kPage));
    EXPECT_FALSE(pd.ProjectChanged);

    // Typed concentrations in water are held x 1000; the deep one is also the profile's first point.
    enter(kPage, "Text11", "5", "Text13");
    EXPECT_EQ(pd.ContamConcInH2O(1), 5000);
    EXPECT_EQ(text(kPage, "Text11"), "5.0000");
    enter(kPage, "Text15", "33", "Text13");
    EXPECT_EQ(pd.DeepSedInitConc(1), 33);
    EXPECT_EQ(pd.InitConcDeepSed(1, 1), 33);
    EXPECT_EQ(text(kPage, "Text15"), "3.30000000E+01");
    EXPECT_TRUE(save_enabled(kPage));
}

TEST_F(ConstituentPageTest, ParticleDensitiesOfZero) {
    pd.DeepSedParticleDen = 0;
    pd.MixedSedParticleDen = 0;
    show(kPage);
    EXPECT_EQ(pd.DeepSedParticleDen, 1.0);  // stored as soon as the page loads
    EXPECT_EQ(text(kPage, "Text14"), "0.00000000E+00");
    EXPECT_EQ(pd.InitconcMixedLyr(1), 5);
    enter(kPage, "Text14", "7", "Text13");
    EXPECT_EQ(text(kPage, "Text14"), "7.00000000E+00");  // the stored value from then on
}

TEST_F(ConstituentPageTest, PreviousAndNextCompoundGoRoundTheConstituents) {
    show(kPage);
    gui.click(kPage, "PrevComp");
    EXPECT_EQ(pd.CurContaminant, 2);
    EXPECT_EQ(label(kPage, "Label1"), "PHENANTHRENE Properties");
    EXPECT_EQ(text(kPage, "Text9"), "178.2300");
    // Refilled outside loading: the texts that changed count as changes.
    EXPECT_TRUE(pd.ProjectChanged);
    EXPECT_TRUE(save_enabled(kPage));
    gui.click(kPage, "NextComp");
    EXPECT_EQ(pd.CurContaminant, 1);
    gui.click(kPage, "NextComp");
    EXPECT_EQ(pd.CurContaminant, 2);
    gui.click(kPage, "NextComp");
    EXPECT_EQ(pd.CurContaminant, 1);

    for (int count : {1, 0}) {  // with none, the page still stays on slot 1
        pd.NumContaminants = count;
        gui.click(kPage, "NextComp");
        EXPECT_EQ(pd.CurContaminant, 1);
        gui.click(kPage, "PrevComp");
        EXPECT_EQ(pd.CurContaminant, 1);
    }
    EXPECT_TRUE(gui.messages().empty());
}

TEST_F(ConstituentPageTest, OnlyTheConstituentShownIsTestedBeforeItIsLeft) {
    pd.MW(2) = 0;                    // as a file may hold it
    pd.MolecularDiffusivity(1) = 0;  // passes the page test
    show(kPage);
    gui.click(kPage, "NextComp");
    EXPECT_EQ(pd.CurContaminant, 2);
    gui.expect_message("One or more values are invalid.");
    gui.click(kPage, "NextComp");
    EXPECT_EQ(pd.CurContaminant, 2);
    EXPECT_EQ(gui.messages().back().style, unsigned{basic::OKOnly | basic::Exclamation});

    // A molecular diffusivity of 0 typed is not stored, and stays on the page as text not taken.
    enter(kPage, "Text9", "100", "Text13");
    enter(kPage, "Text1", "0", "Text13");
    EXPECT_EQ(pd.MolecularDiffusivity(2), 6.1e-6);
    gui.expect_message("One or more values are invalid.");
    gui.click(kPage, "NextComp");
    EXPECT_EQ(pd.CurContaminant, 2);
}

TEST_F(ConstituentPageTest, TheInflowLayoutFollowsSteadyInflowAndHostMode) {
    struct Case {
        bool host, steady;
        bool box_shown, loads_shown, loads_enabled;
    };
    const Case cases[] = {
        {false, true, true, false, true},
        {false, false, false, true, true},
        {true, true, false, true, false},
        {true, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "host " << c.host << " steady " << c.steady);
        pd.FrameworkMode = c.host;
        pd.SteadyInflow = c.steady;
        show(kPage);
        EXPECT_EQ(visible("Text12"), c.box_shown);
        EXPECT_EQ(visible("refCin"), c.box_shown);
        EXPECT_EQ(visible("btnLoads"), c.loads_shown);
        if (c.loads_shown) {
            EXPECT_EQ(enabled("btnLoads"), c.loads_enabled);
        }
        EXPECT_EQ(label(kPage, "lblCin"), c.box_shown ? "Inflow Concentration (micrograms/L)"
                                                      : "Select/enter the time varying external loading data");
        EXPECT_EQ(next_tab_stop("Text11"), c.box_shown ? "Text12" : c.loads_enabled ? "btnLoads" : "Text13");
        ui::unload_form(kPage);
        gui.settle();
    }
}

TEST_F(ConstituentPageTest, InHostModeTheBoxesAreColouredByTheirOwnTests) {
    pd.FrameworkMode = true;
    pd.MolecularDiffusivity(1) = 0;
    show(kPage);
    EXPECT_EQ(colour(kPage, "Dm"), sedtrace::kValidColour);  // 0 is green for Dm ...
    EXPECT_EQ(colour(kPage, "Cw0"), sedtrace::kValidColour);
    gui.type(kPage, "Text9", "0");
    EXPECT_EQ(colour(kPage, "Mw"), sedtrace::kInvalidColour);  // ... but not for Mw
    gui.type(kPage, "Text1", "-1");
    EXPECT_EQ(colour(kPage, "Dm"), sedtrace::kInvalidColour);
}

TEST_F(ConstituentPageTest, NextRecalculatesEveryConstituentThenTestsAndMovesOn) {
    pd.MW(2) = 0;  // only the constituent shown is tested at Next
    show(kPage);
    gui.expect_message(
        "An error occurred while calculating model variables. Check that all required values have been input.");
    go_to_next_page();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzParm"));
    EXPECT_EQ(pd.CurContaminant, 1);
    EXPECT_GT(pd.VolatilizationRate(1), 0);
    EXPECT_GT(pd.KdwPartitionCoeff(2), 0);  // constituent 2 up to its failing step
    EXPECT_EQ(pd.VolatilizationRate(2), 0);
}

TEST_F(ConstituentPageTest, BackRecalculatesWithoutATest) {
    pd.MW(1) = 0;
    show(kPage);
    gui.expect_message(
        "An error occurred while calculating model variables. Check that all required values have been input.");
    gui.click(kPage, "Back");
    gui.settle();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzEd3"));
    EXPECT_GT(pd.VolatilizationRate(2), 0);
}

TEST_F(ConstituentPageTest, ReferencesAreBoundPerConstituent) {
    (void)basic::run_guarded([] {
        sedtrace::ProjectRefs().Add(3, "Handbook", "Chemical handbook", sedtrace::reference_key(3));
        sedtrace::ProjectFields().Add(kPage, "Mw", 3, 2, sedtrace::binding_key(kPage, "Mw", 2));
    });
    show(kPage);
    EXPECT_EQ(label(kPage, "refMw"), "Ref: 0");
    gui.click(kPage, "NextComp");
    EXPECT_EQ(label(kPage, "refMw"), "Ref: 3");

    gui.on_modal("frmReference", [&](ui::Form&) {
        EXPECT_EQ(text("frmReference", "txtCurrField"), "Decay Coefficient (1/yr) In Water: Particulate Contaminant");
        gui.type("frmReference", "txtName", "Decay study");
        gui.click("frmReference", "cmdOk");
    });
    gui.key(kPage, "Text6", Qt::Key_F2);
    EXPECT_EQ(label(kPage, "refKwp"), "Ref: 4");
    EXPECT_NE(sedtrace::ProjectFields().Item(sedtrace::binding_key(kPage, "Kwp", 2)), nullptr);

    gui.key(kPage, "Text9", Qt::Key_F1);
    ASSERT_FALSE(gui.help_requests().empty());
    EXPECT_EQ(gui.help_requests().back().anchor, "Mw");
}

TEST_F(ConstituentPageTest, TheConcentrationProfileStartsAtTheDeepSedimentsValue) {
    pd.NumVarIC(1) = 0;  // no profile yet
    show(kPage);
    gui.on_modal("KtWzProf", [&](ui::Form&) {
        // The editor opens on the constituent's one new point: the deep sediments' bottom and value.
        EXPECT_EQ(label("KtWzProf", "Label1"), "Concentration Profile Specification");
        EXPECT_EQ(text("KtWzProf", "depth_0"), "0.2000");  // L - Zm, Zm held in cm
        EXPECT_EQ(text("KtWzProf", "Value_0"), "2.00000000E+01");
        enter("KtWzProf", "Value_0", "12.5", "depth_1");
        gui.click("KtWzProf", "cmdOK");
    });
    gui.click(kPage, "ConcProfile");
    EXPECT_EQ(pd.NumVarIC(1), 1);
    EXPECT_EQ(pd.DeepSedInitConc(1), 12.5);
    EXPECT_EQ(text(kPage, "Text15"), "1.25000000E+01");
    EXPECT_TRUE(save_enabled(kPage));
    EXPECT_FALSE(gui.is_loaded("KtWzProf"));

    // Cancelled on a constituent without a profile: the one-point profile stays, with the box's value.
    gui.click(kPage, "NextComp");
    pd.NumVarIC(2) = 0;
    gui.on_modal("KtWzProf", [&](ui::Form&) {
        enter("KtWzProf", "Value_0", "99", "depth_1");
        gui.click("KtWzProf", "Cancel");
    });
    gui.click(kPage, "ConcProfile");
    EXPECT_EQ(pd.ProfileKind, -1);
    EXPECT_EQ(pd.NumVarIC(2), 1);
    EXPECT_EQ(pd.InitConcDeepSed(2, 1), 45);
    EXPECT_EQ(pd.DeepSedInitConc(2), 45);
}

TEST_F(ConstituentPageTest, TheCalculatedDataAreRecalculatedAfterCoefficientsTypedByHand) {
    pd.Kow(1) = 0;
    pd.KdwPartitionCoeff(1) = 1e-6;
    show(kPage);
    gui.on_modal("KtWzEd5", [&](ui::Form&) {
        EXPECT_DOUBLE_EQ(pd.Fdw(1), 1 / (15 * 1e-6 + 1));  // recalculated before it opened
        gui.type("KtWzEd5", "Text13", "250");
        gui.click("KtWzEd5", "OK");
    });
    gui.click(kPage, "viewcalc");
    EXPECT_DOUBLE_EQ(pd.KdwPartitionCoeff(1), 0.00025);
    EXPECT_DOUBLE_EQ(pd.Fdw(1), 1 / (15 * 0.00025 + 1));
    EXPECT_FALSE(gui.is_loaded("KtWzEd5"));

    gui.on_modal("KtWzEd5", [&](ui::Form&) {
        gui.type("KtWzEd5", "Text13", "1");
        gui.click("KtWzEd5", "Cancel");
    });
    gui.click(kPage, "viewcalc");
    EXPECT_DOUBLE_EQ(pd.KdwPartitionCoeff(1), 0.00025);
}

TEST_F(ConstituentPageTest, TheLoadingDialogOpensOverThePageAndSaveFollowsItsOutcome) {
    pd.SteadyInflow = false;
    show(kPage);
    gui.on_modal("frmInput", [&](ui::Form&) { gui.click("frmInput", "cmdOK"); });
    gui.click(kPage, "btnLoads");
    EXPECT_TRUE(pd.ProjectChanged);
    EXPECT_TRUE(save_enabled(kPage));
    EXPECT_FALSE(gui.is_loaded("frmInput"));
}

TEST_F(ConstituentPageTest, TheNoteOnConcentrations) {
    show(kPage);
    QLabel& note = gui.control<QLabel>(kPage, "ConMsg");
    EXPECT_EQ(note.text(), "*Note on Concentrations");
    EXPECT_EQ(note.cursor().shape(), Qt::PointingHandCursor);
    QFont underlined = note.font();
    underlined.setUnderline(true);
    note.setFont(underlined);  // as while the mouse is over it
    gui.expect_message(
        "Concentration values for the mixed and deep sediments (including profiles) are entered in units of "
        "contaminant mass per mass of sediment. However, concentration values are converted to units of "
        "contaminant mass per total volume of sediment for storage internally and use by the model. Therefore, if "
        "the porosity or specific gravity values are changed for the mixed or deep sediments, the concentration "
        "values entered by the user will be recalculated.\r\n\r\nUsers should always check the concentration "
        "values after making changes to the porosity or specific gravity to insure that the appropriate "
        "concentrations are used in the model calculations.");
    QTest::mouseClick(&note, Qt::LeftButton);
    ASSERT_EQ(gui.messages().size(), 1u);
    EXPECT_EQ(gui.messages()[0].title, "Note on Concentrations");
    EXPECT_EQ(gui.messages()[0].style, unsigned{basic::OKOnly | basic::Information});
    EXPECT_FALSE(note.font().underline());
}

// The wizard from the water column to the page after the constituents, on
// the lake whose depth is left for the water-column page to derive.
TEST_F(ConstituentPageTest, AFullPassFromTheWaterColumnToTheModelParameters) {
    load_lake_project(dir.file("deep.sdv"), [](sedtrace::ProjectData& p) {
        p.WaterDepth = 0;
        p.Tau = 0.75;  // with Aw 250000 and Q 1.2e6: a depth of 3.6 m
    });
    show("KtWzEd1");
    for (const char* page : {"KtWzEd1", "KtWzEd2", "KtWzEd2a", "KtWzEd3"}) {
        SCOPED_TRACE(page);
        ASSERT_THAT(ui::visible_forms(), ElementsAre(page));
        gui.click(page, "Next");
        gui.settle();
    }
    ASSERT_THAT(ui::visible_forms(), ElementsAre(kPage));
    EXPECT_EQ(label(kPage, "Label1"), "NAPHTHALENE Properties");
    enter(kPage, "Text13", "1.5", "Text14");
    gui.click(kPage, "NextComp");
    EXPECT_EQ(label(kPage, "Label1"), "PHENANTHRENE Properties");
    enter(kPage, "Text8", "0.02", "Text14");
    enter(kPage, "Text2", "30000", "Text14");
    gui.click(kPage, "PrevComp");
    EXPECT_EQ(text(kPage, "Text13"), "1.5000");  // refilled from the project
    gui.click(kPage, "NextComp");
    EXPECT_EQ(text(kPage, "Text8"), ".02");
    go_to_next_page();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzParm"));
    EXPECT_TRUE(gui.messages().empty());  // no calculation error for the derived depth

    const std::unique_ptr<sedtrace::ProjectData> expected = test_support::new_project();
    test_support::fill_lake(*expected);
    expected->Kow(2) = 30000;
    for (int c = 1; c <= 2; ++c) {
        SCOPED_TRACE(c);
        ASSERT_TRUE(sedtrace::derive_constituent_values(*expected, c).ok());
        EXPECT_EQ(pd.KdsPartitionCoeff(c), expected->KdsPartitionCoeff(c));
        // Depth 3.5 in the reference, 3.6 derived here.
        EXPECT_DOUBLE_EQ(pd.VolatilizationRate(c), expected->VolatilizationRate(c) * 3.5 / 3.6);
        EXPECT_EQ(pd.Fdw(c), expected->Fdw(c));
    }
    EXPECT_EQ(pd.ExternalLoad(1), 1.5);
    EXPECT_EQ(pd.DecayCoeffPartContInDeepSed(2), 0.02);
    EXPECT_EQ(pd.WaterDepth, 0);
}

// Every help anchor the page and its dialogs open is on the help page.
TEST(ConstituentHelpTest, ThePropertyHelpPageHasEveryAnchor) {
    std::ifstream in(std::string(SEDTRACE_BIN_DIR) + "/help/files/phys_prop.htm");
    ASSERT_TRUE(in) << "phys_prop.htm is not in the program folder";
    std::stringstream page;
    page << in.rdbuf();
    for (const char* anchor : {"Dm",  "Kow", "Mw",    "H",   "Kwd", "Kmd", "Ksd", "Kwp", "Kmp",      "Ksp",
                               "Cw0", "Cin", "Cload", "Cm0", "Cs0", "Kdw", "Kdm", "Kds", "CalcData", "tvc"}) {
        EXPECT_THAT(page.str(), testing::HasSubstr("name=\"" + std::string(anchor) + "\"")) << anchor;
    }
}

}  // namespace
