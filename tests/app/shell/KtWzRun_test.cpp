// The run page with the real engine and with stand-in engines, its result
// plots, its status page, the output bundle saved and viewed again, its
// buttons, its calculator and its way out.
#include "app/shell/KtWzRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <filesystem>
#include <functional>

#include "app/core/bioaccumulation.h"
#include "app/core/engine_exchange/bundle_files.h"
#include "app/core/result_plot.h"
#include "tests/app/shell/run_page_fixture.h"

namespace {

namespace fs = std::filesystem;
using basic::MsgBoxAnswer;
using shell_test::ProgramEnded;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

const char* const kFailed = "Model execution failed.";

class KtWzRunTest : public shell_test::RunPageTest {
protected:
    // The value plot kind k shows for a row of constituent i's results file.
    double expected(int kind, const sedtrace::ResultRow& row, int i) const {
        const double per_mass = (1 - pd.MixedSedPorosity) * pd.MixedSedParticleDen * 1e6;
        switch (kind) {
            case 1: return row[1] / 1000;
            case 2: return row[2] / per_mass;
            case 3: return row[2] * pd.Fdpm(i) / 1e6;
            case 4: return row[3];
            case 5: return row[4];
            default: return row[2] / per_mass / pd.OrganicCarbon * pd.PreferenceFactor * pd.LipidContent;
        }
    }
    // Checks that the open plot page shows kind k of constituent i as its results file holds it.
    void expect_plot_of(const std::string& results, int kind, int i) {
        SCOPED_TRACE("kind " + std::to_string(kind) + ", constituent " + std::to_string(i));
        const std::vector<sedtrace::ResultRow> rows = result_rows(results);
        ASSERT_FALSE(rows.empty());
        ui::XYChart& chart = *plot_page().MSChart1;
        ASSERT_EQ(chart.point_count(1), static_cast<int>(rows.size()));
        const int last = static_cast<int>(rows.size()) - 1;
        EXPECT_DOUBLE_EQ(chart.point(1, 0).x(), rows.front()[0]);
        EXPECT_DOUBLE_EQ(chart.point(1, 0).y(), expected(kind, rows.front(), i));
        EXPECT_DOUBLE_EQ(chart.point(1, last).x(), rows.back()[0]);
        EXPECT_DOUBLE_EQ(chart.point(1, last).y(), expected(kind, rows.back(), i));
        EXPECT_EQ(chart.title().toStdString(), pd.ChemName(i) + sedtrace::plot_kind(kind)->title);
        EXPECT_EQ(chart.axis_title(ui::XYChart::kY).toStdString(), sedtrace::plot_kind(kind)->value_axis);
        EXPECT_EQ(chart.axis_title(ui::XYChart::kX), "Time (Years)");
    }
    void run() {
        button("Run").click();
        gui.settle();
    }
    struct Buttons {
        bool plot, run, details, save_input, save_output, calculate;
        bool operator==(const Buttons&) const = default;
    };
    Buttons buttons() {
        return {enabled("plot"),      enabled("Run"),        enabled("Viewstatus"),
                enabled("Saveinput"), enabled("Saveoutput"), enabled("calculate")};
    }
    // Saves the output bundle under path through the save dialog.
    void save_output(const std::string& path) {
        gui.expect_file_dialog(path);
        button("Saveoutput").click();
        gui.settle();
    }
};

TEST_F(KtWzRunTest, ARunOfTheEngineGivesEachOfTheSixPlotsOfEveryConstituentFromItsResultsFile) {
    pd.Fdpm(1) = 0.3;
    pd.Fdpm(2) = 0.01;
    show_run_page();
    run();
    EXPECT_EQ(status_text(), "Model completed successfully");
    EXPECT_TRUE(gui.messages().empty());
    EXPECT_EQ(pd.ProjectFile, project_file());
    for (int i = 1; i <= 2; ++i) {
        for (int kind = 1; kind <= 6; ++kind) {
            choose(kind - 1, i - 1);
            button("plot").click();
            gui.settle();
            // The page opened once shows every later choice at once.
            EXPECT_THAT(ui::visible_forms(), UnorderedElementsAre("KtWzRun", "KtWzPlot"));
            expect_plot_of(project_dir() + "/model" + std::to_string(i) + ".dat", kind, i);
        }
    }
}

TEST_F(KtWzRunTest, AFailedRunSaysSoLeavesThePlotOutAndShowsTheEnginesStatusText) {
    const std::pair<const char*, const char*> engines[] = {
        {"a failure line", "printf 'sdvmodel 4.3\\r\\nModel failed: \\351t\\351\\r\\n' > status.out; exit 1"},
        {"nothing written", "exit 0"},
    };
    for (const auto& [what, script] : engines) {
        SCOPED_TRACE(what);
        program.install_script(script);
        show_run_page();
        gui.expect_message(kFailed);
        run();
        EXPECT_EQ(status_text(), "Model run failed");
        EXPECT_EQ(buttons(), (Buttons{false, true, true, true, false, false}));
        const std::string status = test_support::read_bytes(program.file("status.out"));
        if (!status.empty()) {
            gui.on_modal("KtWzStatus", [&](ui::Form&) {
                // Line ends show as line breaks; every byte is a character of its own.
                EXPECT_EQ(gui.control<QPlainTextEdit>("KtWzStatus", "Text1").toPlainText(),
                          QString::fromLatin1(status.data(), static_cast<qsizetype>(status.size())).remove('\r'));
                gui.click("KtWzStatus", "Back");
            });
        } else {
            gui.expect_message("Error Reading model status File: File not found");
            gui.on_modal("KtWzStatus", [&](ui::Form&) { gui.click("KtWzStatus", "Back"); });
        }
        gui.click("KtWzRun", "Viewstatus");
        ui::unload_form("KtWzRun");
        gui.settle();
    }
}

TEST_F(KtWzRunTest, AnEngineThatDoesNotEndIsEndedWhenTheUserDeclinesToWaitLonger) {
    sedtrace::set_engine_question_interval(0.15);
    program.install_script("exec sleep 1000");
    show_run_page();
    gui.expect_message(sedtrace::kEngineTimeoutQuestion, MsgBoxAnswer::Yes);
    gui.expect_message(sedtrace::kEngineTimeoutQuestion, MsgBoxAnswer::No);
    gui.expect_message("The model process has been terminated.");
    gui.expect_message(kFailed);
    run();
    EXPECT_EQ(status_text(), "Model run failed");
    EXPECT_EQ(gui.messages()[0].title, sedtrace::kEngineTimeoutTitle);
}

TEST_F(KtWzRunTest, TheButtonsFollowOneTableOfSituations) {
    // A bundle to view, saved from a run.
    const std::string bundle = dir.file("saved/run.sdo");
    fs::create_directory(dir.file("saved"));
    show_run_page();
    run();
    save_output(bundle);
    ui::unload_form("KtWzRun");
    gui.settle();

    Buttons during_run{};
    // The arrangement runs before the page loads (the modes) or on the loaded page.
    enum When { kBeforeLoading, kOnThePage };
    struct Case {
        const char* situation;
        When when;
        std::function<void()> arrange;
        Buttons expected;
    } cases[] = {
        // situation                                        plot   Run    Details SaveIn SaveOut Calculate
        {"a new or edited project", kBeforeLoading, [] {}, {false, true, false, true, false, false}},
        {"an existing project run",
         kBeforeLoading,
         [this] { pd.OperationMode = 2; },
         {false, true, false, false, false, false}},
        {"a saved bundle viewed",
         kBeforeLoading,
         [&] {
             pd.OperationMode = 3;
             pd.OutputFile = bundle;
             pd.ProjectFile = sedtrace::input_copy_name(bundle);
         },
         {true, false, false, false, false, true}},
        {"after a success", kOnThePage, [this] { run(); }, {true, true, true, true, true, true}},
        {"after a failure",
         kOnThePage,
         [this] {
             program.install_script("exit 1");
             gui.expect_message(kFailed);
             run();
         },
         {false, true, true, true, false, false}},
        {"after the bundle was saved",
         kOnThePage,
         [&] {
             run();
             save_output(dir.file("saved/again.sdo"));
         },
         {true, true, true, true, false, true}},
        {"during a run",
         kOnThePage,
         [&] {
             // The engine waits for the question, whose box looks at the page.
             sedtrace::set_engine_question_interval(0.3);
             program.install_script("while [ ! -f go ]; do sleep 0.01; done\nexec \"$ENGINE\"");
             gui.expect_message(sedtrace::kEngineTimeoutQuestion, MsgBoxAnswer::Yes, [&] {
                 during_run = buttons();
                 test_support::write_bytes(program.file("go"), "");
             });
             run();
             sedtrace::set_engine_question_interval(30);
         },
         {false, false, false, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        pd.OperationMode = 1;
        pd.ProjectFile = project_file();
        program.install_real_engine();
        if (c.when == kBeforeLoading) c.arrange();
        show_run_page();
        if (c.when == kOnThePage) c.arrange();
        EXPECT_EQ(std::string(c.situation) == "during a run" ? during_run : buttons(), c.expected);
        ui::unload_form("KtWzRun");
        gui.settle();
    }
}

TEST_F(KtWzRunTest, ASavedBundleIsViewedAgainThroughTheChoicePageWithTheSameResults) {
    show_run_page();
    run();
    const std::vector<sedtrace::ResultRow> ran = result_rows(project_dir() + "/model2.dat");
    fs::create_directory(dir.file("saved"));
    const std::string bundle = dir.file("saved/Run A.sdo");
    save_output(bundle);
    for (const char* ext : {".sdo", ".sdi", ".p01", ".p02", ".d01", ".d02"})
        EXPECT_TRUE(fs::exists(dir.file(std::string("saved/Run A") + ext))) << ext;
    EXPECT_FALSE(enabled("Saveoutput"));
    // The profiles stay beside the project.
    EXPECT_TRUE(fs::exists(project_dir() + "/profile2.dat"));

    ui::unload_all_forms();
    gui.settle();
    sedtrace::InitProjectData(pd);
    pd.ProgramDir = program.path();
    ASSERT_TRUE(ui::show_form("KtWzSelOp"));
    gui.click("KtWzSelOp", "Option1_3");
    gui.expect_file_dialog(bundle);
    gui.click("KtWzSelOp", "Next");
    gui.settle();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzRun"));
    EXPECT_GT(pd.VolatilizationRate(2), 0);  // recomputed from the input copy
    EXPECT_EQ(pd.ReturnForm, "KtWzSelOp");
    EXPECT_EQ(buttons(), (Buttons{true, false, false, false, false, true}));
    EXPECT_EQ(pd.ProfileTimeCount(2), 11);  // the profile copy of the last constituent was read

    choose(0, 1);
    gui.click("KtWzRun", "plot");
    gui.settle();
    ui::XYChart& chart = *plot_page().MSChart1;
    ASSERT_EQ(chart.point_count(1), static_cast<int>(ran.size()));
    EXPECT_DOUBLE_EQ(chart.point(1, 0).y(), ran.front()[1] / 1000);
    EXPECT_DOUBLE_EQ(chart.point(1, chart.point_count(1) - 1).y(), ran.back()[1] / 1000);
    EXPECT_TRUE(gui.messages().empty());
}

TEST_F(KtWzRunTest, TheCalculatorTakesValuesInTheirRangesAndRefusesNoOrganicCarbon) {
    show_run_page();
    static_cast<sedtrace::KtWzRun&>(gui.form("KtWzRun")).enter(sedtrace::KtWzRun::Situation::kAfterSuccess);
    EXPECT_EQ(gui.control<QLineEdit>("KtWzRun", "Text1").text(), ".01");  // the shortest form
    struct Case {
        const char* box;
        const char* typed;
        const char* refusal;  // nullptr: taken
    } cases[] = {
        {"Text1", "0.001", nullptr},
        {"Text1", "4", nullptr},
        {"Text1", "0.0009", "Preference Factor must be in the range .001 - 4.0 .... Please Re-enter"},
        {"Text1", "4.01", "Preference Factor must be in the range .001 - 4.0 .... Please Re-enter"},
        {"Text2", "0", nullptr},
        {"Text2", "-1", "Sediment Concentration must be >= 0 .... Please Re-enter"},
        {"Text3", "30", nullptr},
        {"Text3", "30.5", "Total Organic Carbon must be in the range 0 - 30.0 .... Please Re-enter"},
        {"Text4", "40", nullptr},
        {"Text4", "-0.1", "Lipid Fraction must be in the range 0 - 40.0 .... Please Re-enter"},
        {"Text4", "abc", "Invalid Input"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        if (c.refusal) gui.expect_message(c.refusal);
        gui.type("KtWzRun", c.box, c.typed);
        gui.focus("KtWzRun", "Text5");
        EXPECT_EQ(QApplication::focusWidget() == gui.find<QWidget>("KtWzRun", c.box), c.refusal != nullptr);
        if (c.refusal) gui.control<QLineEdit>("KtWzRun", c.box).setText("1");
    }
    for (auto [box, text] : {std::pair{"Text1", "0.01"}, {"Text2", "0.1"}, {"Text3", "0.2"}, {"Text4", "0.15"}}) {
        gui.type("KtWzRun", box, text);
        gui.focus("KtWzRun", "Text5");
    }
    gui.click("KtWzRun", "calculate");
    EXPECT_EQ(gui.control<QLineEdit>("KtWzRun", "Text5").text(), " .00075");
    EXPECT_EQ(pd.LipidContent, 0.15);

    gui.type("KtWzRun", "Text3", "0");
    gui.focus("KtWzRun", "Text5");
    gui.expect_message(sedtrace::kNoOrganicCarbon);
    gui.click("KtWzRun", "calculate");
    EXPECT_EQ(gui.control<QLineEdit>("KtWzRun", "Text5").text(), " .00075");

    pd.ProgramDir = SEDTRACE_BIN_DIR;  // where the help pages are
    gui.key("KtWzRun", "Text1", Qt::Key_F1);
    gui.click("KtWzRun", "Help");
    ASSERT_EQ(gui.help_requests().size(), 2u);
    EXPECT_EQ(gui.help_requests()[0].anchor, "PF");
    EXPECT_EQ(gui.help_requests()[1].file, std::string(SEDTRACE_BIN_DIR) + "/help/files/mod_res.htm");
    EXPECT_EQ(gui.help_requests()[1].anchor, "");
}

TEST_F(KtWzRunTest, ExitAsksToSaveTheInputsAndThenTheOutput) {
    show_run_page();
    EXPECT_THROW(gui.click("KtWzRun", "Exit"), ProgramEnded);  // nothing to save

    pd.ProjectChanged = true;
    show_run_page();
    gui.expect_message("Do you want to save input files before exiting?", MsgBoxAnswer::Cancel);
    gui.click("KtWzRun", "Exit");
    EXPECT_TRUE(gui.is_shown("KtWzRun"));

    run();
    gui.expect_message("Do you want to save input files before exiting?", MsgBoxAnswer::No);
    gui.expect_message("Do you want to save output files before exiting?", MsgBoxAnswer::Yes);
    gui.expect_file_dialog(std::nullopt);  // the bundle is not saved: the page stays
    gui.click("KtWzRun", "Exit");
    EXPECT_TRUE(gui.is_shown("KtWzRun"));

    gui.expect_message("Do you want to save input files before exiting?", MsgBoxAnswer::No);
    gui.expect_message("Do you want to save output files before exiting?", MsgBoxAnswer::No);
    EXPECT_THROW(gui.click("KtWzRun", "Exit"), ProgramEnded);
}

TEST_F(KtWzRunTest, BackGoesToThePageThatOpenedIt) {
    show_run_page();
    run();
    gui.add_stub_form("KtWzParm");
    gui.click("KtWzRun", "Back");
    gui.settle();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzParm"));
}

TEST_F(KtWzRunTest, InHostModeOnlyViewingCanPlotAndNothingRuns) {
    pd.FrameworkMode = true;
    show_run_page();  // the "/src" road
    for (const char* name : {"Run", "calculate", "Text1", "Text5", "Combo1", "Combo2", "Back", "plot"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("Exit"));
    ui::unload_form("KtWzRun");
    gui.settle();

    // "/vwr": a bundle of a run, viewed.
    pd.FrameworkMode = false;
    show_run_page();
    run();
    fs::create_directory(dir.file("saved"));
    save_output(dir.file("saved/Lake_MOD7.sdo"));
    ui::unload_form("KtWzRun");
    gui.settle();
    pd.FrameworkMode = pd.HostViewer = true;
    pd.OperationMode = 3;
    pd.OutputFile = dir.file("saved/Lake_MOD7.sdo");
    pd.ProjectFile = dir.file("saved/Lake_MOD7.sdi");
    show_run_page();
    for (const char* name : {"Combo1", "Combo2", "Back", "plot"}) EXPECT_TRUE(enabled(name)) << name;
    EXPECT_FALSE(enabled("Run"));
    choose(5, 0);  // bioaccumulation is not shown in host viewing
    EXPECT_FALSE(enabled("plot"));
    choose(4, 0);
    EXPECT_TRUE(enabled("plot"));
}

}  // namespace
