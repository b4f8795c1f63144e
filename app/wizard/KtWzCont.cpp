#include "app/wizard/KtWzCont.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/constituent_data.h"
#include "app/core/end_program.h"
#include "app/core/project_data.h"
#include "app/core/references/reference_links.h"
#include "app/shell/wizard_caption.h"
#include "app/wizard/KtWzSC.h"
#include "app/wizard/list_page_layout.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_registry.h"

namespace sedtrace {

KtWzCont::KtWzCont() : ui::Form(kFormName), pd(project_data()) {
    Delete = ui::command_button(this, "Delete", "Delete Contaminant");
    AddCont = ui::command_button(this, "AddCont", "Add Contaminants");
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    Back = ui::command_button(this, "Back", "&Back");
    Exit = ui::command_button(this, "Exit", "E&xit");
    NextButton = ui::command_button(this, "NextButton", "&Next");
    Label1 = ui::label(this, "Label1", "Selected Contaminants:");
    Label1->setBuddy(List1);

    // A click, or a choice made with the arrow keys.
    QObject::connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    QObject::connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!List1->selectedItems().isEmpty()) List1_Click();
    });
    ui::on_click(AddCont, [this] { AddCont_Click(); });
    ui::on_click(Delete, [this] { Delete_Click(); });
    ui::on_click(Back, [this] { Back_Click(); });
    ui::on_click(NextButton, [this] { NextButton_Click(); });
    ui::on_click(Exit, [this] { Exit_Click(); });

    QVBoxLayout* layout = arrange_list_page(this, List1, {AddCont, Delete}, {Back, NextButton, Exit});
    layout->insertWidget(0, Label1);
    ui::set_tab_order_by_layout(this);
    resize(520, 400);
}

void KtWzCont::Form_Load() {
    set_caption(WizardCaption());
    Delete->setEnabled(false);
    List1->clear();
    if (pd.OperationMode == 0 && pd.NumContaminants == 0) {
        NextButton->setEnabled(false);
        return;
    }
    // Names as stored: one taken from the database keeps its trailing blanks.
    for (int k = 1; k <= pd.NumContaminants && k <= kMaxConstituents; ++k)
        List1->addItem(QString::fromStdString(pd.ChemName(k)));
}

void KtWzCont::List1_Click() { Delete->setEnabled(true); }

void KtWzCont::AddCont_Click() {
    pd.ReturnForm = kFormName;
    ui::change_page(kFormName, KtWzSC::kFormName);
}

void KtWzCont::Delete_Click() {
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    if (selected.isEmpty()) return;
    const int row = List1->row(selected.front());
    const int k = row + 1;
    // Every datum of the later constituents moves down one number with them.
    if (!RemoveConstituent(pd, k).ok()) return;
    RemoveConstituentRefs(static_cast<int16_t>(k));
    if (pd.NumContaminants == 0) NextButton->setEnabled(false);
    delete List1->takeItem(row);
    // No other item is chosen on the user's behalf.
    List1->clearSelection();
    Delete->setEnabled(false);
    pd.ProjectChanged = true;
}

void KtWzCont::Back_Click() { ui::change_page(kFormName, "KtWzSelOp"); }

void KtWzCont::NextButton_Click() { ui::change_page(kFormName, "KtWzEd1"); }

void KtWzCont::Exit_Click() { EndProgram(pd); }

}  // namespace sedtrace
