#include "app/shell/VXWzAbt.h"

#include <QLabel>
#include <QPushButton>

#include "app/core/end_program.h"
#include "app/core/project_data.h"
#include "app/shell/text_page_layout.h"
#include "platform/ui/controls.h"

namespace sedtrace {

const char* const kAboutText =
    "VORNEX is a family of small applications for screening environmental problems."
    "\rEach application answers one question with a simple, documented model,"
    "\rso that a first estimate can be made quickly and with little data."
    "\rThe applications share one way of working:"
    "\ra wizard leads the user from the description of the site"
    "\rthrough the properties of the substances"
    "\rto the run of the model and the display of its results."
    "\rEvery input value can be given a literature reference,"
    "\rand every page has help on the quantities it asks for."
    "\rThe applications can be used alone,"
    "\ror as components of a larger modelling framework"
    "\rthat hands them their inputs and collects their results."
    "\rSEDTRACE, the member of the family you are using,"
    "\restimates the fate of contaminants in a surface water body"
    "\rwhose bottom sediments are contaminated."
    "\rIt follows the contaminant in the water column,"
    "\rin a well-mixed surface sediment layer"
    "\rand in the deep sediment below it."
    "\rThe results are estimates for screening,"
    "\rnot predictions for a particular site.";

VXWzAbt::VXWzAbt() : ui::Form(kFormName) {
    QLabel* LabelVXT = ui::label(this, "LabelVXT", "VORNEX");
    LabelVX = ui::label(this, "LabelVX");
    QPushButton* Back = ui::command_button(this, "Back", "&Back");
    QPushButton* Next = ui::command_button(this, "Next", "&Next");
    QPushButton* Cancel = ui::command_button(this, "Cancel", "E&xit");
    ui::on_click(Back, [this] { Back_Click(); });
    ui::on_click(Next, [] {});  // has no action
    ui::on_click(Cancel, [this] { Cancel_Click(); });
    arrange_text_page(this, LabelVXT, LabelVX, {Back, Next, Cancel});
}

void VXWzAbt::Form_Load() {
    set_caption("VORNEX Applications   About VORNEX");
    // The label breaks its lines at the carriage returns.
    LabelVX->setText(QString(kAboutText).replace('\r', '\n'));
}

void VXWzAbt::Back_Click() { Unload(); }

void VXWzAbt::Cancel_Click() { EndProgram(project_data()); }

}  // namespace sedtrace
