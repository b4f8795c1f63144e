// The host's result files written from the outputs of a real host run of
// the lake's two constituents, and read back where a reader exists.
#include "app/host/result_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/engine_exchange/project_folder.h"
#include "app/core/engine_driver.h"
#include "app/core/partition.h"
#include "app/core/run_log.h"
#include "app/host/result_text.h"
#include "app/host/wff_file.h"
#include "platform/basic/format_pattern.h"
#include "platform/basic/input_file.h"
#include "platform/basic/number_parse.h"
#include "tests/app/host/host_mode_fixture.h"
#include "tests/support/engine_folder.h"
#include "tests/support/host_files.h"
#include "tests/support/sample_projects.h"

namespace {

namespace fs = std::filesystem;
using sedtrace::ProjectData;

// 2027-01-05 09:03:07 UTC.
constexpr std::time_t kWritten = 1799139787;

// The lake in a host run with two receiving modules, a module location and
// the host's CAS identifiers; the constituents' derived values as the
// constituent page leaves them.
void fill_run(ProjectData& pd, const std::string& program, const std::string& runs) {
    test_support::fill_host_project(pd, runs);
    pd.ProgramDir = program;
    pd.ChemCASID(1) = "91-20-3";
    pd.ChemCASID(2) = "85-01-8";
    for (int c = 1; c <= 2; ++c) EXPECT_TRUE(sedtrace::derive_constituent_values(pd, c).ok());
    pd.SinkModuleIDs.redim(1);
    pd.SinkModuleIDs(0) = "SINK1";
    pd.SinkModuleIDs(1) = "SINK2";
    pd.SinkModuleCount = 2;
    pd.ModLocX = "12.5";
    pd.ModLocY = "-3";
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF";
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A data line's numbers.
std::vector<double> numbers(const std::string& line) {
    std::vector<double> values;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(", ", start);
        values.push_back(basic::parse_number(line.substr(start, comma - start)).value());
        if (comma == std::string::npos) return values;
        start = comma + 2;
    }
}

const std::string kRule = "\"" + std::string(67, '=') + "\"";
const std::string kBlank = "\"" + std::string(32, ' ') + "\"";

class ResultFilesTest : public host_test::HostModeTest {
protected:
    static void SetUpTestSuite() {
        setenv("TZ", "UTC", 1);
        tzset();
        s_program = new test_support::EngineFolder;
        s_program->install_real_engine();
        auto pd = test_support::new_project();
        fill_run(*pd, s_program->path(), s_program->path());
        ASSERT_TRUE(sedtrace::CreateErrorLog(*pd).ok());
        // The host's run; its results stay in the program folder (a host run has no project file).
        ASSERT_TRUE(sedtrace::RunPELIX(*pd));
        ASSERT_EQ(test_support::read_bytes(pd->CmdArgs(1) + ".err"), "Sedtrace Error Log\r\n\r\n");
    }
    static void TearDownTestSuite() {
        delete s_program;
        s_program = nullptr;
    }

    void SetUp() override {
        HostModeTest::SetUp();
        fill_run(*pd, s_program->path(), dir.path().string());
        ASSERT_TRUE(sedtrace::CreateErrorLog(*pd).ok());
        m_clock = sedtrace::set_result_clock([] { return kWritten; });
    }
    void TearDown() override { sedtrace::set_result_clock(m_clock); }

    std::string written(const char* extension) const { return test_support::read_bytes(pd->CmdArgs(1) + extension); }
    std::string run_log() const { return test_support::read_bytes(pd->CmdArgs(1) + ".err"); }
    // Fdw, Fpw and Fdpm as the constituent page derives them.
    double fdw(int c) const { return 1 / (1 + pd->SuspSolidsConcInH2O * pd->KdwPartitionCoeff(c)); }
    double fdpm(int c) const {
        return 1 / ((1 - pd->MixedSedPorosity) * pd->MixedSedParticleDen * 1e6 * pd->KdmPartitionCoeff(c) +
                    pd->MixedSedPorosity);
    }

    // The banner of a file, line 3 its own.
    std::vector<std::string> banner(const std::string& line3) const {
        return {"20",
                kRule,
                "\" SEDTRACE Version 4.3.4 (14 June, 2010)\"",
                line3,
                kBlank,
                "\" Simulates the temporal response\"",
                "\" of the surface water to contaminated\"",
                "\" sediment.                      \"",
                kBlank};
    }
    void expect_banner(const std::vector<std::string>& lines, const std::string& line3) const {
        ASSERT_GE(lines.size(), 21u);
        const std::vector<std::string> head = banner(line3);
        for (std::size_t k = 0; k < head.size(); ++k) EXPECT_EQ(lines[k], head[k]) << k;
        for (const std::size_t k : {9, 10, 11, 12, 14, 15, 16}) {
            EXPECT_EQ(lines[k].size(), 34u) << k;
            EXPECT_EQ(lines[k].substr(0, 2), "\" ") << k;
        }
        EXPECT_EQ(lines[13], kBlank);
        EXPECT_EQ(lines[17], kRule);
        EXPECT_EQ(lines[18], "\" Run Name: \",\"" + pd->CmdArgs(0) + ".GID\"");
        EXPECT_EQ(lines[19], "\" Run Performed: \",\"Tue Jan 5 09:03:07 2027\"");
        EXPECT_EQ(lines[20], kRule);
    }

    static test_support::EngineFolder* s_program;
    sedtrace::ResultClock m_clock;
};
test_support::EngineFolder* ResultFilesTest::s_program = nullptr;

TEST_F(ResultFilesTest, TheSurfaceWaterFileCarriesTheTotalAndDissolvedConcentrationForEachModule) {
    // The depth derived where the variable is 0: 1e6 m^3/yr x .875 yr / 250,000 m^2.
    pd->WaterDepth = 0;
    pd->FlowThrough = 1e6;
    pd->Tau = 0.875;
    EXPECT_EQ(logged_end([&] { sedtrace::WriteWcfFile(*pd); }), "returned");
    const std::vector<std::string> lines = lines_of(written(".wcf"));
    expect_banner(lines, "\"(Updated for WCF Spec change 11-29-2002)\"");
    ASSERT_EQ(lines.size(), 22u + 4 * (1 + 2 * (1 + 101)));
    EXPECT_EQ(lines[21], "4");

    std::size_t k = 22;
    for (const char* sink : {"SINK1", "SINK2"}) {
        for (const bool total : {true, false}) {
            const std::string where = total ? R"("Surface Water-Total",2,12.5,"m",-3,"m",3.5,"m")"
                                            : R"("Surface Water",2,"12.5","m","-3","m",3.5,"m")";
            EXPECT_EQ(lines[k++], "\"" + std::string(sink) + "\"," + where);
            for (int c = 1; c <= 2; ++c) {
                EXPECT_EQ(lines[k++], "\"" + pd->ChemName(c) + "\",\"" + pd->ChemCASID(c) + "\",\"yr\",\"g/ml\",101,0");
                for (int t = 1; t <= 101; ++t, ++k) {
                    const std::vector<double> row = numbers(lines[k]);
                    ASSERT_EQ(row.size(), 2u) << lines[k];
                    EXPECT_NEAR(row[0], pd->ResultTime(c, t), 5e-4 * std::fabs(pd->ResultTime(c, t)));
                    const double expected = pd->ResultConcWater(c, t) / 1e12 * (total ? 1 : fdw(c));
                    EXPECT_NEAR(row[1], expected, 5e-4 * std::fabs(expected)) << lines[k];
                }
            }
        }
    }
    EXPECT_GT(pd->ResultConcWater(2, 101), 0);
    EXPECT_EQ(lines[24], "0.000E+000, 0.000E+000");  // the water starts clean
    EXPECT_EQ(pd->CurContaminant, 2);
    EXPECT_EQ(run_log(), "Sedtrace Error Log\r\n\r\n");
}

TEST_F(ResultFilesTest, TheSedimentFileCarriesTheEnginesSedimentAndThePoreWaterConcentration) {
    pd->SinkModuleCount = 1;
    EXPECT_EQ(logged_end([&] { sedtrace::WriteScfFile(*pd); }), "returned");
    const std::vector<std::string> lines = lines_of(written(".scf"));
    expect_banner(lines, "\"(Updated for SCF Spec change 11-29-2002)\"");
    EXPECT_EQ(lines[21], "2");
    // Side 500 m, the mixed layer 10 cm thick.
    EXPECT_EQ(lines[22], R"("SINK1","Sediment",500,"m",500,"m",.1,"m",2,12.5,"m",-3,"m",3.5,"m")");
    std::size_t k = 23;
    for (int c = 1; c <= 2; ++c) {
        EXPECT_EQ(lines[k++], "\"" + pd->ChemName(c) + "\",\"" + pd->ChemCASID(c) + "\",\"yr\",\"mg/kg\",101,0");
        // The engine's rows as it wrote them, to the pattern's seven digits.
        basic::InputFile sedcon(s_program->file("sedcon" + std::to_string(c) + ".out"));
        for (int t = 1; t <= 101; ++t, ++k) {
            const double time = sedcon.input_number(), conc = sedcon.input_number();
            EXPECT_EQ(lines[k], basic::format_pattern(time, "#.#####0E+000") + ", " +
                                    basic::format_pattern(conc, "#.#####0E+000"));
        }
        EXPECT_TRUE(sedcon.rest_is_blank());
    }
    EXPECT_EQ(lines[k++], R"("SINK1","Sediment-Dissolved",500,"m",500,"m",.1,"m",2,"12.5","m","-3","m",3.5,"m")");
    for (int c = 1; c <= 2; ++c) {
        EXPECT_EQ(lines[k++], "\"" + pd->ChemName(c) + "\",\"" + pd->ChemCASID(c) + "\",\"yr\",\"mg/L\",101,0");
        for (int t = 1; t <= 101; ++t, ++k) {
            const double expected = pd->ResultConcMixed(c, t) * fdpm(c) / 1e6;
            EXPECT_NEAR(numbers(lines[k])[1], expected, 5e-7 * expected) << lines[k];
        }
    }
    EXPECT_EQ(k, lines.size());
    EXPECT_EQ(pd->SedconTime(101), 10);  // the last constituent's rows stay
    EXPECT_EQ(run_log(), "Sedtrace Error Log\r\n\r\n");
}

TEST_F(ResultFilesTest, TheWaterFluxFileReadsBackAsTheFluxTheOutflowCarries) {
    // The flow derived where the variable is 0 (875,000 m^3 / .4375 yr), in
    // the flux and the flow points alike.
    pd->FlowThrough = 0;
    pd->Tau = 0.4375;
    pd->HKEndTime = 30;
    EXPECT_EQ(logged_end([&] { sedtrace::WriteWffFile(*pd); }), "returned");
    const std::string text = written(".wff");
    const std::vector<std::string> lines = lines_of(text);
    expect_banner(lines, "\" \"");
    EXPECT_EQ(lines[21], "1");
    EXPECT_EQ(lines[22], R"("All","Surface Water",500,"m",3.5,"m",0,"m",0,"m/yr",2)");
    EXPECT_EQ(lines[23], R"("yr","m^3/yr",2)");
    EXPECT_EQ(lines[24], "0,2000000");
    EXPECT_EQ(lines[25], "30,2000000");
    EXPECT_EQ(lines[26], "\"" + pd->ChemName(1) + "\",\"91-20-3\",\"yr\",\"g/y\",101,2,0");
    for (int t = 1; t <= 101; ++t) {
        const std::vector<double> row = numbers(lines[26 + t]);
        ASSERT_EQ(row.size(), 3u);
        const double carried = pd->ResultConcWater(1, t) * 2e6 / 1e6;
        EXPECT_NEAR(row[1], carried * (1 - fdw(1)), 5e-4 * carried);
        EXPECT_NEAR(row[2], carried * fdw(1), 5e-4 * carried);
    }

    // A module downstream reads it as this module's block.
    auto downstream = test_support::new_project();
    downstream->NumContaminants = 1;
    downstream->ChemCASID(1) = "85-01-8";
    ASSERT_TRUE(
        sedtrace::read_wff_text(*downstream, test_support::host::module_block("MOD7", text), "MOD7", "RIV2").ok());
    ASSERT_EQ(downstream->WaterFlux(1).Count(), 101);
    for (int t = 1; t <= 101; ++t) {
        const double carried = pd->ResultConcWater(2, t) * 2e6 / 1e6;
        EXPECT_NEAR(downstream->WaterFlux(1).Time(t - 1), pd->ResultTime(2, t), 1e-3);
        EXPECT_NEAR(downstream->WaterFlux(1).Flux(t - 1), carried, 1e-3 * carried);
    }
}

TEST_F(ResultFilesTest, WithoutReceivingModulesOrConstituentsTheFilesHoldOnlyTheirFrame) {
    pd->SinkModuleCount = 0;
    EXPECT_EQ(logged_end([&] { sedtrace::WriteWcfFile(*pd); }), "returned");
    EXPECT_EQ(lines_of(written(".wcf")).size(), 22u);
    pd->SinkModuleCount = 2;
    pd->NumContaminants = 0;
    EXPECT_EQ(logged_end([&] { sedtrace::WriteScfFile(*pd); }), "returned");
    const std::vector<std::string> scf = lines_of(written(".scf"));
    ASSERT_EQ(scf.size(), 26u);
    EXPECT_THAT(scf[23], testing::StartsWith(R"("SINK1","Sediment-Dissolved",500,"m",500,"m",.1,"m",0,)"));
    EXPECT_EQ(logged_end([&] { sedtrace::WriteWffFile(*pd); }), "returned");
    const std::vector<std::string> wff = lines_of(written(".wff"));
    ASSERT_EQ(wff.size(), 26u);
    EXPECT_EQ(wff[22], R"("All","Surface Water",500,"m",3.5,"m",0,"m",0,"m/yr",0)");
    EXPECT_EQ(run_log(), "Sedtrace Error Log\r\n\r\n");
}

TEST_F(ResultFilesTest, ResultsThatCannotBeReadAreLoggedAndTheFileWrittenOn) {
    // A third constituent the engine never ran, without a molecular weight
    // to derive its volatilization from.
    pd->NumContaminants = 3;
    pd->ChemName(3) = "PYRENE";
    pd->ChemCASID(3) = "129-00-0";
    pd->Kow(3) = 1000;
    EXPECT_EQ(logged_end([&] { sedtrace::WriteWcfFile(*pd); }), "returned");
    const std::vector<std::string> lines = lines_of(written(".wcf"));
    EXPECT_THAT(lines, testing::Contains("\"PYRENE\",\"129-00-0\",\"yr\",\"g/ml\",0,0"));
    EXPECT_EQ(run_log(), "Sedtrace Error Log\r\n\r\n11: Division by zero\r\n53: File not found\r\n");
}

TEST_F(ResultFilesTest, AFailureLeavesNoFileOfThatNameAndEndsTheProgram) {
    test_support::write_bytes(pd->CmdArgs(1) + ".wcf", "an earlier run's file");
    pd->ModLocX = "";  // not a number for the total block
    EXPECT_EQ(logged_end([&] { sedtrace::WriteWcfFile(*pd); }), "13: Type mismatch\r\n");
    EXPECT_FALSE(fs::exists(pd->CmdArgs(1) + ".wcf"));
}

TEST_F(ResultFilesTest, TheSedimentReaderTakesUpToFifteenThousandRecords) {
    test_support::TempDir program;  // the project's folder when it has none of its own
    pd->ProgramDir = program.path().string();
    const auto write_records = [&](int n) {
        std::string text;
        for (int k = 1; k <= n; ++k) text += " " + std::to_string(k) + " , " + std::to_string(2 * k) + "\r\n";
        test_support::write_bytes(pd->ProgramDir + "/sedcon7.out", text + "\r\n");
    };
    write_records(15000);
    int16_t n = 0;
    EXPECT_EQ(logged_end([&] { n = sedtrace::ReadSedconOut(*pd, 7); }), "returned");
    EXPECT_EQ(n, 15000);
    EXPECT_EQ(pd->SedconConc(15000), 30000);
    write_records(15001);
    EXPECT_EQ(logged_end([&] { sedtrace::ReadSedconOut(*pd, 7); }), "9: Subscript out of range\r\n");
}

TEST(RunDateTest, DatesReadAsTheHostExpects) {
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(sedtrace::run_date_text(kWritten), "Tue Jan 5 09:03:07 2027");
    EXPECT_EQ(sedtrace::run_date_text(0), "Thu Jan 1 00:00:00 1970");
    EXPECT_EQ(sedtrace::run_date_text(1798291065), "Sat Dec 26 13:17:45 2026");
}

}  // namespace
