#include "app/wizard/KtWzEd5.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPushButton>

#include "app/core/references/reference_store.h"
#include "tests/app/wizard/wizard_fixture.h"

namespace {

constexpr const char* kDialog = "KtWzEd5";

class PartitionDialogTest : public wizard_test::WizardTest {
protected:
    PartitionDialogTest() {
        pd.NumContaminants = 2;
        pd.CurContaminant = 2;
        pd.ChemName(2) = "PHENOL              ";
        pd.KdwPartitionCoeff(2) = 0.000001;
        pd.KdmPartitionCoeff(2) = 1.23456789e-12;  // shows rounded
        pd.KdsPartitionCoeff(2) = 0.5e-6;
        pd.Fdw(2) = 0.99;
        pd.Fpw(2) = 0.01;
        pd.VolatilizationRate(2) = 0.00002;
        pd.MixedSedPorosity = 0.5;
        pd.MolecularDiffusivity(2) = 0.00001;
    }
    sedtrace::KtWzEd5& dialog() { return static_cast<sedtrace::KtWzEd5&>(gui.form(kDialog)); }
    bool shown(const char* name) { return gui.control<QWidget>(kDialog, name).isVisible(); }
};

TEST_F(PartitionDialogTest, WithoutKowTheCoefficientsAreTypedInLitresPerKilogram) {
    show(kDialog);
    EXPECT_EQ(gui.form(kDialog).caption(), "VORNEX Applications - SEDTRACE Version 4.3.4");
    EXPECT_EQ(label(kDialog, "Label1"), "PHENOL Properties");
    const std::pair<const char*, const char*> shown_texts[] = {
        {"Text13", "1.00000000"}, {"Text14", "1.2346E-06"}, {"Text15", "0.50000000"}, {"Text7", "0.99000000"},
        {"Text8", "0.01000000"},  {"Text21", "2.0000E-05"}, {"Text22", "1.2500E-06"},  // Vd = 0.5^3 x 1e-5
    };
    for (const auto& [name, expected] : shown_texts) EXPECT_EQ(text(kDialog, name), expected) << name;
    EXPECT_TRUE(shown("OK"));
    EXPECT_TRUE(box(kDialog, "Text13").isEnabled());
    EXPECT_TRUE(box(kDialog, "Text7").isReadOnly());
    EXPECT_FALSE(dialog().OKClicked);

    enter(kDialog, "Text13", "250", "Text15");
    EXPECT_EQ(text(kDialog, "Text13"), "250.00000000");
    EXPECT_EQ(pd.KdwPartitionCoeff(2), 0.000001);  // nothing stored before OK
    EXPECT_TRUE(pd.ProjectChanged);
    gui.click(kDialog, "OK");
    EXPECT_EQ(pd.KdwPartitionCoeff(2), 0.00025);
    EXPECT_EQ(pd.KdmPartitionCoeff(2), 1.23456789e-12);  // untyped: never replaced by its display
    EXPECT_EQ(pd.KdsPartitionCoeff(2), 0.5e-6);
    EXPECT_TRUE(dialog().OKClicked);
    EXPECT_FALSE(gui.is_shown(kDialog));
}

TEST_F(PartitionDialogTest, ANegativeCoefficientIsTakenAsTypedAndTextIsRefused) {
    show(kDialog);
    enter(kDialog, "Text14", "-3", "Text15");
    EXPECT_EQ(text(kDialog, "Text14"), "-3");  // left as typed, no message
    gui.type(kDialog, "Text15", "abc");
    gui.expect_message("Invalid Input");
    gui.click(kDialog, "OK");
    EXPECT_FALSE(dialog().OKClicked);
    EXPECT_TRUE(has_focus(kDialog, "Text15"));
    enter(kDialog, "Text15", "2", "Text13");
    gui.click(kDialog, "OK");
    EXPECT_EQ(pd.KdmPartitionCoeff(2), -3e-6);
    EXPECT_EQ(pd.KdsPartitionCoeff(2), 2e-6);
}

TEST_F(PartitionDialogTest, CancelKeepsTheCoefficients) {
    show(kDialog);
    gui.type(kDialog, "Text13", "7");
    gui.click(kDialog, "Cancel");
    EXPECT_FALSE(dialog().OKClicked);
    EXPECT_EQ(pd.KdwPartitionCoeff(2), 0.000001);
    EXPECT_TRUE(gui.messages().empty());
}

TEST_F(PartitionDialogTest, WithKowTheDialogOnlyShowsTheCalculatedCoefficients) {
    show(kDialog);
    const int editable_width = gui.form(kDialog).width();
    ui::unload_form(kDialog);
    gui.settle();

    pd.Kow(2) = 0.5;
    show(kDialog);
    EXPECT_EQ(gui.form(kDialog).width(), editable_width - 40);  // 600 twips narrower
    for (const char* name : {"Text13", "Text14", "Text15"}) {
        EXPECT_TRUE(box(kDialog, name).isReadOnly()) << name;
        EXPECT_EQ(box(kDialog, name).focusPolicy(), Qt::NoFocus) << name;
    }
    for (const char* name : {"OK", "refKdw", "refKdm", "refKds", "cmdRefs"}) EXPECT_FALSE(shown(name)) << name;
    EXPECT_EQ(gui.control<QPushButton>(kDialog, "Cancel").text(), "Close");
    gui.click(kDialog, "Cancel");
    EXPECT_FALSE(dialog().OKClicked);
    EXPECT_EQ(pd.KdwPartitionCoeff(2), 0.000001);
}

TEST_F(PartitionDialogTest, HostModeColoursOnlyTheCoefficientsTypedByHand) {
    pd.FrameworkMode = true;
    pd.KdmPartitionCoeff(2) = 0;
    show(kDialog);
    EXPECT_EQ(colour(kDialog, "Kdw"), sedtrace::kValidColour);
    EXPECT_EQ(colour(kDialog, "Kdm"), sedtrace::kValidColour);  // 0 or more
    gui.type(kDialog, "Text13", "-1");
    EXPECT_EQ(colour(kDialog, "Kdw"), sedtrace::kInvalidColour);
    EXPECT_EQ(colour(kDialog, "Fdw"), 0u);
    ui::unload_form(kDialog);
    gui.settle();

    pd.Kow(2) = 100;
    show(kDialog);
    EXPECT_EQ(colour(kDialog, "Kdw"), 0u);
}

TEST_F(PartitionDialogTest, ReferencesHelpAndTheConstituent) {
    (void)basic::run_guarded([] {
        sedtrace::ProjectRefs().Add(3, "Sorption", "Sorption study", sedtrace::reference_key(3));
        sedtrace::ProjectFields().Add(kDialog, "Kdw", 3, 2, sedtrace::binding_key(kDialog, "Kdw", 2));
    });
    show(kDialog);
    EXPECT_EQ(label(kDialog, "refKdw"), "Ref: 3");
    EXPECT_EQ(label(kDialog, "refKdm"), "Ref: 0");
    gui.key(kDialog, "Text14", Qt::Key_F1);
    gui.click(kDialog, "Help");
    ASSERT_EQ(gui.help_requests().size(), 2u);
    EXPECT_EQ(gui.help_requests()[0].anchor, "Kdm");
    EXPECT_EQ(gui.help_requests()[1].anchor, "CalcData");
    EXPECT_EQ(pd.CurrentField, "");  // Help takes the focus from the box
}

}  // namespace
