#include "app/shell/frmReferences.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/help_topic.h"
#include "app/core/project_data.h"
#include "app/core/references/reference_links.h"
#include "platform/basic/number_parse.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_box.h"

namespace sedtrace {

frmReferences::frmReferences() : ui::Form(kFormName) {
    lstRefs = new QListWidget(this);
    lstRefs->setObjectName("lstRefs");
    lstRefs->setMinimumSize(520, 220);
    QPushButton* cmdOK = ui::command_button(this, "cmdOK", "&OK");
    QPushButton* cmdCancel = ui::command_button(this, "cmdCancel", "&Cancel");
    cmdDelete = ui::command_button(this, "cmdDelete", "&Delete");
    QPushButton* Help = ui::command_button(this, "Help", "&Help");
    ui::on_click(cmdOK, [this] { cmdOK_Click(); });
    ui::on_click(cmdCancel, [this] { cmdCancel_Click(); });
    ui::on_click(cmdDelete, [this] { cmdDelete_Click(); });
    ui::on_click(Help, [this] { Help_Click(); });

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(cmdDelete);
    buttons->addWidget(Help);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstRefs, 1);
    layout->addLayout(buttons);
}

void frmReferences::Form_Load() {
    set_caption("References");
    SelectedIndex = -1;
    if (project_data().FrameworkMode) cmdDelete->setEnabled(false);
    FillList();
}

void frmReferences::showEvent(QShowEvent* event) {
    // The store may have changed since the list was last shown.
    FillList();
    ui::Form::showEvent(event);
}

void frmReferences::FillList() {
    lstRefs->clear();
    for (const std::string& item : FillRefList()) lstRefs->addItem(QString::fromStdString(item));
}

void frmReferences::cmdOK_Click() {
    const QList<QListWidgetItem*> selected = lstRefs->selectedItems();
    if (selected.isEmpty()) {
        ui::MsgBox("A reference has not been selected.", basic::OKOnly | basic::Exclamation, "No Reference");
        return;
    }
    SelectedIndex = static_cast<int16_t>(lstRefs->row(selected.front()));
    hide();
}

void frmReferences::cmdCancel_Click() {
    SelectedIndex = -1;
    hide();
}

void frmReferences::cmdDelete_Click() {
    const QList<QListWidgetItem*> selected = lstRefs->selectedItems();
    if (selected.isEmpty()) return;
    const std::string text = selected.front()->text().toStdString();
    const basic::Result<int16_t> num = basic::parse_int16(text.substr(0, text.find(" :: ")));
    if (!num.ok()) return;
    if (RefInUse(num.value())) {
        ui::MsgBox(
            "The reference is currently used by one or more fields. Remove all links to the reference before "
            "deleting.",
            basic::OKOnly | basic::Exclamation, "Reference in Use");
        return;
    }
    if (ui::MsgBox("Do you wish to delete the selected reference?", basic::YesNo, "Delete Reference") ==
        basic::MsgBoxAnswer::Yes) {
        DeleteReference(project_data(), num.value());
        FillList();
    }
}

void frmReferences::Help_Click() { ShowHelpTopic(this, "files/ref_info.htm"); }

}  // namespace sedtrace
