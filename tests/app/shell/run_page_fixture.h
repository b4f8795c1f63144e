// A fixture for the run page and the result pages: the shell's fixture with
// the sample lake opened from a project folder of its own, a program folder
// of its own holding the real engine, and helpers to read the results the
// engine left and the buttons of the run page.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/engine_driver.h"
#include "app/core/engine_exchange/model_output.h"
#include "app/core/project_file.h"
#include "app/shell/KtWzPlot.h"
#include "platform/basic/input_file.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/engine_folder.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace shell_test {

class RunPageTest : public ShellTest {
protected:
    RunPageTest() {
        std::filesystem::create_directory(project_dir());
        EXPECT_TRUE(test_support::write_lake(project_file()).ok());
        sedtrace::InitProjectData(pd);
        pd.ProjectFile = project_file();
        pd.LayerFile = dir.file("lake data/lake.lyr");
        EXPECT_TRUE(sedtrace::ReadProjectFile(pd, false).ok());
        pd.ProjectChanged = false;
        pd.OperationMode = 1;
        pd.ReturnForm = "KtWzParm";
        program.install_real_engine();
        pd.ProgramDir = program.path();
    }
    ~RunPageTest() override { sedtrace::set_engine_question_interval(30); }

    std::string project_dir() const { return dir.file("lake data"); }
    std::string project_file() const { return dir.file("lake data/lake.sdv"); }

    void show_run_page() {
        ASSERT_TRUE(ui::show_form("KtWzRun"));
        gui.settle();
    }
    QPushButton& button(const std::string& name) { return gui.control<QPushButton>("KtWzRun", name); }
    bool enabled(const std::string& name) { return gui.control<QWidget>("KtWzRun", name).isEnabled(); }
    std::string status_text() { return gui.control<QLineEdit>("KtWzRun", "txtModelStatus").text().toStdString(); }
    void choose(int result, int constituent) {
        gui.control<QComboBox>("KtWzRun", "Combo1").setCurrentIndex(result);
        gui.control<QComboBox>("KtWzRun", "Combo2").setCurrentIndex(constituent);
    }
    sedtrace::KtWzPlot& plot_page() { return static_cast<sedtrace::KtWzPlot&>(gui.form("KtWzPlot")); }

    // The rows of a results file the engine left (model<i>.dat).
    std::vector<sedtrace::ResultRow> result_rows(const std::string& path) {
        std::vector<sedtrace::ResultRow> rows;
        basic::InputFile in(path);
        while (!in.rest_is_blank()) {
            const std::string line = in.line_input();
            if (!sedtrace::is_blank_line(line)) rows.push_back(sedtrace::parse_result_row(line));
        }
        return rows;
    }

    test_support::TempDir dir;
    test_support::EngineFolder program;
};

}  // namespace shell_test
