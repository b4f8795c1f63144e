#include "app/shell/startup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QListWidget>
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/core/partition.h"
#include "app/core/project_file.h"
#include "platform/basic/number_text.h"
#include "platform/ui/form_registry.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/engine_folder.h"
#include "tests/support/host_files.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

using shell_test::ProgramEnded;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const char* const kLogHeader = "Sedtrace Error Log\r\n\r\n";

class StartupTest : public shell_test::ShellTest {
protected:
    StartupTest() { pd.DisclaimerShown = 1; }

    std::string in() const { return dir.file("Runs/Lake"); }
    std::string out() const { return dir.file("Runs/Out"); }
    std::string run_log() const { return out() + ".err"; }
    // Line n of the engine input the run wrote last, without its line end.
    static std::string engine_input_line(const test_support::EngineFolder& program, int n) {
        std::istringstream lines(test_support::read_bytes(program.file("input.sdx")));
        std::string line;
        for (int k = 1; k <= n && std::getline(lines, line); ++k) {}
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }

    test_support::TempDir dir;

    void SetUp() override { std::filesystem::create_directory(dir.file("Runs")); }
};

TEST_F(StartupTest, NoArgumentShowsTheStartScreenWithTheDialogFormLoaded) {
    sedtrace::Main({});
    EXPECT_THAT(ui::visible_forms(), ElementsAre("frmMain"));
    EXPECT_TRUE(gui.is_loaded("CommDlg"));
    EXPECT_TRUE(pd.ProjectChanged);  // a new project
}

TEST_F(StartupTest, AProjectFileWithBlanksInItsPathLeadsToTheConstituentList) {
    std::filesystem::create_directory(dir.file("my data"));
    const std::string file = dir.file("my data/Lake.SDV");
    ASSERT_TRUE(test_support::write_lake(file).ok());
    sedtrace::Main({file});
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzCont"));
    EXPECT_EQ(gui.control<QListWidget>("KtWzCont", "List1").count(), 2);
    EXPECT_EQ(pd.ProjectFile, file);
    EXPECT_EQ(pd.LayerFile, dir.file("my data/Lake.lyr"));
    EXPECT_EQ(pd.AviFileName, dir.file("my data/Lake.avi"));
    EXPECT_EQ(pd.WaterDepth, 3.5);
    EXPECT_FALSE(pd.ProjectChanged);
    EXPECT_EQ(pd.OperationMode, 1);
    EXPECT_FALSE(pd.FrameworkMode);
}

TEST_F(StartupTest, AnUnreadableProjectFileLeadsToTheStartScreen) {
    gui.expect_message("Error Reading Sdx File: File not found");
    sedtrace::Main({dir.file("missing.sdv")});
    EXPECT_THAT(ui::visible_forms(), ElementsAre("frmMain"));
}

TEST_F(StartupTest, AProjectFileRoadToAPageNotBuiltEnds) {
    ASSERT_TRUE(test_support::write_lake(dir.file("lake.sdv")).ok());
    ui::unregister_form("KtWzCont");
    testing::internal::CaptureStderr();
    EXPECT_THROW(sedtrace::Main({dir.file("lake.sdv")}), ProgramEnded);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("KtWzCont"));
}

TEST_F(StartupTest, SourceRoadReadsTheHostDataAndShowsTheFirstPropertyPage) {
    test_support::host::write_lake_gid(in(), true);
    gui.add_stub_form("KtWzEd1");
    sedtrace::Main({"/src", in(), "", out(), "x", "y", "MOD7"});
    EXPECT_EQ(pd.NumContaminants, 2);  // the lake's own records
    EXPECT_EQ(pd.RivX, 10);            // and its location
    EXPECT_FALSE(pd.SteadyInflow);     // "/src" asks for steady inflow, the host's data says otherwise
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzEd1"));
    EXPECT_TRUE(pd.FrameworkMode);
    EXPECT_TRUE(pd.HostSource);
    EXPECT_TRUE(pd.HostStartFlag);
    EXPECT_EQ(pd.CmdArgs(1), out());
    EXPECT_EQ(test_support::read_bytes(run_log()), kLogHeader);
}

TEST_F(StartupTest, IncompleteHostDataEndsTheEditingRoadsWithALineInTheRunLog) {
    // Without a switch the arguments stand as they are and take the "/src" road.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"/src", in(), out(), "c", "d", "MOD7"},
                                                 std::vector<std::string>{"/vwr", in(), out(), "c", "d", "MOD7"},
                                                 std::vector<std::string>{in(), out(), "c", "d", "MOD7"}}) {
        SCOPED_TRACE(args[0]);
        test_support::host::write_lake_gid(in(), false);
        EXPECT_THROW(sedtrace::Main(args), ProgramEnded);
        EXPECT_TRUE(ui::visible_forms().empty());
        EXPECT_EQ(test_support::read_bytes(run_log()),
                  std::string(kLogHeader) + "0: Global input data incomplete.\r\n");
        std::filesystem::remove(run_log());
        pd.HostRun = pd.HostSource = pd.HostViewer = false;
    }
}

TEST_F(StartupTest, UnattendedRunReadsTheLoadingRunsAndWritesTheResultsAndLeavesNoRunLog) {
    using test_support::host::crlf;
    using test_support::host::module_block;
    using test_support::host::q;
    using test_support::host::rec;
    test_support::host::write_lake_gid(in(), true,
                                       rec("modsrcid", q("W1")) + rec("modsrctype", q("wff")) +
                                           rec("modsrcid", q("A1")) + rec("modsrctype", q("ato")) +
                                           rec("modsinkid", q("SINK1")) + rec("modlocx", "1.5") + rec("modlocy", "2"));
    // W1's naphthalene (the host's CAS-1); A1, whose location the host does
    // not give, deposits both constituents on a point of the lake, which
    // lies at (10, 20) km: 10,000 to 10,500 m east, 19,500 to 20,000 m north.
    test_support::write_bytes(
        in() + ".wff", module_block("W1", crlf({"0", "1", R"("All","Surface Water",1,"m",1,"m",0,"m",0,"m/yr",1)",
                                                R"("yr","m^3/yr",0)", R"("N","CAS-1","yr","g/y",1,1,0)", "0, 1000"})));
    std::string ato = crlf({"0", "1", "0", R"("D","polar","points",2)"});
    for (const char* cas : {"CAS-1", "CAS-2"}) {
        ato += crlf({std::string("\"C\",\"") + cas + "\",1,0", R"(0,"yr",1)", R"("deposition rate","","","")",
                     R"(1,"m",0,"m")", "10100,0", "19900,0", "2", "1E-09,5"});
    }
    test_support::write_bytes(in() + ".ato", module_block("A1", ato));
    test_support::write_bytes(out() + ".wcf", "an earlier run's file");
    test_support::EngineFolder program;
    program.install_real_engine();
    program.use_as_program_folder();

    EXPECT_THROW(sedtrace::Main({"/runsrc", in(), out(), "c", "d", "MOD7"}), ProgramEnded);
    EXPECT_FALSE(pd.SteadyInflow);
    EXPECT_EQ(pd.WaterFlux(1).Count(), 1);
    EXPECT_EQ(pd.WaterFlux(1).Flux(0), 1000);
    EXPECT_EQ(pd.WaterFlux(2).Count(), 0);
    for (int c = 1; c <= 2; ++c) EXPECT_EQ(pd.AirFlux(c).Flux(0), 1e-9) << c;
    EXPECT_EQ(pd.WaterFluxFile, in() + ".wfx");
    EXPECT_EQ(pd.AirFluxFile, in() + ".afx");
    // The run brings the system's derived velocity up to date itself (the lake
    // derives its resuspension velocity) and the engine input carries it; no page
    // is loaded to compute it.
    EXPECT_EQ(pd.CalcVelocityName, "Vr");
    EXPECT_NEAR(pd.CalcSettlingVel, 250000 * 90 * 15 / (0.4 * 250000 * 2.65e6) - 0.001, 1e-15);
    EXPECT_EQ(engine_input_line(program, 19), basic::file_number_text(pd.CalcSettlingVel));
    EXPECT_THAT(ui::loaded_forms(), ElementsAre("CommDlg"));
    EXPECT_FALSE(pd.HostStartFlag);
    EXPECT_TRUE(ui::visible_forms().empty());
    EXPECT_FALSE(std::filesystem::exists(run_log()));
    EXPECT_TRUE(std::filesystem::exists(in() + "_MOD7.sdo"));
    // This run's results for SINK1: two blocks of both constituents' 101 rows.
    EXPECT_THAT(test_support::read_bytes(out() + ".wcf"),
                HasSubstr("\r\n2\r\n\"SINK1\",\"Surface Water-Total\",2,1.5,\"m\",2,"));
    EXPECT_THAT(test_support::read_bytes(out() + ".scf"),
                HasSubstr("\"NAPHTHALENE\",\"CAS-1\",\"yr\",\"mg/kg\",101,0"));
    EXPECT_THAT(test_support::read_bytes(out() + ".wff"),
                HasSubstr("\"PHENANTHRENE\",\"CAS-2\",\"yr\",\"g/y\",101,2,0"));
}

TEST_F(StartupTest, AnUnattendedRunShowsNothingOfTheSolidsBalanceAndLogsOnlyItsCalculationError) {
    struct Case {
        const char* name;
        std::function<void(sedtrace::ProjectData&)> adjust;
        std::string log;  // after the header; empty: no run log
        int line;         // of the engine input, the entered velocity it carries
        const char* entered;
    };
    const Case cases[] = {
        {"settling to derive without suspended solids",
         [](sedtrace::ProjectData& p) {
             p.SettlingVelocity = 0;
             p.SuspSolidsConcInH2O = 0;
         },
         "11: Division by zero while calculating variable: Vs\r\n", 14, " 0"},
        {"only the resuspension given: Invalid data, a notice",
         [](sedtrace::ProjectData& p) {
             p.SettlingVelocity = p.BurialVelocity = 0;
             p.ResusVelocity = 1;
         },
         "", 19, " 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::host::write_lake_gid(in(), true, "", c.adjust);
        test_support::EngineFolder program;
        program.install_real_engine();
        program.use_as_program_folder();
        testing::internal::CaptureStderr();
        EXPECT_THROW(sedtrace::Main({"/run", in(), out(), "c", "d", "MOD7"}), ProgramEnded);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(pd.CalcVelocityName, "");  // the engine takes the entered velocities
        EXPECT_EQ(engine_input_line(program, c.line), c.entered);
        if (c.log.empty())
            EXPECT_FALSE(std::filesystem::exists(run_log()));
        else
            EXPECT_EQ(test_support::read_bytes(run_log()), kLogHeader + c.log);
        std::filesystem::remove(run_log());
        pd.HostRun = false;
    }
    EXPECT_TRUE(gui.messages().empty());
}

TEST_F(StartupTest, AnUnattendedRunGoesOnWithIncompleteHostDataAndLogsOnlyRealFailures) {
    test_support::host::write_lake_gid(in(), false);
    test_support::EngineFolder program;
    program.install_real_engine();
    program.use_as_program_folder();
    EXPECT_THROW(sedtrace::Main({"/run", in(), out(), "c", "d", "MOD7"}), ProgramEnded);
    EXPECT_TRUE(pd.HostStartFlag);  // the run parameters then come from hk.dat
    EXPECT_FALSE(std::filesystem::exists(run_log()));
    EXPECT_TRUE(std::filesystem::exists(in() + "_MOD7.sdo"));  // it ran
}

TEST_F(StartupTest, AFailedUnattendedRunLeavesItsFailureInTheRunLog) {
    test_support::host::write_lake_gid(in(), true);
    test_support::EngineFolder program;
    program.install_script("echo 'Model failed: test' > status.out; exit 1");
    program.use_as_program_folder();
    for (const char* extension : {".wcf", ".scf", ".wff"}) test_support::write_bytes(out() + extension, "earlier");
    EXPECT_THROW(sedtrace::Main({"/run", in(), out(), "c", "d", "MOD7"}), ProgramEnded);
    EXPECT_EQ(test_support::read_bytes(run_log()), std::string(kLogHeader) + "0: Model execution failed.\r\n");
    // No result files: an earlier run's must not pass for this one's.
    for (const char* extension : {".wcf", ".scf", ".wff"})
        EXPECT_FALSE(std::filesystem::exists(out() + extension)) << extension;
}

TEST_F(StartupTest, ViewerRoadReadsTheBundlesInputCopyRecomputesAndShowsTheRunPage) {
    ASSERT_TRUE(test_support::write_lake(in() + "_MOD7.sdi").ok());  // two constituents
    test_support::host::write_lake_gid(in(), true);
    gui.add_stub_form("KtWzRun");

    sedtrace::Main({"/vwr", in(), out(), "c", "d", "MOD7"});
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzRun"));
    EXPECT_EQ(pd.OutputFile, in() + "_MOD7.sdo");
    EXPECT_EQ(pd.ProjectFile, in() + "_MOD7.sdi");
    EXPECT_EQ(pd.ProfileFileBase, in() + "_MOD7.pro");
    EXPECT_EQ(pd.PwProfileFileBase, in() + "_MOD7.pro");
    EXPECT_EQ(pd.AviFileName, in() + "_MOD7.avi");
    EXPECT_EQ(pd.ReturnForm, "frmMain");
    EXPECT_EQ(pd.OperationMode, 3);
    EXPECT_EQ(pd.NumContaminants, 2);
    EXPECT_TRUE(pd.HostViewer);
    // Every constituent's derived values, as the core derives them from the input copy.
    const std::unique_ptr<sedtrace::ProjectData> lake = test_support::new_project();
    test_support::fill_lake(*lake);
    for (int c = 1; c <= 2; ++c) {
        SCOPED_TRACE(c);
        ASSERT_TRUE(sedtrace::derive_constituent_values(*lake, c).ok());
        EXPECT_GT(pd.VolatilizationRate(c), 0);
        EXPECT_EQ(pd.VolatilizationRate(c), lake->VolatilizationRate(c));
        EXPECT_EQ(pd.Fdps(c), lake->Fdps(c));
    }
}

TEST_F(StartupTest, TheViewerRoadShowsTheRunPageWithTheBundleOfAnUnattendedRun) {
    test_support::host::write_lake_gid(in(), true);
    test_support::EngineFolder program;
    program.install_real_engine();
    program.use_as_program_folder();
    EXPECT_THROW(sedtrace::Main({"/run", in(), out(), "c", "d", "MOD7"}), ProgramEnded);
    ASSERT_TRUE(std::filesystem::exists(in() + "_MOD7.sdo"));

    pd.HostRun = false;
    sedtrace::Main({"/vwr", in(), out(), "c", "d", "MOD7"});
    gui.settle();
    ASSERT_THAT(ui::visible_forms(), ElementsAre("KtWzRun"));
    EXPECT_EQ(pd.ResultCount(2), 101);  // the bundle's results, split beside it
    EXPECT_TRUE(std::filesystem::exists(dir.file("Runs/model2.dat")));
    EXPECT_TRUE(gui.control<QWidget>("KtWzRun", "plot").isEnabled());
    EXPECT_FALSE(gui.control<QWidget>("KtWzRun", "Run").isEnabled());
    gui.click("KtWzRun", "plot");
    gui.settle();
    EXPECT_THAT(ui::visible_forms(), testing::UnorderedElementsAre("KtWzRun", "KtWzPlot"));
    EXPECT_TRUE(gui.messages().empty());
}

}  // namespace
