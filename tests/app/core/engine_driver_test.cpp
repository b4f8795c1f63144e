// The engine driver through the real engine and through stand-in engines
// in a program folder of the test's own.
#include "app/core/engine_driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <sstream>

#include "app/core/end_program.h"
#include "app/core/engine_exchange/bundle_files.h"
#include "app/core/engine_exchange/model_output.h"
#include "app/core/project_file.h"
#include "app/core/run_log.h"
#include "platform/basic/number_text.h"
#include "tests/support/engine_folder.h"
#include "tests/support/message_recorder.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using sedtrace::kEngineTimeoutQuestion;
using sedtrace::kEngineTimeoutTitle;
using ::testing::ElementsAre;

struct ProgramEnded {};

const char* const kFailed = "Model execution failed.";
const char* const kTerminated = "The model process has been terminated.";

class EngineDriverTest : public testing::Test {
protected:
    EngineDriverTest() {
        fs::create_directory(project_dir());
        pd->ProgramDir = program.path();
        pd->ProjectFile = project_dir() + "/lake.sdv";
        pd->LayerFile = project_dir() + "/lake.lyr";
        test_support::fill_lake(*pd);
        program.install_real_engine();
    }
    ~EngineDriverTest() override { sedtrace::set_engine_question_interval(30); }

    std::string project_dir() const { return dir.file("lake data"); }
    std::string in_project(const std::string& name) const { return project_dir() + "/" + name; }
    bool run() {
        return sedtrace::run_engine(*pd, {[this] { ++paints; }, true});
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const auto& m : messages.shown) t.push_back(m.text);
        return t;
    }
    void add_third_constituent() {
        pd->NumContaminants = 3;
        pd->ChemName(3) = "PYRENE";
        pd->MolecularDiffusivity(3) = 7e-6;
        pd->HLC(3) = 1.1e-5;
        pd->MW(3) = 202.3;
        pd->Kow(3) = 75000;
        pd->WaterInflowConc(3) = 100;
        pd->InitconcMixedLyr(3) = 2;
        pd->DeepSedInitConc(3) = 8;
    }

    test_support::TempDir dir;
    test_support::EngineFolder program;
    std::unique_ptr<sedtrace::ProjectData> pd = test_support::new_project();
    std::deque<basic::MsgBoxAnswer> answers;  // to the question whether to wait longer
    test_support::MessageRecorder messages{[this](const test_support::ShownMessage& m) {
        if (m.text != kEngineTimeoutQuestion || answers.empty()) return basic::msgbox_default_answer(m.style);
        const basic::MsgBoxAnswer a = answers.front();
        answers.pop_front();
        return a;
    }};
    int paints = 0;
};

TEST_F(EngineDriverTest, ARunMovesEveryConstituentsOutputsToTheProjectFolderAndLeavesTheProjectsNamesAlone) {
    ASSERT_TRUE(run()) << testing::PrintToString(texts());
    EXPECT_TRUE(messages.shown.empty());
    for (int i = 1; i <= 2; ++i) {
        for (const char* stem : {"model", "profile", "pwprofile"})
            EXPECT_TRUE(fs::exists(in_project(stem + std::to_string(i) + ".dat"))) << stem << i;
        EXPECT_TRUE(fs::exists(in_project("sedcon" + std::to_string(i) + ".out"))) << i;
    }
    for (const char* name : {"model.dat", "profile.dat", "pwprofile.dat", "sedcon.out"})
        EXPECT_FALSE(fs::exists(program.file(name))) << name;
    EXPECT_EQ(pd->ProjectFile, in_project("lake.sdv"));
    EXPECT_EQ(pd->LayerFile, in_project("lake.lyr"));
    // The engine read the inputs of the last constituent from their own files.
    EXPECT_EQ(test_support::read_bytes(program.file("model.inp")),
              program.file("input.sdx") + "\r\n" + program.file("model.dat") + "\r\n" + program.file("layer.lyr") +
                  "\r\nVersion 4.3\r\n");
    EXPECT_EQ(sedtrace::ReadModelOutput(*pd, 2), 101);
    EXPECT_THAT(test_support::read_bytes(in_project("profile2.dat")), ::testing::StartsWith("PHENANTHRENE"));
}

TEST_F(EngineDriverTest, AnEngineThatGivesNoSuccessLineFailsTheRunAndLeavesNoResultsAndTheUsersNames) {
    const std::pair<const char*, const char*> engines[] = {
        {"a failure line", "echo 'Model failed: Vbu below 0' > status.out; exit 1"},
        {"no status file", "exit 0"},
        {"the phrase cut in two", "printf 'Model completed\\nsuccessfully\\n' > status.out"},
    };
    for (const auto& [what, script] : engines) {
        SCOPED_TRACE(what);
        program.install_script(script);
        test_support::write_bytes(in_project("model1.dat"), "stale");
        messages.shown.clear();
        EXPECT_FALSE(run());
        EXPECT_THAT(texts(), ElementsAre(kFailed));
        EXPECT_EQ(messages.shown[0].style, unsigned{basic::OKOnly | basic::Exclamation});
        EXPECT_FALSE(fs::exists(in_project("model1.dat")));
        // A Save after the failed run writes the user's file, never the engine's input.
        EXPECT_EQ(pd->ProjectFile, in_project("lake.sdv"));
        EXPECT_EQ(pd->LayerFile, in_project("lake.lyr"));
    }
}

TEST_F(EngineDriverTest, AnEngineThatNeverEndsIsAskedAboutAtEveryIntervalAndEndedByNo) {
    sedtrace::set_engine_question_interval(0.15);
    program.install_script("exec sleep 1000");
    answers = {basic::MsgBoxAnswer::Yes, basic::MsgBoxAnswer::No};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(run());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_THAT(texts(), ElementsAre(kEngineTimeoutQuestion, kEngineTimeoutQuestion, kTerminated, kFailed));
    EXPECT_EQ(messages.shown[0].style, unsigned{basic::YesNo});
    EXPECT_EQ(messages.shown[0].title, kEngineTimeoutTitle);
    EXPECT_EQ(messages.shown[2].style, unsigned{basic::OKOnly | basic::Information});
    EXPECT_EQ(messages.shown[2].title, kEngineTimeoutTitle);
    EXPECT_GE(paints, 2);  // the window was painted while it waited
}

TEST_F(EngineDriverTest, AnEngineEndedAfterItsSuccessLineCountsAsASuccess) {
    sedtrace::set_engine_question_interval(0.1);
    program.install_script("\"$ENGINE\"\nexec sleep 1000");
    answers = {basic::MsgBoxAnswer::No};
    pd->NumContaminants = 1;
    EXPECT_TRUE(run());
    EXPECT_THAT(texts(), ElementsAre(kEngineTimeoutQuestion, kTerminated));
    EXPECT_TRUE(fs::exists(in_project("model1.dat")));
}

TEST_F(EngineDriverTest, WhenTheSecondOfThreeFailsOnlyTheFirstsResultsAreThere) {
    add_third_constituent();
    // Results of an earlier run of all three.
    for (int i = 1; i <= 3; ++i)
        for (const char* stem : {"model", "profile", "pwprofile"})
            test_support::write_bytes(in_project(stem + std::to_string(i) + ".dat"), "earlier run");
    program.install_script(
        "n=$(cat runs 2>/dev/null || echo 0); n=$((n+1)); echo $n > runs\n"
        "if [ $n -eq 2 ]; then echo 'Model failed: test' > status.out; exit 1; fi\n"
        "exec \"$ENGINE\"");
    EXPECT_FALSE(run());
    EXPECT_THAT(texts(), ElementsAre(kFailed));
    EXPECT_EQ(test_support::read_bytes(program.file("runs")), "2\n");  // the third never ran
    EXPECT_EQ(sedtrace::ReadModelOutput(*pd, 1), 101);
    for (int i = 2; i <= 3; ++i)
        for (const char* name : {"model", "profile", "pwprofile", "sedcon"})
            EXPECT_FALSE(fs::exists(in_project(name + std::to_string(i) + (name[0] == 's' ? ".out" : ".dat"))))
                << name << i;
}

TEST_F(EngineDriverTest, FailuresBeforeTheEngineEndsStopTheRunWithTheirMessage) {
    struct Case {
        const char* what;
        std::function<void(test_support::EngineFolder&)> arrange;
        std::string message;
    } cases[] = {
        {"no engine", [](auto& p) { fs::remove(p.file("sdvmodel")); }, "53: File not found"},
        // The engine would otherwise read the input of the constituent before.
        {"an input that cannot be written", [](auto& p) { fs::create_directories(p.file("input.sdx/x")); },
         "Error Writing Sdx File: Path/File access error"},
        {"an output that cannot be moved", [this](auto&) { fs::create_directories(in_project("profile1.dat/x")); },
         "75: Path/File access error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::EngineFolder fresh;
        fresh.install_real_engine();
        pd->ProgramDir = fresh.path();
        fs::remove_all(project_dir());
        fs::create_directory(project_dir());
        c.arrange(fresh);
        messages.shown.clear();
        EXPECT_FALSE(run());
        EXPECT_THAT(texts(), ElementsAre(c.message));
    }
}

class HostEngineDriverTest : public EngineDriverTest {
protected:
    HostEngineDriverTest() {
        test_support::make_host_run(*pd, dir.file("Runs"));
        fs::create_directory(dir.file("Runs"));
        EXPECT_TRUE(sedtrace::CreateErrorLog(*pd).ok());
        pd->ProjectFile = "";  // a host run has no project file: its results stay in the program folder
    }
    std::string run_log() const { return test_support::read_bytes(dir.file("Runs/Out.err")); }
};

TEST_F(HostEngineDriverTest, AHostRunWaitsWithoutAskingAndWritesTheBundle) {
    sedtrace::set_engine_question_interval(0.05);
    program.install_script("sleep 0.15\nexec \"$ENGINE\"");
    EXPECT_TRUE(sedtrace::RunPELIX(*pd));
    EXPECT_TRUE(messages.shown.empty()) << testing::PrintToString(texts());
    const std::string base = dir.file("Runs/Lake_MOD7");
    for (const char* ext : {".sdo", ".p01", ".p02", ".d01", ".d02", ".sdi"}) EXPECT_TRUE(fs::exists(base + ext)) << ext;
    EXPECT_EQ(test_support::read_bytes(dir.file("Runs/Lake.sdf")), "Sedtrace Data File\r\n");
    EXPECT_EQ(pd->OutputFile, base + ".sdo");
    EXPECT_EQ(pd->ProfileFileBase, base + ".pro");
    // The profiles were moved into the bundle; the results stay for the host's writers.
    EXPECT_FALSE(fs::exists(program.file("profile1.dat")));
    EXPECT_TRUE(fs::exists(program.file("model2.dat")));
    EXPECT_TRUE(fs::exists(program.file("sedcon2.out")));
    EXPECT_TRUE(sedtrace::is_current_format(base + ".sdi"));
    EXPECT_EQ(run_log(), "Sedtrace Error Log\r\n\r\n");
}

TEST_F(HostEngineDriverTest, AFailedHostRunIsLoggedAndEndsTheProgram) {
    program.install_script("exit 1");
    sedtrace::ScopedEndProgramHook hook([] { throw ProgramEnded{}; });
    EXPECT_THROW(sedtrace::RunPELIX(*pd), ProgramEnded);
    EXPECT_EQ(run_log(), "Sedtrace Error Log\r\n\r\n0: Model execution failed.\r\n");
}

TEST_F(HostEngineDriverTest, AResultTheBundleCannotReadIsLoggedWithoutAMessage) {
    program.install_script(
        "echo 'Model completed successfully' > status.out; echo 'soon 1 2 3 4' > model.dat\n"
        "touch profile.dat pwprofile.dat sedcon.out");
    EXPECT_TRUE(sedtrace::RunPELIX(*pd));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(run_log(), "Sedtrace Error Log\r\n\r\n13: Type mismatch\r\n");
}

TEST_F(HostEngineDriverTest, AMissingEngineIsLoggedAndTheRunReturns) {
    fs::remove(program.file("sdvmodel"));
    EXPECT_FALSE(sedtrace::RunPELIX(*pd));
    EXPECT_EQ(run_log(), "Sedtrace Error Log\r\n\r\n53: File not found\r\n");
    EXPECT_FALSE(fs::exists(dir.file("Runs/Lake_MOD7.sdo")));
}

TEST_F(EngineDriverTest, TheSolidsBalanceIsBroughtUpToDateBeforeTheInputIsWritten) {
    pd->NumContaminants = 1;
    pd->CalcVelocityName = "";  // as a project read from its file, or the host's records, leave it
    ASSERT_TRUE(run());
    // The lake's settling supports more than its burial: the rest is resuspended,
    // and line 19 of the engine's input, the resuspension velocity, carries it.
    EXPECT_EQ(pd->CalcVelocityName, "Vr");
    EXPECT_NEAR(pd->CalcSettlingVel, 250000 * 90 * 15 / (0.4 * 250000 * 2.65e6) - 0.001, 1e-15);
    std::vector<std::string> lines;
    std::istringstream in(test_support::read_bytes(program.file("input.sdx")));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 19u);
    EXPECT_EQ(lines[18], basic::file_number_text(pd->CalcSettlingVel) + "\r");
}

}  // namespace
