#include "app/shell/CommDlg.h"

#include "app/core/dialog_hook.h"
#include "platform/basic/msgbox.h"

namespace sedtrace {

CommDlg::CommDlg() : ui::Form(kFormName), cdlg(new ui::CommonDialog(this, "cdlg")) {}

void report_dialog_failure(ProjectData& pd, const basic::Status& failure) {
    if (failure.number() != ui::kCancelError)
        basic::MsgBox(std::to_string(failure.number()) + ": " + failure.description(),
                      basic::OKOnly | basic::Exclamation);
    UnhookDialog(pd);
}

}  // namespace sedtrace
