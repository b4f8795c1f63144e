#include "platform/ui/data_grid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "tests/support/gui_harness.h"

namespace {

using Record = ui::Recordset::Record;
using ::testing::ElementsAre;

class DataGridTest : public ::testing::Test {
protected:
    DataGridTest() {
        grid = ui::data_grid(&window, "wffGrid", &table, {1500, 2500});
        table.set_records({{0.0, 1.5}, {0.5, std::nullopt}});
        window.show();
    }
    QString cell(int row, int column) const { return table.data(table.index(row, column), Qt::DisplayRole).toString(); }
    bool edit(int row, int column, const char* text) {
        return table.setData(table.index(row, column), QString(text), Qt::EditRole);
    }

    test_support::GuiHarness gui;
    QWidget window;
    ui::Recordset table{"Time (yr)", "Constituent Flux (g/yr)"};
    QTableView* grid = nullptr;
};

TEST_F(DataGridTest, ShowsTheRecordsEmptyCellsAndARowForANewRecord) {
    EXPECT_EQ(grid->objectName(), "wffGrid");
    EXPECT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Time (yr)");
    EXPECT_EQ(table.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Constituent Flux (g/yr)");
    EXPECT_EQ(table.headerData(2, Qt::Vertical, Qt::DisplayRole).toString(), "*");
    EXPECT_EQ(cell(0, 1), "1.5");
    EXPECT_EQ(cell(1, 0), ".5");
    EXPECT_EQ(cell(1, 1), "");
    EXPECT_EQ(cell(2, 0), "");
    EXPECT_GT(grid->columnWidth(1), grid->columnWidth(0));

    table.clear();
    EXPECT_EQ(table.rowCount(), 1);  // the headers and the new row stay
}

TEST_F(DataGridTest, CellsTakeNumbersOrNothing) {
    EXPECT_TRUE(edit(1, 1, " 2.5E-03 "));
    EXPECT_TRUE(edit(0, 0, ""));
    EXPECT_FALSE(edit(0, 1, "abc"));
    EXPECT_FALSE(edit(0, 1, "1,5"));  // the decimal point is always "."
    EXPECT_THAT(table.records(), ElementsAre(Record{std::nullopt, 1.5}, Record{0.5, 2.5e-3}));

    // The new row becomes a record once something is typed into it.
    EXPECT_FALSE(edit(2, 0, ""));
    EXPECT_EQ(table.records().size(), 2u);
    EXPECT_TRUE(edit(2, 1, "7"));
    EXPECT_THAT(table.records().back(), (Record{std::nullopt, 7.0}));
    EXPECT_EQ(table.rowCount(), 4);
}

TEST_F(DataGridTest, TypingIntoTheGridOnlyTakesWhatCanBeANumber) {
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    grid->setFocus();
    grid->setCurrentIndex(table.index(1, 1));
    QTest::keyClick(grid, Qt::Key_4);  // typing starts the editor
    QLineEdit* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "x.5");  // the letter never reaches the cell
    EXPECT_EQ(editor->text(), "4.5");
    QTest::keyClick(editor, Qt::Key_Tab);  // leaving the cell commits it
    EXPECT_EQ(table.records()[1][1], 4.5);
}

TEST_F(DataGridTest, DeleteRemovesWholeRowsAndEmptiesCells) {
    table.add_record({2.0, 3.0});
    grid->setFocus();
    grid->setCurrentIndex(table.index(0, 0));
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_THAT(table.records(), ElementsAre(Record{std::nullopt, 1.5}, Record{0.5, std::nullopt}, Record{2.0, 3.0}));

    grid->selectRow(1);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_THAT(table.records(), ElementsAre(Record{std::nullopt, 1.5}, Record{2.0, 3.0}));
    grid->selectRow(2);  // the new row: nothing to remove
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(table.records().size(), 2u);
}

}  // namespace
