// The bracket around every open and save dialog. The original hooked the
// dialog's window to centre it, which never took effect; what stays is the
// bracket: DialogHook holds a handle while a file dialog is open, 0 otherwise.
#pragma once

#include "app/core/project_data.h"

namespace sedtrace {

void HookDialog(ProjectData& pd);    // a second call while hooked does nothing
void UnhookDialog(ProjectData& pd);  // nothing when not hooked

}  // namespace sedtrace
