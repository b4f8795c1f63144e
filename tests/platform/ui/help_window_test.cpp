#include "platform/ui/help_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTextBrowser>

#include "tests/support/gui_harness.h"
#include "tests/support/temp_dir.h"

namespace {

QWidget* help_window() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "HelpWindow" && w->isVisible()) return w;
    return nullptr;
}

TEST(HelpWindow, OpensThePageAtItsAnchorAndReportsAMissingPage) {
    test_support::GuiHarness gui;
    ui::HelpHandler scripted = ui::set_help_handler(nullptr);
    ui::install_help_window();

    test_support::TempDir dir;
    const std::string page = dir.file("wc_info.htm");
    test_support::write_bytes(page, "<html><body><h1>Water</h1><a name=\"Aw\"></a><p>Area</p></body></html>");
    ASSERT_TRUE(ui::ShowHelp(nullptr, page, "Aw"));
    QWidget* window = help_window();
    ASSERT_NE(window, nullptr);
    const QUrl shown = window->findChild<QTextBrowser*>("HelpBrowser")->source();
    EXPECT_EQ(shown.toLocalFile().toStdString(), page);
    EXPECT_EQ(shown.fragment(), "Aw");

    EXPECT_FALSE(ui::ShowHelp(nullptr, dir.file("missing.htm"), ""));

    window->close();
    gui.settle();
    ui::set_help_handler(std::move(scripted));
}

}  // namespace
