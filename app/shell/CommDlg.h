// The hidden form that carries the program's one common file dialog,
// loaded at start-up and used by every open and save dialog:
//
//   ui::CommonDialog& cdlg = *ui::form<CommDlg>().cdlg;
#pragma once

#include "app/core/project_data.h"
#include "platform/basic/run_error.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/form.h"

namespace sedtrace {

class CommDlg : public ui::Form {
public:
    static constexpr const char* kFormName = "CommDlg";
    CommDlg();

    ui::CommonDialog* cdlg;
};

// Shows the open (or the save) dialog with no name preset, the default
// extension, the filter and the index of the filter preselected, bracketed
// by the dialog hook; the chosen name. Cancel raises the dialog's cancel
// error: call it inside run_guarded and report with report_dialog_failure.
std::string choose_file(ProjectData& pd, bool save, const char* default_ext, const char* filter, int filter_index);

// After a use of the dialog that failed: the user's Cancel (the dialog's
// cancel error) is silent, any other failure shows its number and
// description; the dialog hook is released.
void report_dialog_failure(ProjectData& pd, const basic::Status& failure);

}  // namespace sedtrace
