#include "platform/ui/xy_chart.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/form.h"
#include "platform/ui/print_form.h"
#include "tests/support/gui_harness.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(XYChart, RowsOfXAndYColumnsAreDrawnAsOneSeriesPerPairOnAxesThatHoldThem) {
    test_support::GuiHarness gui;
    ui::XYChart chart(nullptr, "MSChart1");
    EXPECT_EQ(chart.objectName(), "MSChart1");
    chart.set_column_count(2);
    chart.set_row_count(3);
    const double rows[3][2] = {{0, 5}, {1.5, -2}, {10, 40}};
    for (int j = 1; j <= 3; ++j)
        for (int c = 1; c <= 2; ++c) chart.set_data(j, c, rows[j - 1][c - 1]);
    chart.set_data(4, 1, 99);  // outside the rows: nothing
    chart.refresh();
    ASSERT_EQ(chart.point_count(1), 3);
    EXPECT_EQ(chart.point(1, 1), QPointF(1.5, -2));
    EXPECT_EQ(chart.point(1, 2), QPointF(10, 40));
    EXPECT_LE(chart.axis_minimum(ui::XYChart::kY), -2);
    EXPECT_GE(chart.axis_maximum(ui::XYChart::kY), 40);
    EXPECT_LE(chart.axis_minimum(ui::XYChart::kX), 0);
    EXPECT_GE(chart.axis_maximum(ui::XYChart::kX), 10);

    // A second pair of columns is a second series; the first keeps its data.
    chart.set_column_count(4);
    chart.set_data(2, 4, 7);
    chart.refresh();
    EXPECT_EQ(chart.point_count(2), 3);
    EXPECT_EQ(chart.point(2, 1), QPointF(0, 7));
    EXPECT_EQ(chart.point(1, 2), QPointF(10, 40));

    chart.set_axis_scale(ui::XYChart::kY, 0, 1000);
    chart.refresh();
    EXPECT_EQ(chart.axis_maximum(ui::XYChart::kY), 1000);
    chart.set_axis_auto(ui::XYChart::kY);
    EXPECT_LT(chart.axis_maximum(ui::XYChart::kY), 1000);
}

TEST(XYChart, AWholeSeriesAtOnceAndNoDataAtAll) {
    test_support::GuiHarness gui;
    ui::XYChart chart(nullptr, "chart");
    chart.refresh();
    EXPECT_EQ(chart.point_count(1), 0);
    EXPECT_LT(chart.axis_minimum(ui::XYChart::kY), chart.axis_maximum(ui::XYChart::kY));

    chart.set_series(1, {0, 1, 2, 3}, {2, 2, 2});  // cut to the shorter
    EXPECT_EQ(chart.row_count(), 3);
    EXPECT_EQ(chart.point_count(1), 3);
    // A constant series still gets an axis around it.
    EXPECT_LT(chart.axis_minimum(ui::XYChart::kY), 2);
    EXPECT_GT(chart.axis_maximum(ui::XYChart::kY), 2);

    chart.set_title("PCB Concentration in Water");
    chart.set_axis_title(ui::XYChart::kX, "Time (Years)");
    EXPECT_EQ(chart.title(), "PCB Concentration in Water");
    EXPECT_EQ(chart.axis_title(ui::XYChart::kX), "Time (Years)");
}

class PrintFormTest : public testing::Test {
protected:
    PrintFormTest() {
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(new QLabel("A picture to print", &form));
        form.resize(300, 200);
    }
    test_support::GuiHarness gui;
    ui::Form form{"PrintMe"};
    test_support::TempDir dir;
};

TEST_F(PrintFormTest, WithoutAPrinterANoticeAndThePdfFileOutputOfTheDialog) {
    gui.expect_message(ui::kNoPrinterNotice);
    gui.expect_print(dir.file("plot.pdf"));
    EXPECT_TRUE(ui::print_form(form, "plot.pdf"));
    ASSERT_EQ(gui.print_dialogs().size(), 1u);
    EXPECT_TRUE(QString::fromStdString(gui.print_dialogs()[0]).endsWith("/plot.pdf"));
    EXPECT_EQ(test_support::read_bytes(dir.file("plot.pdf")).substr(0, 4), "%PDF");
    EXPECT_EQ(gui.messages()[0].style, unsigned{basic::OKOnly | basic::Information});
}

TEST_F(PrintFormTest, WithAPrinterNoNoticeAndACancelledDialogPrintsNothing) {
    gui.expect_print(std::nullopt, true);
    EXPECT_FALSE(ui::print_form(form, "plot.pdf"));
    EXPECT_EQ(gui.print_dialogs()[0], "");
    EXPECT_TRUE(gui.messages().empty());
}

}  // namespace
