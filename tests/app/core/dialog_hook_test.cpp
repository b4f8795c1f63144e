#include "app/core/dialog_hook.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogHook, HookIsHeldOnlyBetweenHookAndUnhook) {
    sedtrace::ProjectData pd;
    EXPECT_EQ(pd.DialogHook, 0);
    sedtrace::HookDialog(pd);
    const int32_t handle = pd.DialogHook;
    EXPECT_NE(handle, 0);
    sedtrace::HookDialog(pd);  // a second hook changes nothing
    EXPECT_EQ(pd.DialogHook, handle);
    sedtrace::UnhookDialog(pd);
    EXPECT_EQ(pd.DialogHook, 0);
    sedtrace::UnhookDialog(pd);
    EXPECT_EQ(pd.DialogHook, 0);
}

}  // namespace
