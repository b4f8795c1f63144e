#include "platform/ui/help_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTextBrowser>

#include "tests/support/gui_harness.h"
#include "tests/support/temp_dir.h"

namespace {

QWidget* help_window() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "HelpWindow" && w->isVisible()) return w;
    return nullptr;
}

// The real help window in place of the harness's recorder, and a page for it.
class HelpWindow : public testing::Test {
protected:
    HelpWindow() {
        ui::install_help_window();
        test_support::write_bytes(page, "<html><body><h1>Water</h1><a name=\"Aw\"></a><p>Area</p></body></html>");
    }
    ~HelpWindow() override { ui::set_help_handler(std::move(scripted)); }

    test_support::GuiHarness gui;
    ui::HelpHandler scripted = ui::set_help_handler(nullptr);
    test_support::TempDir dir;
    const std::string page = dir.file("wc_info.htm");
};

TEST_F(HelpWindow, OpensThePageAtItsAnchorAndReportsAMissingPage) {
    ASSERT_TRUE(ui::ShowHelp(nullptr, page, "Aw"));
    QWidget* window = help_window();
    ASSERT_NE(window, nullptr);
    const QUrl shown = window->findChild<QTextBrowser*>("HelpBrowser")->source();
    EXPECT_EQ(shown.toLocalFile().toStdString(), page);
    EXPECT_EQ(shown.fragment(), "Aw");

    EXPECT_FALSE(ui::ShowHelp(nullptr, dir.file("missing.htm"), ""));

    window->close();
    gui.settle();
}

TEST_F(HelpWindow, OpensWhollyOnThePagesScreenBesideThePageWhenThereIsRoom) {
    QWidget form;
    const QRect room = form.screen()->availableGeometry();
    const struct {
        const char* name;
        QRect form;
        bool beside;
    } cases[] = {
        {"a page at the right edge", QRect(room.right() - 300, room.top() + 40, 280, 200), false},
        {"a small page at the left", QRect(room.left(), room.top(), 40, 40), room.width() - 40 >= 720},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.setGeometry(c.form);
        form.show();
        ASSERT_TRUE(ui::ShowHelp(&form, page, ""));
        QWidget* window = help_window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(room.contains(window->frameGeometry()))
            << window->frameGeometry().x() << " " << window->frameGeometry().width();
        if (c.beside) {
            EXPECT_GT(window->geometry().left(), form.frameGeometry().right());
        }
        window->close();
        gui.settle();
    }
}

}  // namespace
