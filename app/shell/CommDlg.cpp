#include "app/shell/CommDlg.h"

#include "app/core/dialog_hook.h"
#include "platform/basic/msgbox.h"
#include "platform/ui/form_registry.h"

namespace sedtrace {

CommDlg::CommDlg() : ui::Form(kFormName), cdlg(new ui::CommonDialog(this, "cdlg")) {}

std::string choose_file(ProjectData& pd, bool save, const char* default_ext, const char* filter, int filter_index) {
    ui::CommonDialog& cdlg = *ui::form<CommDlg>().cdlg;
    cdlg.FileName = "";
    cdlg.DefaultExt = default_ext;
    cdlg.Filter = filter;
    cdlg.FilterIndex = filter_index;
    cdlg.CancelError = true;
    HookDialog(pd);
    if (save)
        cdlg.ShowSave();
    else
        cdlg.ShowOpen();
    UnhookDialog(pd);
    return cdlg.FileName;
}

void report_dialog_failure(ProjectData& pd, const basic::Status& failure) {
    if (failure.number() != ui::kCancelError)
        basic::MsgBox(std::to_string(failure.number()) + ": " + failure.description(),
                      basic::OKOnly | basic::Exclamation);
    UnhookDialog(pd);
}

}  // namespace sedtrace
