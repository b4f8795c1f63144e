#include "app/core/program_parts.h"

#include "app/core/CommDlg.h"
#include "app/core/VXWzAbt.h"
#include "app/core/VXWzDis.h"
#include "app/core/frmMain.h"
#include "app/core/program_links.h"
#include "platform/ui/form_registry.h"

namespace sedtrace {

void register_program_parts() {
    // Forms, one line each.
    ui::register_form<CommDlg>();
    ui::register_form<frmMain>();
    ui::register_form<VXWzDis>();
    ui::register_form<VXWzAbt>();

    // Links, one line each: program_links().ReadGidFile = ...;
}

}  // namespace sedtrace
