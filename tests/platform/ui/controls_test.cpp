#include "platform/ui/controls.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/clock.h"
#include "platform/ui/form_registry.h"
#include "tests/support/gui_harness.h"

namespace {

struct Log {
    std::vector<std::string> events;
    int clicks = 0;
};
Log g_log;

class BoxPage : public ui::Form {
public:
    static constexpr const char* kFormName = "BoxPage";
    BoxPage() : ui::Form(kFormName) {
        for (const char* name : {"Text1", "Text2"}) {
            QLineEdit* box = ui::text_box(this, name);
            const std::string n = name;
            ui::on_got_focus(box, [n] { g_log.events.push_back(n + "_GotFocus"); });
            ui::on_lost_focus(box, [n] { g_log.events.push_back(n + "_LostFocus"); });
            ui::on_key_down(box, [n](int key, int shift) {
                g_log.events.push_back(n + "_KeyDown " + std::to_string(key) + " " + std::to_string(shift));
            });
        }
        ui::on_click(ui::command_button(this, "Save", "Save"), [] { ++g_log.clicks; });
    }
};

class ControlsTest : public ::testing::Test {
protected:
    ControlsTest() {
        g_log = Log{};
        ui::register_form<BoxPage>();
        ui::show_form("BoxPage");
    }
    ~ControlsTest() override { ui::unregister_form("BoxPage"); }
    test_support::GuiHarness gui;
};

TEST(VbKeyCodes, QtKeysGiveTheOriginalCodes) {
    const std::pair<int, int> cases[] = {
        {Qt::Key_F1, 112},    {Qt::Key_F2, 113}, {Qt::Key_F12, 123}, {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
        {Qt::Key_Escape, 27}, {Qt::Key_A, 65},   {Qt::Key_7, 55},    {Qt::Key_Delete, 46}, {Qt::Key_unknown, 0}};
    for (const auto& [qt, vb] : cases) EXPECT_EQ(ui::vb_key_code(qt), vb) << qt;
    EXPECT_EQ(ui::vb_shift_state(Qt::ShiftModifier | Qt::AltModifier), 5);
}

TEST_F(ControlsTest, FocusMovingBetweenBoxesGivesLostThenGotFocus) {
    gui.focus("BoxPage", "Text1");
    gui.focus("BoxPage", "Text2");
    EXPECT_EQ(g_log.events, (std::vector<std::string>{"Text1_GotFocus", "Text1_LostFocus", "Text2_GotFocus"}));
}

TEST_F(ControlsTest, AnotherWindowTakingTheFocusIsNoLostFocus) {
    gui.focus("BoxPage", "Text1");
    gui.add_stub_form("Other");
    ui::show_form("Other");
    gui.settle();
    ui::unload_form("Other");
    gui.settle();
    EXPECT_EQ(g_log.events, std::vector<std::string>{"Text1_GotFocus"});
}

TEST_F(ControlsTest, KeyDownGivesTheKeyCodeAndShiftState) {
    gui.key("BoxPage", "Text1", Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_FALSE(g_log.events.empty());
    EXPECT_EQ(g_log.events.back(), "Text1_KeyDown 112 1");
}

TEST_F(ControlsTest, TypingFillsTheBoxAndEnterPressesNoButton) {
    gui.type("BoxPage", "Text1", "12.5");
    gui.key("BoxPage", "Text1", Qt::Key_Return);
    EXPECT_EQ(gui.control<QLineEdit>("BoxPage", "Text1").text(), "12.5");
    EXPECT_EQ(g_log.clicks, 0);
}

TEST_F(ControlsTest, ClickMovesTheFocusToTheButtonFirst) {
    gui.focus("BoxPage", "Text1");
    gui.click("BoxPage", "Save");
    EXPECT_EQ(g_log.clicks, 1);
    EXPECT_EQ(g_log.events, (std::vector<std::string>{"Text1_GotFocus", "Text1_LostFocus"}));
}

TEST_F(ControlsTest, DisabledButtonCannotBePressed) {
    gui.control<QPushButton>("BoxPage", "Save").setEnabled(false);
    testing::TestPartResultArray failures;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        gui.click("BoxPage", "Save");
    }
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(g_log.clicks, 0);
}

TEST(SystemClock, PumpHandsControlToTheEventLoop) {
    test_support::GuiHarness gui;
    ui::Clock* fake = ui::set_clock(nullptr);
    bool delivered = false;
    QTimer::singleShot(0, [&] { delivered = true; });
    const double before = ui::clock().now_seconds();
    ui::clock().pump(20);
    EXPECT_TRUE(delivered);
    EXPECT_GE(ui::clock().now_seconds(), before);
    ui::set_clock(fake);
}

}  // namespace
