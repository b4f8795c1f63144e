#include "platform/ui/message_box.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>

#include "tests/support/gui_harness.h"

namespace {

using basic::MsgBoxAnswer;

struct BoxCase {
    unsigned style;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton default_button;
};

TEST(MessageBox, StyleGivesIconButtonsAndDefaultButton) {
    test_support::GuiHarness gui;
    const BoxCase cases[] = {
        {basic::OKOnly, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok},
        {basic::OKOnly | basic::Exclamation, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok},
        {basic::OKOnly | basic::Critical, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok},
        {basic::OKOnly | basic::Information, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok},
        {basic::YesNo | basic::Question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes},
        {basic::YesNoCancel, QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Yes},
        {basic::YesNoCancel | basic::DefaultButton3, QMessageBox::NoIcon,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel},
        {basic::OKCancel | basic::DefaultButton2, QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Cancel},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.style);
        auto box = ui::make_message_box("text", c.style, "title");
        EXPECT_EQ(box->icon(), c.icon);
        EXPECT_EQ(box->standardButtons(), c.buttons);
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->standardButton(box->defaultButton()), c.default_button);
    }
}

TEST(MessageBox, DefaultTitleAndLineBreaks) {
    test_support::GuiHarness gui;
    auto box = ui::make_message_box("first\r\n\r\nsecond", basic::OKOnly, "");
    EXPECT_EQ(box->windowTitle().toStdString(), "SEDTRACE");
    EXPECT_EQ(box->text().toStdString(), "first\n\nsecond");
}

TEST(MessageBox, ANarrowBoxIsWideEnoughForItsTitleAndTheWindowButtons) {
    test_support::GuiHarness gui;
    for (const char* title : {"", "SEDTRACE File Format Warning"}) {
        SCOPED_TRACE(title);
        auto box = ui::make_message_box("x", basic::OKOnly, title);
        box->show();
        const QFontMetrics metrics(box->font());
        EXPECT_GE(box->width(), metrics.horizontalAdvance(box->windowTitle()) + 4 * metrics.height());
        box->hide();
    }
}

TEST(MessageBox, PressedButtonGivesTheAnswerAndClosingGivesTheEscapeAnswer) {
    test_support::GuiHarness gui;
    auto yes_no_cancel = ui::make_message_box("q", basic::YesNoCancel, "t");
    yes_no_cancel->button(QMessageBox::No)->click();
    EXPECT_EQ(ui::message_box_answer(*yes_no_cancel), MsgBoxAnswer::No);

    EXPECT_EQ(ui::message_box_answer(*ui::make_message_box("q", basic::YesNoCancel, "t")), MsgBoxAnswer::Cancel);
    EXPECT_EQ(ui::message_box_answer(*ui::make_message_box("q", basic::OKOnly, "t")), MsgBoxAnswer::OK);
}

TEST(MessageBox, ScriptedBoxesAreRecordedAndAnUnexpectedOneFailsTheTest) {
    test_support::GuiHarness gui;
    gui.expect_message("Overwrite Existing File?", MsgBoxAnswer::No);
    EXPECT_EQ(ui::MsgBox("Overwrite Existing File?", basic::YesNoCancel), MsgBoxAnswer::No);
    ASSERT_EQ(gui.messages().size(), 1u);
    EXPECT_EQ(gui.messages()[0].style, unsigned{basic::YesNoCancel});
    EXPECT_EQ(gui.messages()[0].title, basic::kProgramTitle);

    testing::TestPartResultArray failures;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        EXPECT_EQ(ui::MsgBox("surprise", basic::YesNo | basic::DefaultButton2), MsgBoxAnswer::No);
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("surprise"), std::string::npos);
}

}  // namespace
