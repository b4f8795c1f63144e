// The unattended host run end to end: the sample of examples/host copied
// into a temporary folder, the program's start-up with "/run", the real
// engine in a program folder of its own, and what the host gets back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/startup.h"
#include "platform/ui/form_registry.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/engine_folder.h"
#include "tests/support/host_sample.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using shell_test::ProgramEnded;

const std::string kExamples = std::string(SEDTRACE_TEST_DATA_DIR) + "/../../examples/host/";
const char* const kLogHeader = "Sedtrace Error Log\r\n\r\n";

struct SampleFile {
    const char* name;
    std::function<std::string()> text;
};
const SampleFile kSample[] = {{"lake.gid", test_support::host::sample_gid},
                              {"lake.wff", test_support::host::sample_wff},
                              {"lake.ato", test_support::host::sample_ato}};

TEST(HostExample, TheSampleIsTheCataloguesHostRun) {
    const char* write = std::getenv("SEDTRACE_WRITE_EXAMPLES");
    for (const SampleFile& file : kSample) {
        if (write != nullptr && *write == '1') {
            test_support::write_bytes(kExamples + file.name, file.text());
            continue;
        }
        EXPECT_EQ(test_support::read_bytes(kExamples + file.name), file.text())
            << "examples/host/" << file.name
            << " differs from the sample: run this test with SEDTRACE_WRITE_EXAMPLES=1";
    }
}

class HostRunTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        for (const SampleFile& file : kSample) fs::copy_file(kExamples + file.name, dir.file(file.name));
        program.install_real_engine();
        program.use_as_program_folder();
    }
    std::string in() const { return dir.file("lake"); }
    std::string out() const { return dir.file("out"); }
    std::vector<std::string> run_args() const { return {"/run", in(), out(), "-", "-", "MOD7"}; }
    bool any_result_file() const {
        for (const char* extension : {".wcf", ".scf", ".wff"}) {
            if (fs::exists(out() + extension)) return true;
        }
        return false;
    }

    test_support::TempDir dir;
    test_support::EngineFolder program;
};

// The mean of the sample's deposition at the grid nodes inside the water
// body's square, each node where the file's ray puts it.
double mean_inside(const sedtrace::ProjectData& pd, int constituent, double t) {
    double sum = 0;
    int n = 0;
    for (int k = 0; k < 36; ++k) {
        const double a = 10.0 * k * 3.14159 / 180;
        for (int i = 1; i <= 10; ++i) {
            const double x = 100.0 * i * std::cos(a), y = 100.0 * i * std::sin(a);
            if (x < pd.RivX || x > pd.RivXFar || y < pd.RivYFar || y > pd.RivY) continue;
            sum += test_support::host::sample_deposition(constituent, 100.0 * i, 10.0 * k, t);
            ++n;
        }
    }
    EXPECT_GT(n, 0);
    return sum / n;
}

TEST_F(HostRunTest, TheSampleRunsWithoutAUserAndHandsBackTheThreeResultFiles) {
    EXPECT_THROW(sedtrace::Main(run_args()), ProgramEnded);
    EXPECT_FALSE(fs::exists(out() + ".err"));
    EXPECT_TRUE(ui::visible_forms().empty());
    EXPECT_TRUE(gui.messages().empty());

    // The upstream river's naphthalene, the two columns summed.
    EXPECT_EQ(pd.WaterFlux(1).Count(), 4);
    EXPECT_EQ(pd.WaterFlux(1).Time(1), 2);
    EXPECT_EQ(pd.WaterFlux(1).Flux(1), 20000);
    EXPECT_EQ(pd.WaterFlux(2).Count(), 0);
    // The lake in the air source's frame, and each constituent's deposition
    // over it at the file's three times.
    EXPECT_NEAR(pd.RivX, 200, 1e-9);
    EXPECT_NEAR(pd.RivY, 300, 1e-9);
    EXPECT_NEAR(pd.RivXFar, 700, 1e-9);
    EXPECT_NEAR(pd.RivYFar, -200, 1e-9);
    for (int c = 1; c <= 2; ++c) {
        ASSERT_EQ(pd.AirFlux(c).Count(), 3) << c;
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(pd.AirFlux(c).Time(j), 5.0 * j);
            const double expected = mean_inside(pd, c, 5.0 * j);
            EXPECT_NEAR(pd.AirFlux(c).Flux(j), expected, 1e-4 * expected) << c << " " << j;
        }
    }

    // SINK1 gets the results, the sensitivity module does not.
    const std::string wcf = test_support::read_bytes(out() + ".wcf");
    EXPECT_THAT(wcf,
                testing::HasSubstr("\r\n2\r\n\"SINK1\",\"Surface Water-Total\",2,10.2,\"m\",20.3,\"m\",3.5,\"m\"\r\n"));
    EXPECT_THAT(wcf, testing::Not(testing::HasSubstr("sen4")));
    EXPECT_THAT(test_support::read_bytes(out() + ".scf"),
                testing::HasSubstr("\"SINK1\",\"Sediment-Dissolved\",500,\"m\",500,\"m\",.1,\"m\",2,\"10.2\""));
    EXPECT_THAT(test_support::read_bytes(out() + ".wff"),
                testing::HasSubstr("\"NAPHTHALENE\",\"91-20-3\",\"yr\",\"g/y\",101,2,0\r\n"));
    EXPECT_TRUE(fs::exists(in() + "_MOD7.sdo"));
}

TEST_F(HostRunTest, AFailedRunLeavesItsLineInTheRunLogAndNoResultFiles) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::vector<std::string> args;
        std::string log;  // after the header
    };
    const std::vector<Case> cases = {
        {"no global input data", [&] { fs::remove(in() + ".gid"); }, run_args(), "53: File not found\r\n"},
        {"no module identity", [] {}, {"/run", in(), out()}, "9: Subscript out of range\r\n"},
        {"a module location that is not a number",
         [&] {
             std::string gid = test_support::host::sample_gid();
             const std::string x = R"("airx",1,1,0,0,0,0,0,"n/a","n/a",10)";
             gid.replace(gid.find(x), x.size(), R"("airx",1,1,0,0,0,0,0,"n/a","n/a","east")");
             test_support::write_bytes(in() + ".gid", gid);
         },
         run_args(), "13: Type mismatch\r\n"},
        {"no water-flux file", [&] { fs::remove(in() + ".wff"); }, run_args(), "53: File not found\r\n"},
        {"an engine failure", [&] { program.install_script("echo 'Model failed: test' > status.out; exit 1"); },
         run_args(), "0: Model execution failed.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const SampleFile& file : kSample) test_support::write_bytes(dir.file(file.name), file.text());
        for (const char* extension : {".wcf", ".scf", ".wff"}) test_support::write_bytes(out() + extension, "earlier");
        c.prepare();
        testing::internal::CaptureStderr();
        EXPECT_THROW(sedtrace::Main(c.args), ProgramEnded);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(test_support::read_bytes(out() + ".err"), kLogHeader + c.log);
        EXPECT_FALSE(any_result_file());  // not even an earlier run's
        fs::remove(out() + ".err");
        pd.HostRun = false;
        program.install_real_engine();
    }
    EXPECT_TRUE(gui.messages().empty());
}

TEST_F(HostRunTest, WithoutAnOutputBaseNothingIsWrittenIntoTheWorkingFolder) {
    // An empty token after the switch's first argument is passed over, the second one stands.
    testing::internal::CaptureStderr();
    EXPECT_THROW(sedtrace::Main({"/run", in(), "", ""}), ProgramEnded);
    EXPECT_EQ(pd.CmdArgs(1), "");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("sedtrace: 9: Subscript out of range"));
    for (const char* name : {".err", ".wcf", ".scf", ".wff"}) EXPECT_FALSE(fs::exists(name)) << name;
}

}  // namespace
