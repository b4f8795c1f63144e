// The result plot page on results put into the record, and the status page.
#include "app/shell/KtWzPlot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>

#include "app/core/result_plot.h"
#include "app/shell/wizard_caption.h"
#include "platform/ui/print_form.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

class KtWzPlotTest : public shell_test::ShellTest {
protected:
    KtWzPlotTest() {
        pd.ChemName(1) = "PCB                 ";  // as the compound database holds names
        pd.MixedSedPorosity = 0.5;
        pd.MixedSedParticleDen = 2.5;
        pd.ResultCount(1) = 3;
        for (int j = 1; j <= 3; ++j) {
            pd.ResultTime(1, j) = j - 1;
            pd.ResultConcWater(1, j) = 2500.0 * j;
            pd.ResultConcMixed(1, j) = 1.25e6 * j;
        }
        pd.CurContaminant = 1;
    }
    ui::XYChart& chart() { return *static_cast<sedtrace::KtWzPlot&>(gui.form("KtWzPlot")).MSChart1; }
    void show(int kind) {
        pd.PlotKind = static_cast<int16_t>(kind);
        ASSERT_TRUE(ui::show_form("KtWzPlot"));
        gui.settle();
    }
    test_support::TempDir dir;
};

TEST_F(KtWzPlotTest, AKindIsDrawnWithItsTitlesInItsUnit) {
    show(1);
    EXPECT_EQ(gui.form("KtWzPlot").caption(), sedtrace::WizardCaption());
    EXPECT_EQ(chart().title(), "PCB Concentration in Water");
    EXPECT_EQ(chart().axis_title(ui::XYChart::kY), "     Total Concentration (micrograms/L)     ");
    ASSERT_EQ(chart().point_count(1), 3);
    EXPECT_EQ(chart().point(1, 0), QPointF(0, 2.5));
    ui::unload_form("KtWzPlot");
    gui.settle();

    show(2);
    EXPECT_EQ(chart().point(1, 0), QPointF(0, 1));  // porosity .5, specific gravity 2.5
}

TEST_F(KtWzPlotTest, NoKindOrADivisorOfZeroGivesAMessageAndAnEmptyChart) {
    gui.expect_message("No plot selected");
    show(7);
    EXPECT_EQ(chart().point_count(1), 0);
    ui::unload_form("KtWzPlot");
    gui.settle();

    pd.MixedSedPorosity = 1;
    gui.expect_message(sedtrace::plot_series(pd, 2, 1).problem);
    show(2);
    EXPECT_EQ(chart().point_count(1), 0);
    EXPECT_EQ(gui.messages()[1].style, unsigned{basic::OKOnly | basic::Exclamation});
}

TEST_F(KtWzPlotTest, PrintingSavesThePageAsAPdfWithoutAPrinterAndShowsTheButtonsAgain) {
    show(1);
    gui.expect_message(ui::kNoPrinterNotice);
    gui.expect_print(dir.file("plot.pdf"));
    gui.click("KtWzPlot", "print1");
    EXPECT_EQ(test_support::read_bytes(dir.file("plot.pdf")).substr(0, 4), "%PDF");
    EXPECT_THAT(gui.print_dialogs()[0], testing::EndsWith("PCB Concentration in Water.pdf"));
    EXPECT_TRUE(gui.control<QPushButton>("KtWzPlot", "print1").isVisible());
    EXPECT_TRUE(gui.control<QPushButton>("KtWzPlot", "Back").isVisible());
    gui.click("KtWzPlot", "Back");
    gui.settle();
    EXPECT_FALSE(gui.is_loaded("KtWzPlot"));
}

}  // namespace
