#include "app/shell/select_reference.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/shell/frmReference.h"
#include "app/shell/frmReferences.h"
#include "app/core/references/reference_links.h"
#include "app/core/references/reference_store.h"
#include "platform/ui/controls.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

using basic::MsgBoxAnswer;
using sedtrace::ProjectFields;
using sedtrace::ProjectRefs;
using ::testing::ElementsAre;

// A calling page: caption labels of two fields and a Save button.
class CallingPage : public ui::Form {
public:
    static constexpr const char* kFormName = "KtWzEd4";
    CallingPage() : ui::Form(kFormName) {
        ui::label(this, "lblKsd", "In Deep Sediments");
        ui::label(this, "lblH", "Henry's Constant (atm-m^3/gmole)");
        Save = ui::command_button(this, "Save", "Save");
        Save->setEnabled(false);
    }
    QPushButton* Save;
};

class ReferenceDialogTest : public shell_test::ShellTest {
protected:
    ReferenceDialogTest() {
        ProjectRefs().Clear();
        ProjectFields().Clear();
        ui::register_form<CallingPage>();
        page = &ui::form<CallingPage>();
        page->show();
    }
    ~ReferenceDialogTest() override {
        ProjectRefs().Clear();
        ProjectFields().Clear();
        ui::unload_form(CallingPage::kFormName);
        ui::unregister_form(CallingPage::kFormName);
    }
    std::string text(const char* name) { return gui.control<QLineEdit>("frmReference", name).text().toStdString(); }
    void set(const char* name, const std::string& value) {
        gui.control<QLineEdit>("frmReference", name).setText(QString::fromStdString(value));
    }
    std::string select(const char* key, int16_t constituent = 2) {
        return sedtrace::SelectReference(*page, key, constituent);
    }
    std::vector<std::string> list_items() {
        std::vector<std::string> items;
        auto& list = gui.control<QListWidget>("frmReferences", "lstRefs");
        for (int i = 0; i < list.count(); ++i) items.push_back(list.item(i)->text().toStdString());
        return items;
    }
    void choose(int row) { gui.control<QListWidget>("frmReferences", "lstRefs").setCurrentRow(row); }

    CallingPage* page = nullptr;
};

TEST_F(ReferenceDialogTest, AnUnboundFieldIsOfferedTheNextNumberAndCancelChangesNothing) {
    ProjectRefs().Add(2, "A", "Alpha", "_2_");
    ProjectRefs().Add(7, "B", "Beta", "_7_");
    gui.on_modal("frmReference", [this](ui::Form& dialog) {
        EXPECT_EQ(dialog.caption(), "Reference");
        EXPECT_EQ(text("txtNum"), "8");
        EXPECT_EQ(text("txtName"), "");
        EXPECT_EQ(text("txtRef"), "");
        EXPECT_EQ(text("txtCurrField"), "Decay Coefficient (1/yr) In Deep Sediments: Dissolved Contaminant");
        EXPECT_TRUE(static_cast<sedtrace::frmReference&>(dialog).NewReference);
        gui.click("frmReference", "cmdCancel");
    });
    EXPECT_EQ(select(" Ksd "), "Ref: 0");
    EXPECT_EQ(ProjectRefs().Count(), 2);
    EXPECT_EQ(ProjectFields().Count(), 0);
    EXPECT_FALSE(pd.ProjectChanged);
    EXPECT_FALSE(page->Save->isEnabled());
    EXPECT_FALSE(gui.is_loaded("frmReference"));
}

TEST_F(ReferenceDialogTest, OkNeedsATextThenCreatesAndBindsTheReference) {
    gui.on_modal("frmReference", [this](ui::Form& dialog) {
        gui.expect_message("At least one of the text fields need to be completed.");
        gui.click("frmReference", "cmdOk");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(gui.messages().back().title, "Incomplete Reference");
        EXPECT_EQ(gui.messages().back().style, unsigned{basic::OKOnly | basic::Exclamation});
        gui.type("frmReference", "txtName", "Mackay 1992");
        gui.click("frmReference", "cmdOk");
    });
    EXPECT_EQ(select("H"), "Ref: 1");
    ASSERT_NE(ProjectRefs().Item("_1_"), nullptr);
    EXPECT_EQ(ProjectRefs().Item("_1_")->shortName, "Mackay 1992");
    const sedtrace::FieldInfo* binding = ProjectFields().Item("KtWzEd4_H_2");
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->formName, "KtWzEd4");
    EXPECT_EQ(binding->fieldName, "H");
    EXPECT_EQ(binding->refNumber, 1);
    EXPECT_EQ(binding->constNum, 2);
    EXPECT_TRUE(pd.ProjectChanged);
    EXPECT_TRUE(page->Save->isEnabled());
}

TEST_F(ReferenceDialogTest, AReferenceNumberMustBeAWholeNumberFrom1To32767) {
    gui.on_modal("frmReference", [this](ui::Form& dialog) {
        gui.type("frmReference", "txtName", "Short");
        for (const char* number : {"abc", "0", "2.5", "40000", ""}) {
            SCOPED_TRACE(number);
            set("txtNum", number);
            gui.expect_message("Invalid Input");
            gui.click("frmReference", "cmdOk");
            EXPECT_TRUE(dialog.isVisible());
        }
        set("txtNum", " 12 ");
        gui.click("frmReference", "cmdOk");
    });
    EXPECT_EQ(select("H"), "Ref: 12");
    EXPECT_EQ(ProjectRefs().Count(), 1);
    EXPECT_NE(ProjectRefs().Item("_12_"), nullptr);
}

TEST_F(ReferenceDialogTest, EditingABoundReferenceChangesItForEveryFieldCitingIt) {
    ProjectRefs().Add(3, "Old", "Old text", "_3_");
    ProjectFields().Add("KtWzEd4", "H", 3, 2, "KtWzEd4_H_2");
    ProjectFields().Add("KtWzEd1", "Aw", 3, 0, "KtWzEd1_Aw_0");
    gui.on_modal("frmReference", [this](ui::Form& dialog) {
        EXPECT_EQ(text("txtNum"), "3");
        EXPECT_EQ(text("txtName"), "Old");
        EXPECT_EQ(text("txtRef"), "Old text");
        EXPECT_FALSE(static_cast<sedtrace::frmReference&>(dialog).NewReference);
        set("txtRef", "New text");
        gui.click("frmReference", "cmdOk");
    });
    EXPECT_EQ(select("H"), "Ref: 3");
    EXPECT_EQ(ProjectRefs().Count(), 1);
    EXPECT_EQ(ProjectRefs().Item("_3_")->Value, "New text");
    EXPECT_EQ(sedtrace::GetRefLabel("KtWzEd1", "Aw", 0), "Ref: 3");
    EXPECT_EQ(ProjectFields().Count(), 2);
}

TEST_F(ReferenceDialogTest, ANumberThatIsTakenBindsTheFieldToThatReference) {
    ProjectRefs().Add(1, "First", "First text", "_1_");
    gui.on_modal("frmReference", [this](ui::Form&) {
        set("txtNum", "1");
        gui.type("frmReference", "txtName", "Other");
        gui.click("frmReference", "cmdOk");
    });
    EXPECT_EQ(select("Ksd"), "Ref: 1");
    EXPECT_EQ(ProjectRefs().Count(), 1);
    EXPECT_EQ(ProjectRefs().Item("_1_")->shortName, "First");
    EXPECT_EQ(ProjectFields().Item("KtWzEd4_Ksd_2")->refNumber, 1);
}

TEST_F(ReferenceDialogTest, SelectTakesTheChosenReferenceWholeFromTheStore) {
    ProjectRefs().Add(4, "Lee :: Chan", "Water :: sediments, 1999", "_4_");
    ProjectRefs().Add(9, "Ng", "Ng 2003", "_9_");
    gui.on_modal("frmReference", [this](ui::Form& dialog) {
        gui.on_modal("frmReferences", [this](ui::Form& list) {
            EXPECT_EQ(list.caption(), "References");
            EXPECT_THAT(list_items(),
                        ElementsAre("4 :: Lee :: Chan :: Water :: sediments, 1999", "9 :: Ng :: Ng 2003"));
            gui.expect_message("A reference has not been selected.");
            gui.click("frmReferences", "cmdOK");
            EXPECT_EQ(gui.messages().back().title, "No Reference");
            choose(0);
            gui.click("frmReferences", "cmdOK");
        });
        gui.click("frmReference", "btnSelect");
        EXPECT_EQ(text("txtNum"), "4");
        EXPECT_EQ(text("txtName"), "Lee :: Chan");
        EXPECT_EQ(text("txtRef"), "Water :: sediments, 1999");
        EXPECT_FALSE(static_cast<sedtrace::frmReference&>(dialog).NewReference);
        gui.click("frmReference", "cmdOk");
    });
    EXPECT_EQ(select("H"), "Ref: 4");
    EXPECT_EQ(ProjectRefs().Count(), 2);
    EXPECT_EQ(ProjectRefs().Item("_4_")->shortName, "Lee :: Chan");
}

TEST_F(ReferenceDialogTest, RemovingTheLinkAsksAndKeepsTheReference) {
    ProjectRefs().Add(5, "R", "Ref", "_5_");
    ProjectFields().Add("KtWzEd4", "H", 5, 2, "KtWzEd4_H_2");
    gui.on_modal("frmReference", [this](ui::Form& dialog) {
        gui.expect_message("Do you wish to remove the reference from this field?", MsgBoxAnswer::No);
        gui.click("frmReference", "cmdRemove");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(gui.messages().back().title, "Remove Reference");
        EXPECT_EQ(gui.messages().back().style, unsigned{basic::YesNo});
        gui.expect_message("Do you wish to remove the reference from this field?", MsgBoxAnswer::Yes);
        gui.click("frmReference", "cmdRemove");
    });
    EXPECT_EQ(select("H"), "Ref: 0");
    EXPECT_EQ(ProjectFields().Count(), 0);
    EXPECT_NE(ProjectRefs().Item("_5_"), nullptr);
    EXPECT_TRUE(pd.ProjectChanged);
    EXPECT_TRUE(page->Save->isEnabled());
}

TEST_F(ReferenceDialogTest, ClosingTheDialogWithItsCloseBoxIsACancel) {
    gui.on_modal("frmReference", [this](ui::Form& dialog) {
        gui.type("frmReference", "txtName", "Unsaved");
        dialog.close();
    });
    EXPECT_EQ(select("H"), "Ref: 0");
    EXPECT_EQ(ProjectRefs().Count(), 0);
}

TEST_F(ReferenceDialogTest, DeletingIsRefusedForACitedReferenceAndRefillsTheList) {
    ProjectRefs().Add(1, "Cited", "c", "_1_");
    ProjectRefs().Add(2, "Free", "f", "_2_");
    ProjectFields().Add("KtWzEd1", "Aw", 1, 0, "KtWzEd1_Aw_0");
    gui.on_modal("frmReferences", [this](ui::Form&) {
        choose(0);
        gui.expect_message(
            "The reference is currently used by one or more fields. Remove all links to the reference before "
            "deleting.");
        gui.click("frmReferences", "cmdDelete");
        EXPECT_EQ(gui.messages().back().title, "Reference in Use");
        choose(1);
        gui.expect_message("Do you wish to delete the selected reference?", MsgBoxAnswer::Yes);
        gui.click("frmReferences", "cmdDelete");
        EXPECT_EQ(gui.messages().back().title, "Delete Reference");
        EXPECT_THAT(list_items(), ElementsAre("1 :: Cited :: c"));
        gui.click("frmReferences", "cmdCancel");
    });
    ui::form<sedtrace::frmReferences>().ShowModal(page);
    EXPECT_EQ(ProjectRefs().Count(), 1);
    EXPECT_TRUE(pd.ProjectChanged);

    // Hidden, not unloaded: the next showing lists the store as it is then.
    ProjectRefs().Add(3, "Later", "l", "_3_");
    gui.on_modal("frmReferences", [this](ui::Form& list) {
        EXPECT_EQ(static_cast<sedtrace::frmReferences&>(list).SelectedIndex, -1);
        EXPECT_THAT(list_items(), ElementsAre("1 :: Cited :: c", "3 :: Later :: l"));
        gui.click("frmReferences", "cmdCancel");
    });
    ui::form<sedtrace::frmReferences>().ShowModal(page);
}

TEST_F(ReferenceDialogTest, InHostModeTheListCannotDelete) {
    pd.FrameworkMode = true;
    gui.on_modal("frmReferences", [this](ui::Form&) {
        EXPECT_FALSE(gui.control<QPushButton>("frmReferences", "cmdDelete").isEnabled());
        gui.click("frmReferences", "Help");
        gui.click("frmReferences", "cmdCancel");
    });
    ui::form<sedtrace::frmReferences>().ShowModal(page);
    ASSERT_EQ(gui.help_requests().size(), 1u);
    EXPECT_EQ(gui.help_requests()[0].file, std::string(SEDTRACE_BIN_DIR) + "/help/files/ref_info.htm");
}

}  // namespace
