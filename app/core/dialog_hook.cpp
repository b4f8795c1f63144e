#include "app/core/dialog_hook.h"

namespace sedtrace {

namespace {
constexpr int32_t kDialogHookHandle = 1;
}

void HookDialog(ProjectData& pd) {
    if (pd.DialogHook == 0) pd.DialogHook = kDialogHookHandle;
}

void UnhookDialog(ProjectData& pd) { pd.DialogHook = 0; }

}  // namespace sedtrace
