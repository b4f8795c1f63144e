// The hidden form that carries the program's one common file dialog,
// loaded at start-up and used by every open and save dialog:
//
//   ui::CommonDialog& cdlg = *ui::form<CommDlg>().cdlg;
#pragma once

#include "platform/ui/common_dialog.h"
#include "platform/ui/form.h"

namespace sedtrace {

class CommDlg : public ui::Form {
public:
    static constexpr const char* kFormName = "CommDlg";
    CommDlg();

    ui::CommonDialog* cdlg;
};

}  // namespace sedtrace
