#include "platform/ui/form_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/clock.h"
#include "platform/ui/controls.h"
#include "tests/support/gui_harness.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

int g_loads = 0;

class PageA : public ui::Form {
public:
    static constexpr const char* kFormName = "PageA";
    PageA() : ui::Form(kFormName) {
        m_box = ui::text_box(this, "Text1");
        ui::on_click(ui::command_button(this, "Next", "&Next"), [] { ui::change_page(kFormName, "PageB"); });
    }
    void Form_Load() override { ++g_loads; }
    QLineEdit* m_box;
};

class PageB : public ui::Form {
public:
    static constexpr const char* kFormName = "PageB";
    PageB() : ui::Form(kFormName) {
        ui::on_click(ui::command_button(this, "Back", "&Back"), [this] { Unload(); });
    }
};

struct Ended {};

class FormRegistryTest : public ::testing::Test {
protected:
    FormRegistryTest() {
        g_loads = 0;
        ui::register_form<PageA>();
        ui::register_form<PageB>();
    }
    ~FormRegistryTest() override {
        ui::unregister_form("PageA");
        ui::unregister_form("PageB");
    }
    test_support::GuiHarness gui;
};

TEST_F(FormRegistryTest, OneInstanceLoadedOnFirstUseAndDesignedStateAfterReload) {
    PageA& first = ui::form<PageA>();
    EXPECT_EQ(&first, &ui::form<PageA>());
    EXPECT_EQ(g_loads, 1);
    first.m_box->setText("typed");

    ui::unload_form("PageA");
    EXPECT_FALSE(gui.is_loaded("PageA"));
    gui.settle();
    EXPECT_EQ(ui::form<PageA>().m_box->text(), "");
    EXPECT_EQ(g_loads, 2);
}

TEST_F(FormRegistryTest, PageChangeUnloadsThisPageAndShowsTheNextModeless) {
    ASSERT_TRUE(ui::show_form("PageA"));
    gui.click("PageA", "Next");
    EXPECT_FALSE(gui.is_loaded("PageA"));
    ASSERT_TRUE(gui.is_shown("PageB"));
    EXPECT_FALSE(gui.form("PageB").isModal());
    EXPECT_THAT(ui::visible_forms(), ElementsAre("PageB"));
}

TEST_F(FormRegistryTest, PageChangeToAPageNotBuiltKeepsThisPageAndSaysSoOnStderr) {
    ui::unregister_form("PageB");
    ui::show_form("PageA");
    testing::internal::CaptureStderr();
    gui.click("PageA", "Next");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("PageB"));
    EXPECT_TRUE(gui.is_shown("PageA"));
    EXPECT_FALSE(ui::show_form("PageB"));
    EXPECT_EQ(ui::load_form("PageB"), nullptr);
}

TEST_F(FormRegistryTest, ModalShowingWaitsUntilTheFormIsUnloaded) {
    bool was_modal = false;
    gui.on_modal("PageB", [&](ui::Form& f) {
        was_modal = f.isModal() && f.isVisible();
        gui.click("PageB", "Back");
    });
    EXPECT_TRUE(ui::show_modal("PageB"));
    EXPECT_TRUE(was_modal);
    EXPECT_FALSE(gui.is_loaded("PageB"));
    EXPECT_THAT(gui.modal_forms_shown(), ElementsAre("PageB"));
}

TEST_F(FormRegistryTest, ExceptionInsideAModalShowingIsRaisedWhereTheFormWasShown) {
    gui.on_modal("PageB", [](ui::Form&) { throw Ended{}; });
    EXPECT_THROW(ui::show_modal("PageB"), Ended);
    EXPECT_FALSE(gui.is_shown("PageB"));
}

TEST_F(FormRegistryTest, UnscriptedModalFormFailsTheTestInsteadOfBlocking) {
    testing::TestPartResultArray failures;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        ui::show_modal("PageB");
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_THAT(failures.GetTestPartResult(0).message(), HasSubstr("unexpected modal form: PageB"));
}

TEST_F(FormRegistryTest, UnattendedRunRefusesModalShowing) {
    ui::set_unattended(true);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ui::show_modal("PageB"));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("unattended"));
    EXPECT_FALSE(gui.is_shown("PageB"));
}

TEST_F(FormRegistryTest, CloseBoxUnloadsAndOnlyTheLastFormEndsTheProgram) {
    int ended = 0;
    ui::set_last_form_closed_handler([&] { ++ended; });
    ui::show_form("PageA");
    ui::show_form("PageB");

    gui.form("PageA").close();
    gui.settle();
    EXPECT_FALSE(gui.is_loaded("PageA"));
    EXPECT_EQ(ended, 0);

    gui.form("PageB").close();
    gui.settle();
    EXPECT_EQ(ended, 1);
    ui::set_last_form_closed_handler(nullptr);
}

}  // namespace
