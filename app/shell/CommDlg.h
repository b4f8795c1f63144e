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

// After a use of the dialog that failed: the user's Cancel (the dialog's
// cancel error) is silent, any other failure shows its number and
// description; the dialog hook is released.
void report_dialog_failure(ProjectData& pd, const basic::Status& failure);

}  // namespace sedtrace
