#include "app/shell/VXWzDis.h"

#include <QLabel>
#include <QPushButton>

#include "app/core/end_program.h"
#include "app/core/project_data.h"
#include "app/shell/text_page_layout.h"
#include "platform/ui/controls.h"

namespace sedtrace {

const char* const kDisclaimerText =
    "This program and its documentation are provided \"as is\", without warranty of any kind, "
    "either expressed or implied, including but not limited to warranties of merchantability, "
    "fitness for a particular purpose and freedom from errors. "
    "The program is a screening tool: its results are estimates that depend on the model's "
    "simplifying assumptions and on the data the user supplies, "
    "and they are no substitute for measurements or for the judgement of a qualified person. "
    "The compound data distributed with the program were collected from the literature "
    "and have not been checked for every use; "
    "the user is responsible for verifying every value used in a decision. "
    "Neither the developers nor the organisations that supported the work "
    "accept any liability for damage of any kind, direct or indirect, "
    "that arises from the use of the program, its data or its results, "
    "even when advised of the possibility of such damage. "
    "By using the program the user accepts these conditions. "
    "The program may be copied and passed on only whole and unchanged, "
    "together with this notice, "
    "and may not be sold or included in a product for sale "
    "without the written consent of its developers.";

VXWzDis::VXWzDis() : ui::Form(kFormName) {
    QLabel* LabelDisT = ui::label(this, "LabelDisT", "DISCLAIMER");
    LabelDis = ui::label(this, "LabelDis");
    cmdBack = ui::command_button(this, "cmdBack", "&Back");
    cmdNext = ui::command_button(this, "cmdNext", "&Next");
    QPushButton* Cancel = ui::command_button(this, "Cancel", "E&xit");
    ui::on_click(cmdBack, [this] { cmdBack_Click(); });
    ui::on_click(cmdNext, [this] { cmdNext_Click(); });
    ui::on_click(Cancel, [this] { Cancel_Click(); });
    arrange_text_page(this, LabelDisT, LabelDis, {cmdBack, cmdNext, Cancel});
}

void VXWzDis::Form_Load() {
    set_caption("VORNEX Applications");
    LabelDis->setText(kDisclaimerText);
    cmdNext->setEnabled(true);
    cmdBack->setEnabled(false);
}

void VXWzDis::Form_Unload() { project_data().DisclaimerUntil = 0; }

void VXWzDis::cmdNext_Click() { Unload(); }

void VXWzDis::cmdBack_Click() { Unload(); }

void VXWzDis::Cancel_Click() { EndProgram(project_data()); }

}  // namespace sedtrace
