#include "platform/basic/msgbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using basic::MsgBoxAnswer;

TEST(MsgBox, WithoutAHandlerTheDefaultButtonAnswers) {
    const struct {
        unsigned style;
        MsgBoxAnswer answer;
    } cases[] = {
        {basic::OKOnly, MsgBoxAnswer::OK},
        {basic::OKOnly | basic::Critical, MsgBoxAnswer::OK},
        {basic::OKCancel, MsgBoxAnswer::OK},
        {basic::OKCancel | basic::DefaultButton2, MsgBoxAnswer::Cancel},
        {basic::YesNo | basic::Question, MsgBoxAnswer::Yes},
        {basic::YesNo | basic::DefaultButton2, MsgBoxAnswer::No},
        {basic::YesNoCancel, MsgBoxAnswer::Yes},
        {basic::YesNoCancel | basic::DefaultButton3, MsgBoxAnswer::Cancel},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(basic::MsgBox("Overwrite Existing File?", c.style), c.answer) << c.style;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "SEDTRACE: Overwrite Existing File?\n");
    }
}

TEST(MsgBox, AnInstalledHandlerSeesTheBoxAndAnswers) {
    struct Shown {
        std::string text;
        unsigned style;
        std::string title;
    };
    std::vector<Shown> shown;
    {
        basic::ScopedMsgBoxHandler scoped([&](const std::string& text, unsigned style, const std::string& title) {
            shown.push_back({text, style, title});
            return MsgBoxAnswer::No;
        });
        EXPECT_EQ(basic::MsgBox("Wait longer?", basic::YesNo, "Model Execution Timeout"), MsgBoxAnswer::No);
        basic::MsgBox("Model execution failed.", basic::Exclamation);
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "Model Execution Timeout");
    EXPECT_EQ(basic::msgbox_buttons(shown[0].style), unsigned{basic::YesNo});
    EXPECT_EQ(shown[1].title, "SEDTRACE");
    EXPECT_EQ(basic::msgbox_icon(shown[1].style), unsigned{basic::Exclamation});
    EXPECT_EQ(basic::msgbox_buttons(shown[1].style), unsigned{basic::OKOnly});

    // The scope restored the default.
    testing::internal::CaptureStderr();
    EXPECT_EQ(basic::MsgBox("again", basic::YesNo | basic::DefaultButton2), MsgBoxAnswer::No);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

}  // namespace
