#include "app/wizard/KtWzSC.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <string>
#include <vector>

#include "tests/app/wizard/compound_fixture.h"

namespace {

using ::testing::ElementsAre;
using wizard_test::kBenzeneRecord;
using wizard_test::kBenzoPyreneRecord;
using wizard_test::kNaphthaleneRecord;
using wizard_test::kNoDecay;
using wizard_test::kPhenanthreneRecord;

constexpr const char* kPage = "KtWzSC";
constexpr const char* kDialog = "KtWzAddChem";

class CompoundPageTest : public wizard_test::CompoundPagesTest {
protected:
    CompoundPageTest() { pd.ReturnForm = "KtWzCont"; }

    QListWidget& list() { return gui.control<QListWidget>(kPage, "List1"); }
    std::vector<std::string> items() {
        std::vector<std::string> texts;
        for (int row = 0; row < list().count(); ++row) texts.push_back(list().item(row)->text().toStdString());
        return texts;
    }
    std::vector<int> selected_rows() {
        std::vector<int> rows;
        for (int row = 0; row < list().count(); ++row)
            if (list().item(row)->isSelected()) rows.push_back(row);
        return rows;
    }
    // A click on an item, as the user makes it: it selects or deselects the item.
    void click_item(int row) {
        QListWidgetItem* item = list().item(row);
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, list().visualItemRect(item).center());
        gui.settle();
    }
    void double_click_item(int row) {
        QListWidgetItem* item = list().item(row);
        const QPoint at = list().visualItemRect(item).center();
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, at);
        gui.settle();
    }
    // The name box holds the page's focus (the page itself may wait for its window to become active).
    bool focus_back_in_name() { return gui.form(kPage).focusWidget() == &box(kPage, "Text1"); }
    void set_name(const std::string& name) {
        box(kPage, "Text1").clear();
        gui.type(kPage, "Text1", name);
    }
    // Types the dialog's values (box, text) and presses OK when the dialog comes up.
    void on_dialog(std::vector<std::pair<const char*, const char*>> typed, const char* button = "OK") {
        gui.on_modal(kDialog, [this, typed, button](ui::Form&) {
            for (const auto& [name, text] : typed) enter(kDialog, name, text, "Text1");
            gui.click(kDialog, button);
        });
    }
};

TEST_F(CompoundPageTest, TheListShowsTheTrimmedNamesOfTheDatabaseFile) {
    show(kPage);
    EXPECT_EQ(gui.form(kPage).caption(), "VORNEX Applications - SEDTRACE Version 4.3.4");
    EXPECT_THAT(items(), ElementsAre("NAPHTHALENE", "BENZENE", "phenanthrene", "BENZO(A)PYRENE"));
    EXPECT_EQ(pd.CompoundCount, 4);
    EXPECT_EQ(list().selectionMode(), QAbstractItemView::MultiSelection);
    ui::unload_form(kPage);

    // A damaged record: the message, and the compounds read before it.
    write_database({kNaphthaleneRecord, "BROKEN", kBenzeneRecord});
    gui.expect_message("An error occurred while reading the database: Type mismatch");
    show(kPage);
    EXPECT_THAT(items(), ElementsAre("NAPHTHALENE"));
}

TEST_F(CompoundPageTest, TypingMakesTheFirstCompoundWhoseNameMatchesTheCurrentItem) {
    show(kPage);
    click_item(0);  // a selection the search leaves alone
    const std::pair<const char*, int> steps[] = {
        {"b", 1},     // BENZENE, the first name starting so, in lower case
        {"enzo", 3},  // "benzo"
        {"x", 3},     // "benzox" starts no name: nothing changes
        {"[", 3},     // "benzox[" is no pattern at all: nothing changes, no message
    };
    for (const auto& [typed, row] : steps) {
        gui.type(kPage, "Text1", typed);
        EXPECT_EQ(list().currentRow(), row) << box(kPage, "Text1").text().toStdString();
    }
    const std::pair<const char*, int> patterns[] = {{"?hen", 2}, {"*pyr", 3}, {"[mn]", 0}};
    for (const auto& [typed, row] : patterns) {
        set_name(typed);
        EXPECT_EQ(list().currentRow(), row) << typed;
    }
    EXPECT_THAT(selected_rows(), ElementsAre(0));
}

TEST_F(CompoundPageTest, AddStoresTheNewCompoundInTheFileAndTheList) {
    show(kPage);
    gui.expect_message("No Compound Name");
    gui.click(kPage, "Add");
    EXPECT_TRUE(has_focus(kPage, "Text1"));

    // Names as they would be stored: neither letter case nor blanks at the end make them new.
    for (const char* taken : {"benzene", "Benzene   ", "PHENANTHRENE"}) {
        set_name(taken);
        gui.expect_message("Compound is already in Database");
        gui.click(kPage, "Add");
    }
    EXPECT_TRUE(gui.modal_forms_shown().empty());

    set_name("toluene");
    on_dialog({{"Text9", "92.14"},
               {"Text2", "537"},
               {"Text10", "0.00664"},
               {"Text1", "8.6E-6"},
               {"Text3", "1"},
               {"Text4", "2"},
               {"Text5", "3"},
               {"Text6", "4"},
               {"Text7", "5"},
               {"Text8", "6"}});
    gui.click(kPage, "Add");
    EXPECT_TRUE(pd.CompoundDbChanged);
    EXPECT_THAT(items(), ElementsAre("NAPHTHALENE", "BENZENE", "phenanthrene", "BENZO(A)PYRENE", "TOLUENE"));
    EXPECT_EQ(list().currentRow(), 4);
    EXPECT_TRUE(focus_back_in_name());
    const std::string toluene =
        "TOLUENE               9.214E+001  5.370E+002  6.640E-003  8.600E-006"
        "  1.000E+000  4.000E+000  2.000E+000  5.000E+000  3.000E+000  6.000E+000";
    EXPECT_EQ(database_bytes(),
              database_of({kNaphthaleneRecord, kBenzeneRecord, kPhenanthreneRecord, kBenzoPyreneRecord, toluene}));

    // A long name is cut to 20 characters in upper case; Cancel stores nothing.
    set_name("1,2,4-trichlorobenzene");
    gui.on_modal(kDialog, [this](ui::Form&) {
        EXPECT_EQ(pd.EditCompoundName, "1,2,4-TRICHLOROBENZE");
        EXPECT_EQ(label(kDialog, "Label1"), "1,2,4-TRICHLOROBENZE Properties");
        gui.click(kDialog, "Cancel");
    });
    gui.click(kPage, "Add");
    EXPECT_FALSE(pd.CompoundDbChanged);
    EXPECT_EQ(list().count(), 5);
    EXPECT_EQ(pd.CompoundCount, 5);
}

TEST_F(CompoundPageTest, AddNeverMakesA301stCompound) {
    std::string full = wizard_test::kDatabaseHeaders;
    for (int c = 1; c <= 300; ++c) {
        std::string name = "COMPOUND " + std::to_string(c);
        name.resize(20, ' ');
        full += name + "  1.000E+002  1.000E+001  1.000E-003  1.000E-005" + kNoDecay + "\r\n";
    }
    test_support::write_bytes(database_file(), full);
    show(kPage);
    ASSERT_EQ(list().count(), 300);
    set_name("ONE TOO MANY");
    gui.expect_message("The database holds at most 300 compounds. Delete one before adding another.");
    gui.click(kPage, "Add");
    EXPECT_TRUE(gui.modal_forms_shown().empty());
    EXPECT_EQ(pd.CompoundCount, 300);
    EXPECT_EQ(database_bytes(), full);
}

TEST_F(CompoundPageTest, ModifyKeepsWhatTheUserDidNotChangeAndStoresTheNameInUpperCase) {
    show(kPage);
    set_name("xylene");
    gui.expect_message("Compound is not in Database");
    gui.click(kPage, "Modify");

    // The stored values, decay coefficients included, are shown and kept by OK.
    set_name("naphthalene");
    gui.on_modal(kDialog, [this](ui::Form&) {
        EXPECT_EQ(text(kDialog, "Text9"), "128.2");
        EXPECT_EQ(text(kDialog, "Text1"), "7.5E-06");
        EXPECT_EQ(text(kDialog, "Text3"), ".05");
        EXPECT_EQ(text(kDialog, "Text8"), ".5");
        gui.click(kDialog, "OK");
    });
    gui.click(kPage, "Modify");
    EXPECT_EQ(database_bytes(),
              database_of({kNaphthaleneRecord, kBenzeneRecord, kPhenanthreneRecord, kBenzoPyreneRecord}));

    // A changed molecular weight, and the lower-case name stored in upper case.
    set_name("Phenanthrene");
    on_dialog({{"Text9", "180"}});
    gui.click(kPage, "Modify");
    EXPECT_EQ(pd.SelectedCompound, 3);
    std::string phenanthrene = "PHENANTHRENE" + kPhenanthreneRecord.substr(12);
    phenanthrene.replace(20, 12, "  1.800E+002");
    EXPECT_EQ(database_bytes(), database_of({kNaphthaleneRecord, kBenzeneRecord, phenanthrene, kBenzoPyreneRecord}));
    // The list is not changed.
    EXPECT_EQ(items()[2], "phenanthrene");
    EXPECT_TRUE(focus_back_in_name());
}

TEST_F(CompoundPageTest, DeleteAsksAndRemovesTheCompoundFromFileAndListOnly) {
    pd.NumContaminants = 1;
    pd.ChemName(1) = "BENZENE             ";
    show(kPage);
    gui.expect_message("No Compound Name");
    gui.click(kPage, "DeleteCom");
    set_name("toluene");
    gui.expect_message("Compound is not in Database");
    gui.click(kPage, "DeleteCom");

    set_name("benzene");
    gui.expect_message("Do you want to permanently delete BENZENE from the Database", basic::MsgBoxAnswer::No);
    gui.click(kPage, "DeleteCom");
    EXPECT_EQ(list().count(), 4);
    EXPECT_EQ(gui.messages().back().style, unsigned{basic::YesNo | basic::Question});

    gui.expect_message("Do you want to permanently delete BENZENE from the Database", basic::MsgBoxAnswer::Yes);
    gui.click(kPage, "DeleteCom");
    EXPECT_THAT(items(), ElementsAre("NAPHTHALENE", "phenanthrene", "BENZO(A)PYRENE"));
    EXPECT_EQ(text(kPage, "Text1"), "");
    EXPECT_EQ(database_bytes(), database_of({kNaphthaleneRecord, kPhenanthreneRecord, kBenzoPyreneRecord}));
    // The project's constituent stays.
    EXPECT_EQ(pd.NumContaminants, 1);
    EXPECT_EQ(pd.ChemName(1), "BENZENE             ");
}

TEST_F(CompoundPageTest, OkTakesTheSelectedCompoundsOnceAndReturns) {
    gui.add_stub_form("KtWzCont");
    const std::string project = program.file("lake.sdv");
    pd.ProjectFile = project;
    pd.NumContaminants = 1;
    pd.ChemName(1) = "benzene";
    pd.ProjectChanged = false;
    show(kPage);
    for (int row : {0, 1, 3}) click_item(row);
    gui.click(kPage, "OK");
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzCont"));
    ASSERT_EQ(pd.NumContaminants, 3);
    EXPECT_EQ(pd.ChemName(2), "NAPHTHALENE         ");
    EXPECT_EQ(pd.ChemName(3), "BENZO(A)PYRENE      ");
    EXPECT_EQ(pd.MW(2), 128.2);
    EXPECT_EQ(pd.Kow(2), 2291);
    EXPECT_EQ(pd.HLC(2), 4.83e-4);
    EXPECT_EQ(pd.MolecularDiffusivity(2), 7.5e-6);
    EXPECT_EQ(pd.DecayCoeffDissContInH2O(2), 0);  // the database's 0.05 is not taken
    EXPECT_EQ(pd.DecayCoeffPartContInDeepSed(2), 0);
    EXPECT_TRUE(pd.ProjectChanged);
    EXPECT_EQ(pd.ProjectFile, project);
}

TEST_F(CompoundPageTest, OkOfANewProjectGivesItsFileNamesAndSaysWhenNothingIsTaken) {
    gui.add_stub_form("KtWzCont");
    pd.ProjectFile = "";
    show(kPage);
    gui.expect_message("No Compound Selected");
    gui.click(kPage, "OK");
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzCont"));
    EXPECT_EQ(pd.ProjectFile, "input.dat");
    EXPECT_EQ(pd.LayerFile, "layers.dat");
    EXPECT_EQ(pd.NumContaminants, 0);
}

TEST_F(CompoundPageTest, OkTakesCompoundsUpToTheTwentiethConstituentAndSaysSo) {
    gui.add_stub_form("KtWzCont");
    pd.NumContaminants = 19;
    for (int k = 1; k <= 19; ++k) pd.ChemName(k) = "C" + std::to_string(k);
    show(kPage);
    for (int row : {0, 1, 2}) click_item(row);
    gui.expect_message("A project holds at most 20 contaminants: 2 of the selected compounds could not be added.");
    gui.click(kPage, "OK");
    EXPECT_EQ(pd.NumContaminants, 20);
    EXPECT_EQ(pd.ChemName(20), "NAPHTHALENE         ");
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzCont"));
}

TEST_F(CompoundPageTest, ADoubleClickNamesTheCompoundAndKeepsAConstituentSelected) {
    pd.NumContaminants = 1;
    pd.ChemName(1) = "BENZO(A)PYRENE      ";
    show(kPage);
    double_click_item(3);
    EXPECT_EQ(text(kPage, "Text1"), "BENZO(A)PYRENE");
    EXPECT_THAT(selected_rows(), ElementsAre(3));
    double_click_item(1);  // not a constituent: the double click leaves what the clicks made
    EXPECT_EQ(text(kPage, "Text1"), "BENZENE");
}

TEST_F(CompoundPageTest, CancelAndTheCloseBoxReturnWithoutTakingCompounds) {
    gui.add_stub_form("KtWzCont");
    show(kPage);
    click_item(0);
    gui.click(kPage, "Cancel");
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzCont"));
    EXPECT_EQ(pd.NumContaminants, 0);

    show(kPage);
    gui.form(kPage).close();
    gui.settle();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzCont"));
}

}  // namespace
