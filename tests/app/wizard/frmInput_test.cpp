#include "app/wizard/frmInput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableView>

#include "platform/ui/data_grid.h"
#include "tests/app/wizard/wizard_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using Record = ui::Recordset::Record;
using ::testing::ElementsAre;

constexpr const char* kDialog = "frmInput";

// Two blocks of BENZENE in one file: only the first is the constituent's.
constexpr const char* kTwoBlocks =
    "\"TOLUENE\",\"108-88-3\",1\r\n0,99\r\n"
    "\"benzene \",\"71-43-2\",3\r\n0,1.5\r\n2.5,2.5E-03\r\n10,0\r\n"
    "\"BENZENE\",\"71-43-2\",1\r\n0,7\r\n";

class LoadingDialogTest : public wizard_test::WizardTest {
protected:
    LoadingDialogTest() {
        pd.NumContaminants = 2;
        pd.CurContaminant = 2;
        pd.ChemName(2) = "BENZENE             ";
        pd.WaterFlux(2).LetTime(0, 0.0);
        pd.WaterFlux(2).LetFlux(0, 100.0);
        pd.WaterFlux(2).LetTime(1, 5.0);
        pd.WaterFlux(2).LetFlux(1, 50.0);
        pd.AirFlux(2).LetTime(0, 1.0);
        pd.AirFlux(2).LetFlux(0, 2e-9);
        pd.GroundWaterFlux(2).Clear();
        pd.AirFlux(1).LetTime(0, 3.0);  // another constituent's series are never shown
        pd.AirFlux(1).LetFlux(0, 3.0);
    }
    ui::Recordset& table(const char* grid) {
        return *static_cast<ui::Recordset*>(gui.control<QTableView>(kDialog, grid).model());
    }
    bool edit(const char* grid, int row, int column, const char* typed) {
        ui::Recordset& t = table(grid);
        return t.setData(t.index(row, column), QString(typed));
    }
    std::vector<Record> series(const sedtrace::FluxSeries& s) { return sedtrace::series_rows(s); }

    test_support::TempDir dir;
};

TEST_F(LoadingDialogTest, ShowsTheCurrentConstituentsThreeSeries) {
    show(kDialog);
    EXPECT_EQ(gui.form(kDialog).caption(), "External Loading Data");
    EXPECT_THAT(table("wffGrid").records(), ElementsAre(Record{0.0, 100.0}, Record{5.0, 50.0}));
    EXPECT_THAT(table("atoGrid").records(), ElementsAre(Record{1.0, 2e-9}));
    EXPECT_TRUE(table("gwfGrid").records().empty());
    const auto header = [&](const char* grid, int column) {
        return table(grid).headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
    };
    EXPECT_EQ(header("wffGrid", 0), "Time (yr)");
    EXPECT_EQ(header("wffGrid", 1), "Constituent Flux (g/yr)");
    EXPECT_EQ(header("atoGrid", 1), "Constituent Flux (kg/m^2/yr)");
    EXPECT_EQ(header("gwfGrid", 1), "Constituent Flux (g/yr)");
    EXPECT_TRUE(gui.control<QTableView>(kDialog, "gwfGrid").horizontalHeader()->isVisible());
    EXPECT_GT(gui.control<QTableView>(kDialog, "atoGrid").columnWidth(1),
              gui.control<QTableView>(kDialog, "wffGrid").columnWidth(1));  // 3000 and 2500 twips
}

TEST_F(LoadingDialogTest, BrowseTakesTheFirstBlockOfTheConstituentIntoItsOwnTableOnly) {
    test_support::write_bytes(dir.file("loads.txt"), kTwoBlocks);
    show(kDialog);
    gui.type(kDialog, "txtATO", dir.file("old.txt"));
    gui.expect_file_dialog([&](const ui::FileDialogRequest& r) {
        EXPECT_NE(pd.DialogHook, 0);
        EXPECT_EQ(r.mode, ui::FileDialogRequest::kOpen);
        EXPECT_EQ(r.filter, "All Files (*.*)|*.*");
        EXPECT_EQ(r.filter_index, 1);
        EXPECT_EQ(r.default_ext, "*.*");
        EXPECT_EQ(r.file_name, dir.file("old.txt"));  // the box's name is offered
        return std::optional<std::string>(dir.file("loads.txt"));
    });
    gui.click(kDialog, "btnBrwsAto");
    EXPECT_EQ(pd.DialogHook, 0);
    EXPECT_EQ(text(kDialog, "txtATO"), dir.file("loads.txt"));
    // The time 2.5 keeps its fraction.
    EXPECT_THAT(table("atoGrid").records(), ElementsAre(Record{0.0, 1.5}, Record{2.5, 2.5e-3}, Record{10.0, 0.0}));
    EXPECT_EQ(table("wffGrid").records().size(), 2u);
    EXPECT_TRUE(gui.messages().empty());
    EXPECT_EQ(pd.AirFlux(2).Count(), 1);  // the project's series only at OK

    // Cancelled: box, table and series as they were.
    gui.expect_file_dialog(std::nullopt);
    gui.click(kDialog, "btnBrwsAto");
    EXPECT_EQ(table("atoGrid").records().size(), 3u);
    EXPECT_EQ(pd.DialogHook, 0);
}

TEST_F(LoadingDialogTest, AFileWithoutTheConstituentEmptiesTheTableSilently) {
    test_support::write_bytes(dir.file("other.txt"), "\"TOLUENE\",\"108-88-3\",1\r\n0,99\r\n");
    show(kDialog);
    gui.expect_file_dialog(dir.file("other.txt"));
    gui.click(kDialog, "btnBrwsWff");
    EXPECT_TRUE(table("wffGrid").records().empty());
    EXPECT_TRUE(gui.messages().empty());
}

TEST_F(LoadingDialogTest, AFileThatCannotBeReadLeavesTheTableAsItWas) {
    test_support::write_bytes(dir.file("cut.txt"), "\"BENZENE\",\"71-43-2\",3\r\n0,1.5\r\n2.5,");
    show(kDialog);
    const std::pair<const char*, const char*> sections[] = {
        {"btnBrwsWff", "An error occurred while reading the constituent flux data."},
        {"btnBrwsAto", "An error occurred while reading the atmospheric flux data."},
        {"btnBrwsGwf", "An error occurred while reading the constituent flux data."},
    };
    for (const auto& [button, message] : sections) {
        gui.expect_file_dialog(dir.file("cut.txt"));
        gui.expect_message(message);
        gui.click(kDialog, button);
    }
    ASSERT_EQ(gui.messages().size(), 3u);
    EXPECT_EQ(gui.messages()[0].title, "File Read Error");
    EXPECT_EQ(gui.messages()[0].style, unsigned{basic::OKOnly | basic::Critical});
    EXPECT_EQ(table("wffGrid").records().size(), 2u);
    EXPECT_EQ(table("atoGrid").records().size(), 1u);
    EXPECT_EQ(text(kDialog, "txtWFF"), dir.file("cut.txt"));

    gui.expect_file_dialog(dir.file("missing.txt"));
    gui.expect_message("An error occurred while reading the constituent flux data.");
    gui.click(kDialog, "btnBrwsGwf");
}

TEST_F(LoadingDialogTest, OkTakesAllThreeTablesOrNoneWhileARowLacksACell) {
    show(kDialog);
    ASSERT_TRUE(edit("atoGrid", 1, 0, "2"));  // a new row, its flux still empty
    ASSERT_TRUE(edit("atoGrid", 1, 1, "4E-09"));
    ASSERT_TRUE(edit("gwfGrid", 0, 1, "12"));  // a flux without its time
    ASSERT_TRUE(edit("wffGrid", 0, 1, "75"));
    gui.expect_message(
        "Row 1 of \"Loading data from groundwater flux\" has an empty cell. Enter both the time and the flux, or "
        "delete the row.");
    gui.click(kDialog, "cmdOK");
    EXPECT_TRUE(gui.is_shown(kDialog));
    EXPECT_EQ(gui.messages()[0].style, unsigned{basic::OKOnly | basic::Exclamation});
    EXPECT_FALSE(pd.ProjectChanged);
    EXPECT_EQ(pd.AirFlux(2).Count(), 1);  // not even the tables before it
    EXPECT_EQ(pd.WaterFlux(2).Flux(0), 100);
    QTableView& gwf = gui.control<QTableView>(kDialog, "gwfGrid");
    EXPECT_EQ(gwf.currentIndex().row(), 0);
    EXPECT_EQ(gwf.currentIndex().column(), 0);

    ASSERT_TRUE(edit("gwfGrid", 0, 0, "0.5"));
    gui.click(kDialog, "cmdOK");
    gui.settle();
    EXPECT_FALSE(gui.is_loaded(kDialog));
    EXPECT_TRUE(pd.ProjectChanged);
    EXPECT_THAT(series(pd.AirFlux(2)), ElementsAre(Record{1.0, 2e-9}, Record{2.0, 4e-9}));
    EXPECT_THAT(series(pd.WaterFlux(2)), ElementsAre(Record{0.0, 75.0}, Record{5.0, 50.0}));
    EXPECT_THAT(series(pd.GroundWaterFlux(2)), ElementsAre(Record{0.5, 12.0}));
    EXPECT_EQ(pd.AirFlux(1).Count(), 1);
}

TEST_F(LoadingDialogTest, ClearThenCancelKeepsTheSeriesClearThenOkEmptiesThem) {
    show(kDialog);
    gui.type(kDialog, "txtWFF", "loads.txt");
    gui.click(kDialog, "cmdClear");
    for (const char* grid : {"wffGrid", "atoGrid", "gwfGrid"}) EXPECT_TRUE(table(grid).records().empty()) << grid;
    EXPECT_EQ(text(kDialog, "txtWFF"), "");
    gui.click(kDialog, "cmdCancel");
    gui.settle();
    EXPECT_FALSE(gui.is_loaded(kDialog));
    EXPECT_EQ(pd.WaterFlux(2).Count(), 2);
    EXPECT_FALSE(pd.ProjectChanged);

    show(kDialog);
    gui.click(kDialog, "cmdClear");
    gui.click(kDialog, "cmdOK");
    EXPECT_EQ(pd.WaterFlux(2).Count(), 0);
    EXPECT_EQ(pd.AirFlux(2).Count(), 0);
    EXPECT_EQ(pd.GroundWaterFlux(2).Count(), 0);
    EXPECT_TRUE(pd.ProjectChanged);
}

TEST_F(LoadingDialogTest, OkWithUnchangedTablesStillMarksTheProjectAndHelpOpensItsTopic) {
    show(kDialog);
    gui.click(kDialog, "Help");
    ASSERT_EQ(gui.help_requests().size(), 1u);
    EXPECT_EQ(gui.help_requests()[0].anchor, "tvc");
    gui.click(kDialog, "cmdOK");
    EXPECT_THAT(series(pd.WaterFlux(2)), ElementsAre(Record{0.0, 100.0}, Record{5.0, 50.0}));
    EXPECT_TRUE(pd.ProjectChanged);
}

}  // namespace
