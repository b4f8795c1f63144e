#include "app/wizard/KtWzSC.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/compound_database.h"
#include "app/core/project_data.h"
#include "app/shell/wizard_caption.h"
#include "app/wizard/KtWzAddChem.h"
#include "app/wizard/compound_selection.h"
#include "app/wizard/list_page_layout.h"
#include "platform/basic/text_trim.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"

namespace sedtrace {
namespace {

QString list_text(const std::string& stored_name) {
    return QString::fromStdString(std::string(basic::trim_blanks(stored_name)));
}

}  // namespace

KtWzSC::KtWzSC() : ui::Form(kFormName), pd(project_data()) {
    DeleteCom = ui::command_button(this, "DeleteCom", "Delete Compound from Database");
    Text1 = ui::text_box(this, "Text1");
    Cancel = ui::command_button(this, "Cancel", "&Cancel");
    Modify = ui::command_button(this, "Modify", "Modify Properties");
    Add = ui::command_button(this, "Add", "Add Compound to Database");
    OK = ui::command_button(this, "OK", "&Ok");
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    // A click selects or deselects one compound, as many as wanted.
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    Label1 = ui::label(this, "Label1",
                       "The properties of the following contaminants are in the database. Additional contaminants "
                       "and their properties may be added here.");
    Label1->setWordWrap(true);
    Label2 = ui::label(this, "Label2", "Compound Name");
    Label2->setBuddy(Text1);

    QObject::connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    QObject::connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
    ui::on_click(Add, [this] { Add_Click(); });
    ui::on_click(Modify, [this] { Modify_Click(); });
    ui::on_click(DeleteCom, [this] { DeleteCom_Click(); });
    ui::on_click(OK, [this] { OK_Click(); });
    ui::on_click(Cancel, [this] { Cancel_Click(); });

    auto* name = new QHBoxLayout();
    name->addWidget(Label2);
    name->addWidget(Text1, 1);
    QVBoxLayout* layout = arrange_list_page(this, List1, {Add, Modify, DeleteCom}, {OK, Cancel});
    layout->insertWidget(0, Label1);
    layout->insertLayout(1, name);
    ui::set_tab_order_by_layout(this);
    resize(620, 520);
}

void KtWzSC::Form_Load() {
    set_caption(WizardCaption());
    ReadCompoundDatabase(pd);
    List1->clear();
    for (int c = 1; c <= pd.CompoundCount; ++c) List1->addItem(list_text(pd.CompoundName(c)));
}

void KtWzSC::closeEvent(QCloseEvent* event) {
    if (is_unloading()) {
        ui::Form::closeEvent(event);
        return;
    }
    event->ignore();
    Cancel_Click();
}

std::string KtWzSC::typed_name() const { return Text1->text().toStdString(); }

bool KtWzSC::has_name() {
    if (!Text1->text().isEmpty()) return true;
    ui::MsgBox("No Compound Name");
    Text1->setFocus(Qt::OtherFocusReason);
    return false;
}

void KtWzSC::Text1_Change() {
    const int c = search_compound(pd, typed_name());
    if (c == 0) return;
    // The found compound becomes the current item; what is selected stays.
    List1->setCurrentRow(c - 1, QItemSelectionModel::NoUpdate);
    List1->scrollToItem(List1->currentItem());
}

void KtWzSC::List1_DblClick() {
    QListWidgetItem* item = List1->currentItem();
    if (item == nullptr) return;
    const QString name = item->text();
    Text1->setText(name);
    if (is_constituent(pd, name.toStdString())) item->setSelected(true);
}

void KtWzSC::Add_Click() {
    if (!has_name()) return;
    const std::string typed = typed_name();
    if (compound_name_taken(pd, typed)) {
        ui::MsgBox("Compound is already in Database");
        return;
    }
    if (pd.CompoundCount >= kMaxCompounds) {
        ui::MsgBox("The database holds at most 300 compounds. Delete one before adding another.");
        return;
    }
    pd.AddCompoundMode = true;
    pd.CompoundDbChanged = false;
    pd.EditCompoundName = compound_name_to_store(typed);
    ui::form<KtWzAddChem>().ShowModal(this);
    if (pd.CompoundDbChanged) {
        List1->addItem(list_text(pd.CompoundName(pd.CompoundCount)));
        List1->setCurrentRow(pd.CompoundCount - 1, QItemSelectionModel::NoUpdate);
        List1->scrollToItem(List1->currentItem());
    }
    Text1->setFocus(Qt::OtherFocusReason);
}

void KtWzSC::Modify_Click() {
    if (!has_name()) return;
    const int c = find_compound(pd, typed_name());
    if (c == 0) {
        ui::MsgBox("Compound is not in Database");
        return;
    }
    pd.AddCompoundMode = false;
    pd.EditCompoundName = compound_name_to_store(typed_name());
    pd.SelectedCompound = static_cast<int16_t>(c);
    ui::form<KtWzAddChem>().ShowModal(this);
    Text1->setFocus(Qt::OtherFocusReason);
}

void KtWzSC::DeleteCom_Click() {
    if (Text1->text().isEmpty()) {
        ui::MsgBox("No Compound Name");
        return;
    }
    const int c = find_compound(pd, typed_name());
    if (c == 0) {
        ui::MsgBox("Compound is not in Database");
        return;
    }
    const std::string question = "Do you want to permanently delete " +
                                 std::string(basic::trim_blanks(pd.CompoundName(c))) + " from the Database";
    if (ui::MsgBox(question, basic::YesNo | basic::Question) != basic::MsgBoxAnswer::Yes) return;
    delete_compound(pd, c);
    WriteCompoundDatabase(pd);
    delete List1->takeItem(c - 1);
    Text1->clear();
}

void KtWzSC::OK_Click() {
    std::vector<int> selected;
    for (int row = 0; row < List1->count(); ++row)
        if (List1->item(row)->isSelected()) selected.push_back(row + 1);
    const TakenCompounds taken = take_compounds(pd, selected);
    if (taken.left_out > 0) {
        ui::MsgBox("A project holds at most 20 contaminants: " + std::to_string(taken.left_out) +
                       " of the selected compounds could not be added.",
                   basic::OKOnly | basic::Exclamation);
    }
    if (pd.NumContaminants == 0) ui::MsgBox("No Compound Selected");
    ui::change_page(kFormName, pd.ReturnForm);
}

void KtWzSC::Cancel_Click() { ui::change_page(kFormName, pd.ReturnForm); }

}  // namespace sedtrace
