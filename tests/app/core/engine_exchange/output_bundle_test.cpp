// The output bundle: the .sdo result file, its splitting for viewing, the
// names of its members, the profile and input copies and the host marker.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/core/engine_exchange/bundle_files.h"
#include "app/core/engine_exchange/model_output.h"
#include "app/core/old_project_file.h"
#include "app/core/engine_exchange/output_bundle.h"
#include "app/core/project_file.h"
#include "tests/support/message_recorder.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

using sedtrace::ProjectData;
using test_support::read_bytes;
using test_support::write_bytes;

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

class OutputBundle : public testing::Test {
protected:
    void SetUp() override {
        pd->ProgramDir = dir.path().string();
        pd->ProjectFile = dir.file("view.sdi");
        pd->OutputFile = dir.file("run.sdo");
        pd->NumContaminants = 2;
        pd->ChemName(1) = "A";
        pd->ChemName(2) = "B";
    }
    void add_row(int i, double t, double w, double m, double f, double v) {
        const int n = ++pd->ResultCount(i);
        pd->ResultTime(i, n) = t;
        pd->ResultConcWater(i, n) = w;
        pd->ResultConcMixed(i, n) = m;
        pd->ResultFlux(i, n) = f;
        pd->ResultVolat(i, n) = v;
    }

    test_support::MessageRecorder messages;
    test_support::TempDir dir;
    std::unique_ptr<ProjectData> pd = test_support::new_project();
};

TEST_F(OutputBundle, ResultsStandInPrintZonesUnderTheirQuotedNames) {
    add_row(1, 0.5, 1234567.89012345, 2.5e-7, -12.5, 0);
    add_row(2, 10, 1, 2, 3, 4);
    ASSERT_TRUE(sedtrace::WriteOutputFile(*pd).ok());
    // A 16-character number runs past its zone; the negative flux still
    // stands a blank apart, at the next boundary.
    EXPECT_EQ(read_bytes(dir.file("run.sdo")),
              "\"A\"\r\n"
              " .5 " +
                  blanks(10) + " 1234567.89012345 " + blanks(10) + " 2.5E-07 " + blanks(5) + "-12.5 " + blanks(8) +
                  " 0 \r\n"
                  "\"B\"\r\n"
                  " 10 " +
                  blanks(10) + " 1 " + blanks(11) + " 2 " + blanks(11) + " 3 " + blanks(11) + " 4 \r\n");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OutputBundle, SplittingGivesEachConstituentItsOwnResultFile) {
    // Values as the engine writes them (ten significant digits).
    add_row(1, 0, 0, 1e7, 115387.9122, 0);
    add_row(1, 0.1, 2.345678901e-3, 9999000.5, -1.5e-12, 6.02e23);
    add_row(2, 0, 5, 6, 7, 8);
    ASSERT_TRUE(sedtrace::WriteOutputFile(*pd).ok());

    ASSERT_TRUE(sedtrace::SplitOutputFile(*pd).ok());
    EXPECT_EQ(read_bytes(dir.file("model1.dat")).substr(0, 3), "A\r\n");
    EXPECT_EQ(read_bytes(dir.file("model2.dat")).substr(0, 3), "B\r\n");

    auto view = test_support::new_project();
    view->ProjectFile = pd->ProjectFile;
    view->OperationMode = 3;
    for (int i = 1; i <= 2; ++i) {
        ASSERT_EQ(sedtrace::ReadModelOutput(*view, static_cast<int16_t>(i)), pd->ResultCount(i));
        for (int n = 1; n <= pd->ResultCount(i); ++n) {
            EXPECT_EQ(view->ResultTime(i, n), pd->ResultTime(i, n));
            EXPECT_EQ(view->ResultConcWater(i, n), pd->ResultConcWater(i, n));
            EXPECT_EQ(view->ResultConcMixed(i, n), pd->ResultConcMixed(i, n));
            EXPECT_EQ(view->ResultFlux(i, n), pd->ResultFlux(i, n));
            EXPECT_EQ(view->ResultVolat(i, n), pd->ResultVolat(i, n));
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OutputBundle, RowsAfterTheLastNameGoToTheLastConstituent) {
    // A name that repeats an earlier one is taken as the next constituent's.
    pd->ChemName(2) = "A";
    write_bytes(dir.file("run.sdo"), "\"A\"\r\n 1  1  1  1  1\r\n\"A\"\r\n 2  2  2  2  2\r\n 3 3 3 3 3\r\n");
    ASSERT_TRUE(sedtrace::SplitOutputFile(*pd).ok());
    EXPECT_EQ(read_bytes(dir.file("model1.dat")),
              "A\r\n 1 " + blanks(11) + " 1 " + blanks(11) + " 1 " + blanks(11) + " 1 " + blanks(11) + " 1 \r\n");
    pd->OperationMode = 3;
    EXPECT_EQ(sedtrace::ReadModelOutput(*pd, 2), 2);
}

TEST_F(OutputBundle, ANameWithAQuoteOrLineBreakStillSplitsBack) {
    pd->ChemName(1) = "2\" PIPE\r\nRESIDUE";
    add_row(1, 0, 1, 2, 3, 4);
    add_row(2, 0, 5, 6, 7, 8);
    ASSERT_TRUE(sedtrace::WriteOutputFile(*pd).ok());
    EXPECT_EQ(read_bytes(dir.file("run.sdo")).substr(0, 20), "\"2' PIPE  RESIDUE\"\r\n");

    ASSERT_TRUE(sedtrace::SplitOutputFile(*pd).ok());
    EXPECT_EQ(read_bytes(dir.file("model1.dat")).substr(0, 18), "2\" PIPE  RESIDUE\r\n");
    pd->OperationMode = 3;
    EXPECT_EQ(sedtrace::ReadModelOutput(*pd, 1), 1);
    EXPECT_EQ(sedtrace::ReadModelOutput(*pd, 2), 1);
    EXPECT_EQ(pd->ResultConcWater(2, 1), 5);
}

TEST_F(OutputBundle, SplittingFailuresAreReported) {
    const struct {
        const char* name;
        const char* content;
        const char* message;
    } cases[] = {
        {"a row before the first name", " 1 2 3 4 5\r\n\"A\"\r\n", "Bad file name or number"},
        {"a name that is not expected", "\"A\"\r\n 1 2 3 4 5\r\n\"C\"\r\n", "Type mismatch"},
        {"a short row", "\"A\"\r\n 1 2 3 4\r\n", "Input past end of file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        write_bytes(dir.file("run.sdo"), c.content);
        EXPECT_FALSE(sedtrace::SplitOutputFile(*pd).ok());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, std::string("Error Reading model output File: ") + c.message);
    }
    pd->OutputFile = dir.file("missing.sdo");
    EXPECT_EQ(sedtrace::SplitOutputFile(*pd).number(), basic::kFileNotFound);
    pd->OutputFile = dir.file("no/folder/x.sdo");
    EXPECT_EQ(sedtrace::WriteOutputFile(*pd).number(), basic::kPathNotFound);
    EXPECT_EQ(messages.shown.back().text, "Error writing model output File: Path not found");
}

TEST(BundleNames, EveryMemberReplacesOnlyTheLastExtension) {
    auto pd = test_support::new_project();
    pd->CmdArgs.redim(4);
    pd->CmdArgs(0) = "/host/runs.v2/run7";
    pd->CmdArgs(4) = "5";
    const std::string sdo = sedtrace::host_output_file_name(*pd).value();
    EXPECT_EQ(sdo, "/host/runs.v2/run7_5.sdo");
    EXPECT_EQ(sedtrace::marker_file_name(*pd).value(), "/host/runs.v2/run7.sdf");
    EXPECT_EQ(sedtrace::profile_copy_name(sdo, 'p', 1), "/host/runs.v2/run7_5.p01");
    EXPECT_EQ(sedtrace::profile_copy_name(sdo, 'd', 1), "/host/runs.v2/run7_5.d01");
    EXPECT_EQ(sedtrace::profile_copy_name(sdo, 'p', 12), "/host/runs.v2/run7_5.p12");
    EXPECT_EQ(sedtrace::input_copy_name(sdo), "/host/runs.v2/run7_5.sdi");
    EXPECT_EQ(sedtrace::profile_file_base(sdo), "/host/runs.v2/run7_5.pro");
    // The case of the path is kept; a name without extension gets one.
    EXPECT_EQ(sedtrace::input_copy_name("/Data/LAKE.SDO"), "/Data/LAKE.sdi");
    EXPECT_EQ(sedtrace::profile_copy_name("/Data/lake", 'd', 3), "/Data/lake.d03");

    pd->CmdArgs.redim(1);
    EXPECT_EQ(sedtrace::host_output_file_name(*pd).number(), basic::kSubscriptOutOfRange);
}

TEST_F(OutputBundle, ProfileCopiesRunFromP01ToTheLastConstituent) {
    pd->NumContaminants = 12;
    const std::string source = dir.file("results") + "/";
    std::filesystem::create_directory(source);
    for (int i = 1; i <= 12; ++i) {
        write_bytes(source + "profile" + std::to_string(i) + ".dat", "profile " + std::to_string(i) + "\r\n\x01");
        write_bytes(source + "pwprofile" + std::to_string(i) + ".dat", "pore " + std::to_string(i) + "\n");
    }
    write_bytes(dir.file("run.p07"), "an older copy, longer than the new one");

    ASSERT_TRUE(sedtrace::copy_profiles_to_bundle(*pd, source, pd->OutputFile, false).ok());
    EXPECT_EQ(read_bytes(dir.file("run.p01")), "profile 1\r\n\x01");
    EXPECT_EQ(read_bytes(dir.file("run.p07")), "profile 7\r\n\x01");
    EXPECT_EQ(read_bytes(dir.file("run.d12")), "pore 12\n");
    EXPECT_TRUE(std::filesystem::exists(source + "profile12.dat"));

    // The host run moves them.
    ASSERT_TRUE(sedtrace::copy_profiles_to_bundle(*pd, source, pd->OutputFile, true).ok());
    EXPECT_FALSE(std::filesystem::exists(source + "profile1.dat"));
    EXPECT_FALSE(std::filesystem::exists(source + "pwprofile12.dat"));
    EXPECT_EQ(read_bytes(dir.file("run.d01")), "pore 1\n");

    EXPECT_EQ(sedtrace::copy_profiles_to_bundle(*pd, source, pd->OutputFile, false).number(), basic::kFileNotFound);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OutputBundle, TheInputCopyIsAlwaysInTheCurrentLayout) {
    test_support::ReferenceStoreReset references;
    test_support::fill_profiles_and_series(*pd);
    pd->ProjectFile = dir.file("old.sdx");  // an old-layout project with two constituents
    pd->OutputFile = dir.file("out.v1/run.sdo");
    std::filesystem::create_directory(dir.file("out.v1"));

    ASSERT_TRUE(sedtrace::write_input_copy(*pd, pd->OutputFile).ok());
    EXPECT_EQ(pd->ProjectFile, dir.file("old.sdx"));

    auto view = test_support::new_project();
    view->ProjectFile = dir.file("out.v1/run.sdi");
    EXPECT_TRUE(sedtrace::IsCurrentFormat(*view));
    ASSERT_TRUE(sedtrace::ReadProjectFile(*view, false).ok());
    EXPECT_EQ(view->NumContaminants, 2);
    EXPECT_EQ(view->ChemName(2), "1,2-DICHLOROETHANE");
    EXPECT_EQ(view->MixedSedParticleDen, pd->MixedSedParticleDen);  // not converted again
    EXPECT_EQ(view->InitconcMixedLyr(2), pd->InitconcMixedLyr(2));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OutputBundle, TheHostMarkerIsOneLine) {
    pd->CmdArgs.redim(4);
    pd->CmdArgs(0) = dir.file("run7");
    ASSERT_TRUE(sedtrace::write_bundle_marker(sedtrace::marker_file_name(*pd).value()).ok());
    EXPECT_EQ(read_bytes(dir.file("run7.sdf")), "Sedtrace Data File\r\n");
}

}  // namespace
