// The interactive road as a user takes it, for the headless road test and
// for the pictures of real windows: from the start screen through Create
// New File, two compounds from the database (naphthalene, phenanthrene),
// every property page filled in, the model parameters, Run Model, to the
// plot of phenanthrene in the mixed layer. at_page is called with the name
// of each page once it shows (before it is filled in), and with "KtWzPlot"
// at the end. The program folder must hold the engine and the program's
// files (test_support::EngineFolder).
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "app/shell/startup.h"
#include "platform/ui/form_registry.h"
#include "tests/support/gui_harness.h"

namespace shell_test {

inline void walk_interactive_road(test_support::GuiHarness& gui,
                                  const std::function<void(const std::string& page)>& at_page) {
    using ::testing::ElementsAre;
    const auto arrive = [&](const std::string& page) {
        gui.settle();
        ASSERT_THAT(ui::visible_forms(), ElementsAre(page));
        at_page(page);
    };
    const auto click = [&](const std::string& page, const std::string& button) {
        gui.click(page, button);
        gui.settle();
    };
    // Types each value into its box and leaves it for the page's Next.
    const auto fill = [&](const std::string& page, std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [box, value] : values) {
            gui.type(page, box, value);
            gui.focus(page, "Next");
        }
    };
    const auto pick_compound = [&](const char* name) {
        QListWidget& list = gui.control<QListWidget>("KtWzSC", "List1");
        const QList<QListWidgetItem*> found = list.findItems(name, Qt::MatchStartsWith);
        ASSERT_FALSE(found.isEmpty()) << name;
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.front()).center());
    };

    sedtrace::Main({});
    arrive("frmMain");
    click("frmMain", "Next");
    arrive("KtWzSelOp");
    click("KtWzSelOp", "Option1_0");
    click("KtWzSelOp", "Next");
    arrive("KtWzCont");
    click("KtWzCont", "AddCont");
    arrive("KtWzSC");
    pick_compound("NAPHTHALENE");
    pick_compound("PHENANTHRENE");
    click("KtWzSC", "OK");
    arrive("KtWzCont");
    click("KtWzCont", "NextButton");

    arrive("KtWzEd1");
    fill("KtWzEd1", {{"Text4", "250000"}, {"Text5", "3.5"}, {"Text6", "1200000"}, {"Text9", "15"}, {"Text10", "0.05"}});
    click("KtWzEd1", "Next");
    arrive("KtWzEd2");
    fill("KtWzEd2", {{"Text1", "0.3"},
                     {"Text2", "0.1"},
                     {"Text3", "250000"},
                     {"Text6", "0.6"},
                     {"Text7", "2.65"},
                     {"Text8", "0.04"}});
    click("KtWzEd2", "Next");
    arrive("KtWzEd2a");
    fill("KtWzEd2a", {{"Text5", "0.5"}, {"Text6", "2.6"}, {"Text7", "0.03"}});
    click("KtWzEd2a", "Next");
    arrive("KtWzEd3");
    fill("KtWzEd3", {{"Text6", "3.5"}, {"Text14", "90"}, {"Text15", "0.001"}});
    click("KtWzEd3", "Next");
    arrive("KtWzEd4");
    fill("KtWzEd4", {{"Text12", "2"}, {"Text14", "5"}, {"Text15", "20"}});
    click("KtWzEd4", "NextComp");
    fill("KtWzEd4", {{"Text12", "0.5"}, {"Text14", "12"}, {"Text15", "45"}});
    click("KtWzEd4", "Next");

    arrive("KtWzParm");
    click("KtWzParm", "Next");
    arrive("KtWzRun");
    click("KtWzRun", "Run");
    at_page("KtWzRun");
    gui.control<QComboBox>("KtWzRun", "Combo1").setCurrentIndex(1);  // the mixed layer
    gui.control<QComboBox>("KtWzRun", "Combo2").setCurrentIndex(1);  // phenanthrene
    click("KtWzRun", "plot");
    at_page("KtWzPlot");
}

}  // namespace shell_test
