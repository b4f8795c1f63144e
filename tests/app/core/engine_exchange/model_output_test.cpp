#include "app/core/engine_exchange/model_output.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/message_recorder.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

using sedtrace::ProjectData;
using test_support::write_bytes;

class ModelOutput : public testing::Test {
protected:
    void SetUp() override {
        pd->ProgramDir = dir.file("program");
        pd->ProjectFile = dir.file("lake.sdv");
        pd->MixedSedPorosity = 0.5;
        pd->MixedSedParticleDen = 2.5;
        pd->OrganicCarbon = 0.2;
        pd->PreferenceFactor = 0.01;
        pd->LipidContent = 0.15;
    }
    void write_results(const std::string& content, int i = 1) {
        write_bytes(dir.file("model" + std::to_string(i) + ".dat"), content);
    }

    test_support::MessageRecorder messages;
    test_support::TempDir dir;
    std::unique_ptr<ProjectData> pd = test_support::new_project();
};

TEST_F(ModelOutput, RowsMaximaAndBioaccumulation) {
    // The engine's layout: "%.9E" numbers two blanks apart, LF line ends.
    write_results(
        "0.000000000E+00  2.500000000E+03  1.250000000E+06  -3.000000000E+00  1.000000000E+01\n"
        "1.000000000E-01  4.000000000E+03  2.500000000E+06  -1.000000000E+00  5.000000000E+00\n"
        "2.000000000E-01  1.000000000E+03  5.000000000E+05  -2.000000000E+00  2.000000000E+01\n",
        2);
    EXPECT_EQ(sedtrace::ReadModelOutput(*pd, 2), 3);
    EXPECT_EQ(pd->ResultCount(2), 3);
    EXPECT_DOUBLE_EQ(pd->ResultTime(2, 2), 0.1);
    EXPECT_EQ(pd->ResultConcWater(2, 1), 2500);
    EXPECT_EQ(pd->ResultConcMixed(2, 3), 5e5);
    EXPECT_EQ(pd->ResultFlux(2, 2), -1);
    EXPECT_EQ(pd->ResultVolat(2, 3), 20);
    // 1.25e6 per volume is 1 mg/kg, / .2 x .01 x .15.
    EXPECT_DOUBLE_EQ(pd->ResultBioacc(2, 1), 0.0075);
    EXPECT_DOUBLE_EQ(pd->ResultBioacc(2, 2), 0.015);
    EXPECT_EQ(pd->MaxConcWater, 4000);
    EXPECT_EQ(pd->MaxConcMixed, 2.5e6);
    EXPECT_EQ(pd->MaxFlux, 0);  // raised only by a value above 0
    EXPECT_EQ(pd->MaxVolat, 20);
    EXPECT_DOUBLE_EQ(pd->MaxBioacc, 0.015);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ModelOutput, CommasBlanksAndBlankLinesAllSeparate) {
    write_results("0,1,2,3,4\r\n\r\n 5  6 ,7, 8 9 \r\n");
    EXPECT_EQ(sedtrace::ReadModelOutput(*pd, 1), 2);
    EXPECT_EQ(pd->ResultConcWater(1, 1), 1);
    EXPECT_EQ(pd->ResultConcMixed(1, 2), 7);
    EXPECT_EQ(pd->ResultVolat(1, 2), 9);
}

TEST_F(ModelOutput, ViewingABundleDropsTheNameLine) {
    write_results("NAPHTHALENE, the first constituent\r\n 1  2  3  4  5\r\n");
    pd->OperationMode = 3;
    EXPECT_EQ(sedtrace::ReadModelOutput(*pd, 1), 1);
    EXPECT_EQ(pd->ResultTime(1, 1), 1);
}

TEST_F(ModelOutput, AZeroDivisorMakesOnlyTheBioaccumulationZero) {
    write_results(" 1  2  3  4  5\r\n");
    for (auto setup : {+[](ProjectData& p) { p.OrganicCarbon = 0; }, +[](ProjectData& p) { p.MixedSedPorosity = 1; },
                       +[](ProjectData& p) { p.MixedSedParticleDen = 0; }}) {
        auto project = test_support::new_project();
        project->ProjectFile = pd->ProjectFile;
        project->MixedSedPorosity = 0.5;
        project->MixedSedParticleDen = 2.5;
        project->OrganicCarbon = 0.2;
        project->PreferenceFactor = project->LipidContent = 1;
        setup(*project);
        EXPECT_EQ(sedtrace::ReadModelOutput(*project, 1), 1);
        EXPECT_EQ(project->ResultBioacc(1, 1), 0);
        EXPECT_EQ(project->ResultVolat(1, 1), 5);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ModelOutput, AMissingFileLeavesTheEarlierResults) {
    write_results(" 1  2  3  4  5\r\n 2  2  3  4  5\r\n");
    ASSERT_EQ(sedtrace::ReadModelOutput(*pd, 1), 2);
    std::filesystem::remove(dir.file("model1.dat"));
    pd->MaxConcWater = 99;
    EXPECT_EQ(sedtrace::ReadModelOutput(*pd, 1), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Error Reading model output File: File not found");
    EXPECT_EQ(pd->ResultCount(1), 2);
    EXPECT_EQ(pd->ResultTime(1, 2), 2);
    EXPECT_EQ(pd->MaxConcWater, 99);
}

TEST_F(ModelOutput, MalformedRowsStopTheReadingWithTheRowsBefore) {
    const struct {
        const char* name;
        const char* content;
        const char* message;
    } cases[] = {
        {"a missing column", " 1 2 3 4 5\r\n 2 2 3 4\r\n 3 2 3 4 5\r\n", "Input past end of file"},
        {"an extra column", " 1 2 3 4 5\r\n 2 2 3 4 5 6\r\n", "Type mismatch"},
        {"text in a number", " 1 2 3 4 5\r\n 2 2 x 4 5\r\n", "Type mismatch"},
        {"half a number", " 1 2 3 4 5\r\n 2 2 1.5E- 4 5\r\n", "Type mismatch"},
        {"a number too large", " 1 2 3 4 5\r\n 2 2 1E999 4 5\r\n", "Overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        write_results(c.content);
        EXPECT_EQ(sedtrace::ReadModelOutput(*pd, 1), 0);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, std::string("Error Reading model output File: ") + c.message);
        EXPECT_EQ(pd->ResultCount(1), 1);
    }
}

TEST_F(ModelOutput, TheRowAfterTheLastPlaceStopsTheReading) {
    std::string content;
    for (int n = 1; n <= sedtrace::kMaxResults + 1; ++n) content += std::to_string(n) + "  0  0  0  0\n";
    write_results(content);
    EXPECT_EQ(sedtrace::ReadModelOutput(*pd, 1), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Error Reading model output File: Subscript out of range");
    EXPECT_EQ(pd->ResultCount(1), sedtrace::kMaxResults);
    EXPECT_EQ(pd->ResultTime(1, sedtrace::kMaxResults), sedtrace::kMaxResults);
}

TEST_F(ModelOutput, AProjectWithoutAFolderReadsTheProgramFolder) {
    pd->ProjectFile = "input.dat";
    pd->ProgramDir = dir.path().string();
    write_results(" 7  2  3  4  5\n");
    EXPECT_EQ(sedtrace::model_output_path(*pd, 1), dir.file("model1.dat"));
    EXPECT_EQ(sedtrace::ReadModelOutput(*pd, 1), 1);
    EXPECT_EQ(pd->ResultTime(1, 1), 7);
}

}  // namespace
