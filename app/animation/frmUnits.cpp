#include "app/animation/frmUnits.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/controls.h"

namespace sedtrace {

frmUnits::frmUnits() : ui::Form(kFormName) {
    auto* Frame1 = new QGroupBox("Select one of the following options: ", this);
    Frame1->setObjectName("Frame1");
    auto* options = new QVBoxLayout(Frame1);
    const char* const captions[] = {
        "Mass of contaminant per mass of sediment (mg/kg)",
        "Mass of contaminant per volume of sediment (ug/m^3)",
        "Mass of contaminant per volume of sediment (mg/L)",
        "Mass of dissolved contaminant per volume of pore water (mg/L)",
    };
    for (int k = 0; k < 4; ++k) {
        Option1[k] = ui::option_button(Frame1, ui::array_name("Option1", k), captions[k]);
        options->addWidget(Option1[k]);
    }
    OKButton = ui::command_button(this, "OKButton", "OK");
    CancelButton = ui::command_button(this, "CancelButton", "Cancel");
    ui::on_click(OKButton, [this] { OKButton_Click(); });
    ui::on_click(CancelButton, [this] { CancelButton_Click(); });

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addStretch();
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // A fixed dialog border: the size the controls need.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmUnits::Form_Load() {
    set_caption("Profile Unit Selection");
    OKClicked = false;
    Option1[0]->setChecked(true);
    OKButton->setDefault(true);
}

void frmUnits::OKButton_Click() {
    OKClicked = true;
    hide();
}

}  // namespace sedtrace
