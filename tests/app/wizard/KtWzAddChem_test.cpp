#include "app/wizard/KtWzAddChem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/core/compound_database.h"
#include "tests/app/wizard/compound_fixture.h"

namespace {

using wizard_test::kNaphthaleneRecord;

constexpr const char* kDialog = "KtWzAddChem";
constexpr const char* kBoxes[] = {"Text1", "Text2", "Text3", "Text4", "Text5",
                                  "Text6", "Text7", "Text8", "Text9", "Text10"};

class CompoundDialogTest : public wizard_test::CompoundPagesTest {
protected:
    CompoundDialogTest() { EXPECT_TRUE(sedtrace::ReadCompoundDatabase(pd).ok()); }

    void show_for_adding(const std::string& name) {
        pd.AddCompoundMode = true;
        pd.CompoundDbChanged = false;
        pd.EditCompoundName = sedtrace::compound_name_to_store(name);
        show(kDialog);
    }
    void show_for_modifying(int c) {
        pd.AddCompoundMode = false;
        pd.SelectedCompound = static_cast<int16_t>(c);
        pd.EditCompoundName = pd.CompoundName(c);
        show(kDialog);
    }
};

TEST_F(CompoundDialogTest, AddStartsFromZerosAndOkRefusesAMolecularWeightOfZero) {
    show_for_adding("toluene");
    EXPECT_EQ(gui.form(kDialog).caption(), "VORNEX Applications - SEDTRACE Version 4.3.4");
    EXPECT_EQ(label(kDialog, "Label1"), "TOLUENE Properties");
    for (const char* name : kBoxes) EXPECT_EQ(text(kDialog, name), "0") << name;
    EXPECT_EQ(label(kDialog, "refMw"), "Ref: 0");
    EXPECT_FALSE(pd.FormLoading);

    gui.expect_message("Invalid data");
    gui.click(kDialog, "OK");
    EXPECT_TRUE(gui.is_shown(kDialog));
    EXPECT_EQ(pd.CompoundCount, 4);
    EXPECT_FALSE(pd.CompoundDbChanged);

    enter(kDialog, "Text9", "92.14", "Text2");
    gui.click(kDialog, "OK");
    EXPECT_FALSE(gui.is_loaded(kDialog));
    ASSERT_EQ(pd.CompoundCount, 5);
    EXPECT_TRUE(pd.CompoundDbChanged);
    EXPECT_EQ(pd.CompoundName(5), "TOLUENE             ");
    EXPECT_EQ(pd.DbMw(5), 92.14);
    EXPECT_EQ(pd.DbKow(5), 0);
    // Editing the database never marks the project.
    EXPECT_FALSE(pd.ProjectChanged);
}

TEST_F(CompoundDialogTest, LeavingABoxRefusesValuesOutOfRangeAndRewritesTheRest) {
    show_for_adding("toluene");
    struct Case {
        const char* box;
        const char* typed;
        const char* message;  // "": taken
        const char* shown;
    };
    const Case cases[] = {
        {"Text9", "0", "Out of Range .... Please Re-enter", "0"},
        {"Text9", "-5", "Out of Range .... Please Re-enter", "-5"},
        {"Text1", "-1E-6", "Out of Range .... Please Re-enter", "-1E-6"},
        {"Text6", "-0.1", "Out of Range .... Please Re-enter", "-0.1"},
        {"Text2", "abc", "Invalid Input", "abc"},
        {"Text1", "0.5", "", "0.5000000000"},
        {"Text1", "0.0000075", "", "7.5000E-06"},
        {"Text2", "2291", "", "2291.0000"},
        {"Text9", "128.17", "", "128.1700"},
        {"Text10", "4.83E-4", "", "0.00048300"},
        {"Text3", "1.50", "", "1.5"},
        {"Text8", "0", "", "0"},
        {"Text5", "2.5e-7", "", "2.5E-07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        if (*c.message != '\0') gui.expect_message(c.message);
        enter(kDialog, c.box, c.typed, c.box == std::string("Text4") ? "Text7" : "Text4");
        EXPECT_EQ(text(kDialog, c.box), c.shown);
        EXPECT_EQ(has_focus(kDialog, c.box), *c.message != '\0');
        if (*c.message != '\0') {
            // Put right, so that the focus can move on.
            box(kDialog, c.box).selectAll();
            gui.type(kDialog, c.box, "1");
            gui.focus(kDialog, "Text4");
        }
    }
    EXPECT_EQ(pd.CompoundCount, 4);  // leaving stores nothing
}

TEST_F(CompoundDialogTest, HelpOpensThePropertiesOrTheDecayTopicOfTheFocusedGroup) {
    show_for_modifying(1);
    gui.key(kDialog, "Text2", Qt::Key_F1);
    EXPECT_EQ(pd.CurrentField, "prop");
    gui.key(kDialog, "Text5", Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(pd.CurrentField, "coeff");
    gui.click(kDialog, "Help");  // the box focused last
    gui.key(kDialog, "OK", Qt::Key_F1);
    gui.focus(kDialog, "Cancel");
    EXPECT_EQ(pd.CurrentField, "");
    gui.click(kDialog, "Help");
    ASSERT_EQ(gui.help_requests().size(), 5u);
    const std::string page = program.file("help/files/chem_select.htm");
    const char* anchors[] = {"prop", "coeff", "coeff", "", ""};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(gui.help_requests()[i].file, page);
        EXPECT_EQ(gui.help_requests()[i].anchor, anchors[i]) << i;
    }
    EXPECT_TRUE(gui.messages().empty());  // the page is there
}

TEST_F(CompoundDialogTest, AFailedWriteKeepsTheCompoundInMemoryAndClosesTheDialog) {
    show_for_modifying(1);
    pd.ProgramDir = program.file("gone");
    enter(kDialog, "Text3", "0.25", "Text4");
    gui.expect_message("An error occurred while writing the database: Path not found");
    gui.click(kDialog, "OK");
    EXPECT_FALSE(gui.is_loaded(kDialog));
    EXPECT_EQ(pd.DbKwd(1), 0.25);
    EXPECT_EQ(pd.DbKsp(1), 0.5);  // the stored decay coefficient, untouched
    EXPECT_EQ(test_support::read_bytes(database_file()).substr(wizard_test::kDatabaseHeaders.size(), 140),
              kNaphthaleneRecord);
}

TEST_F(CompoundDialogTest, CancelAndTheCloseBoxStoreNothing) {
    show_for_modifying(2);
    gui.type(kDialog, "Text9", "abc");
    gui.click(kDialog, "Cancel");  // no message for the text left in the box
    EXPECT_FALSE(gui.is_loaded(kDialog));
    show_for_modifying(2);
    gui.type(kDialog, "Text9", "99");
    gui.form(kDialog).close();
    gui.settle();
    EXPECT_FALSE(gui.is_loaded(kDialog));
    EXPECT_EQ(pd.DbMw(2), 78.11);
    EXPECT_EQ(database_bytes(), database_of({kNaphthaleneRecord, wizard_test::kBenzeneRecord,
                                             wizard_test::kPhenanthreneRecord, wizard_test::kBenzoPyreneRecord}));
}

}  // namespace
