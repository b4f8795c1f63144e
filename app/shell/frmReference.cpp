#include "app/shell/frmReference.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/shell/frmReferences.h"
#include "app/shell/help_topic.h"
#include "app/core/references/reference_store.h"
#include "platform/basic/number_parse.h"
#include "platform/basic/number_text.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"

namespace sedtrace {
namespace {

QGroupBox* framed(QWidget* parent, const char* name, const char* title, QWidget* content) {
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(name);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(content);
    return frame;
}

// A reference number is a whole number the 16-bit store can hold, from 1 up.
bool valid_reference_number(const QString& text) {
    const basic::Result<double> value = basic::parse_number(text.trimmed().toStdString());
    return value.ok() && value.value() == std::floor(value.value()) && value.value() >= 1 && value.value() <= 32767;
}

}  // namespace

frmReference::frmReference() : ui::Form(kFormName) {
    txtCurrField = ui::text_box(this, "txtCurrField");
    txtCurrField->setReadOnly(true);
    txtNum = ui::text_box(this, "txtNum");
    txtName = ui::text_box(this, "txtName");
    txtRef = ui::text_box(this, "txtRef");
    txtRef->setMinimumWidth(420);

    QPushButton* btnSelect = ui::command_button(this, "btnSelect", "&Select");
    QPushButton* cmdOk = ui::command_button(this, "cmdOk", "&Ok");
    QPushButton* cmdCancel = ui::command_button(this, "cmdCancel", "&Cancel");
    QPushButton* cmdRemove = ui::command_button(this, "cmdRemove", "&Remove Reference Link");
    QPushButton* Help = ui::command_button(this, "Help", "&Help");
    ui::on_click(btnSelect, [this] { btnSelect_Click(); });
    ui::on_click(cmdOk, [this] { cmdOk_Click(); });
    ui::on_click(cmdCancel, [this] { cmdCancel_Click(); });
    ui::on_click(cmdRemove, [this] { cmdRemove_Click(); });
    ui::on_click(Help, [this] { Help_Click(); });

    auto* number_row = new QHBoxLayout();
    number_row->addWidget(framed(this, "fraNum", "Reference Number", txtNum));
    number_row->addWidget(btnSelect, 0, Qt::AlignBottom);
    number_row->addStretch();

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(cmdRemove);
    buttons->addWidget(Help);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(framed(this, "fraCurrField", "Current Field", txtCurrField));
    layout->addLayout(number_row);
    layout->addWidget(framed(this, "fraName", "Short Name", txtName));
    layout->addWidget(framed(this, "fraRef", "Detailed Description", txtRef));
    layout->addStretch();
    layout->addLayout(buttons);
}

void frmReference::Form_Load() {
    set_caption("Reference");
    NewReference = RemoveClicked = OKClicked = false;
}

void frmReference::btnSelect_Click() {
    QPointer<frmReferences> list = &ui::form<frmReferences>();
    list->ShowModal(this);
    // Closed with its close box: unloaded, nothing chosen.
    if (list.isNull() || ui::loaded_form(frmReferences::kFormName) != list.data()) return;
    if (list->SelectedIndex < 0) return;
    const QListWidgetItem* item = list->lstRefs->item(list->SelectedIndex);
    if (item == nullptr) return;
    // The texts come from the store by the item's number, so texts that
    // contain the list's separator arrive whole.
    const std::string text = item->text().toStdString();
    const basic::Result<int16_t> num = basic::parse_int16(text.substr(0, text.find(" :: ")));
    if (!num.ok()) return;
    const Reference* chosen = ProjectRefs().Item(reference_key(num.value()));
    if (chosen == nullptr) return;
    txtNum->setText(QString::fromStdString(basic::number_text(chosen->num)));
    txtName->setText(QString::fromStdString(chosen->shortName));
    txtRef->setText(QString::fromStdString(chosen->Value));
    NewReference = false;
    RemoveClicked = false;
}

void frmReference::cmdOk_Click() {
    if (txtName->text().isEmpty() && txtRef->text().isEmpty()) {
        ui::MsgBox("At least one of the text fields need to be completed.", basic::OKOnly | basic::Exclamation,
                   "Incomplete Reference");
        return;
    }
    if (!valid_reference_number(txtNum->text())) {
        txtNum->setFocus(Qt::OtherFocusReason);
        ui::MsgBox("Invalid Input");
        return;
    }
    OKClicked = true;
    hide();
}

void frmReference::cmdCancel_Click() { hide(); }

void frmReference::cmdRemove_Click() {
    if (ui::MsgBox("Do you wish to remove the reference from this field?", basic::YesNo, "Remove Reference") ==
        basic::MsgBoxAnswer::Yes) {
        RemoveClicked = true;
        hide();
    }
}

void frmReference::Help_Click() { ShowHelpTopic(this, "files/ref_info.htm"); }

}  // namespace sedtrace
