#include "app/shell/CommDlg.h"

namespace sedtrace {

CommDlg::CommDlg() : ui::Form(kFormName), cdlg(new ui::CommonDialog(this, "cdlg")) {}

}  // namespace sedtrace
