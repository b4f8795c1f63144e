// The whole interactive road as a user takes it, headlessly: the start
// screen, Create New File, two compounds from the database, every property
// page filled in, the model parameters, the run of the real engine and a
// plot of its results, and the way out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <filesystem>

#include "app/shell/KtWzPlot.h"
#include "tests/app/shell/interactive_road.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/engine_folder.h"
#include "tests/support/temp_dir.h"

namespace {

using basic::MsgBoxAnswer;
using shell_test::ProgramEnded;

class InteractiveRoadTest : public shell_test::ShellTest {
protected:
    InteractiveRoadTest() {
        program.install_real_engine();
        program.install_program_files();
        program.use_as_program_folder();
    }
    test_support::EngineFolder program;
};

TEST_F(InteractiveRoadTest, FromTheStartScreenThroughEveryPageToARunOfTheEngineAndAPlot) {
    std::vector<std::string> pages;
    shell_test::walk_interactive_road(gui, [&](const std::string& page) {
        pages.push_back(page);
        if (page == "KtWzParm") {  // a new project takes the program folder's hk.dat
            EXPECT_EQ(gui.control<QLineEdit>("KtWzParm", "Text1").text(), "10.00");
        }
    });
    ASSERT_EQ(pages.back(), "KtWzPlot");
    EXPECT_EQ(pd.NumContaminants, 2);
    EXPECT_EQ(pd.ChemName(2), "PHENANTHRENE        ");
    EXPECT_EQ(gui.control<QLineEdit>("KtWzRun", "txtModelStatus").text(), "Model completed successfully");
    // The project has no folder of its own yet: its results lie in the program folder.
    EXPECT_EQ(pd.ProjectFile, "input.dat");
    EXPECT_TRUE(std::filesystem::exists(program.file("model2.dat")));

    ui::XYChart& chart = *static_cast<sedtrace::KtWzPlot&>(gui.form("KtWzPlot")).MSChart1;
    EXPECT_EQ(chart.title().toStdString(), "PHENANTHRENE Concentration in Mixed Layer");
    ASSERT_EQ(chart.point_count(1), 101);
    // 12 mg/kg at the start, as typed on the constituent page, through the engine and back.
    EXPECT_NEAR(chart.point(1, 0).y(), 12, 1e-9);
    EXPECT_NEAR(chart.point(1, 100).x(), 10, 1e-9);
    EXPECT_DOUBLE_EQ(chart.point(1, 100).y(), pd.ResultConcMixed(2, 101) / ((1 - 0.6) * 2.65 * 1e6));
    EXPECT_TRUE(gui.messages().empty());

    gui.expect_message("Do you want to save input files before exiting?", MsgBoxAnswer::No);
    gui.expect_message("Do you want to save output files before exiting?", MsgBoxAnswer::No);
    EXPECT_THROW(gui.click("KtWzRun", "Exit"), ProgramEnded);
}

TEST_F(InteractiveRoadTest, TheSampleProjectOpensAtTheConstituentListAndRunsWithNextAlone) {
    test_support::TempDir dir;
    const std::string lake = dir.file("lake.sdv");
    std::filesystem::copy_file(std::string(SEDTRACE_TEST_DATA_DIR) + "/../../examples/lake.sdv", lake);
    sedtrace::Main({lake});
    gui.settle();
    for (const char* page : {"KtWzCont", "KtWzEd1", "KtWzEd2", "KtWzEd2a", "KtWzEd3", "KtWzEd4", "KtWzParm"}) {
        SCOPED_TRACE(page);
        ASSERT_THAT(ui::visible_forms(), testing::ElementsAre(page));
        gui.click(page, page == std::string("KtWzCont") ? "NextButton" : "Next");
        gui.settle();
    }
    ASSERT_THAT(ui::visible_forms(), testing::ElementsAre("KtWzRun"));
    gui.click("KtWzRun", "Run");
    gui.settle();
    EXPECT_EQ(gui.control<QLineEdit>("KtWzRun", "txtModelStatus").text(), "Model completed successfully");
    EXPECT_TRUE(std::filesystem::exists(dir.file("model2.dat")));  // beside the project
    EXPECT_TRUE(gui.messages().empty());
}

}  // namespace
