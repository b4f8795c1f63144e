#include "app/core/engine_exchange/hk_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/message_recorder.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

using sedtrace::ProjectData;
using test_support::read_bytes;
using test_support::write_bytes;

class HkFile : public testing::Test {
protected:
    void SetUp() override {
        pd->ProgramDir = dir.path().string();
        pd->HKEndTime = 10;
        pd->HKTimeSteps = 1;
        pd->HKPrintFreq = 10;
        pd->HKPrintLayers = 5;
        pd->HKEnhancedDiff = 0;
        pd->HKEnhancedMixDepth = 0;
    }

    // Writes the parameters, clears them and reads the file back.
    void round_trip() {
        ASSERT_TRUE(sedtrace::WriteHkFile(*pd).ok());
        auto back = test_support::new_project();
        back->ProgramDir = pd->ProgramDir;
        ASSERT_TRUE(sedtrace::ReadHkFile(*back).ok());
        EXPECT_EQ(back->HKEndTime, pd->HKEndTime);
        EXPECT_EQ(back->HKTimeSteps, pd->HKTimeSteps);
        EXPECT_EQ(back->HKPrintFreq, pd->HKPrintFreq);
        EXPECT_EQ(back->HKPrintLayers, pd->HKPrintLayers);
        EXPECT_EQ(back->HKEnhancedDiff, pd->HKEnhancedDiff);
        EXPECT_EQ(back->HKEnhancedMixDepth, pd->HKEnhancedMixDepth);
    }

    test_support::MessageRecorder messages;
    test_support::TempDir dir;
    std::unique_ptr<ProjectData> pd = test_support::new_project();
};

TEST_F(HkFile, ValuesStandRightAlignedInTheirColumnsBeforeTheComments) {
    ASSERT_TRUE(sedtrace::WriteHkFile(*pd).ok());
    EXPECT_EQ(read_bytes(dir.file("hk.dat")),
              "   10.00               !REAL Variable. end time of run in years..0..uses analytic\r\n"
              "       1               !INTEGER VARIABLE. number of time steps between writes\r\n"
              "      10       5       !(2I8): sediment print freq and number of layers to print\r\n"
              "0.000000       0      (E8.3,I8):Enhanced diffusion and depth in centimeters\r\n");
    round_trip();
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(HkFile, EveryEnhancedDiffusionFitsItsEightColumnsAndReadsBack) {
    for (double diff : {0.0, 1e-6, 1e-5, 12.5, 0.000123, 2.5e-5}) {
        SCOPED_TRACE(diff);
        pd->HKEnhancedDiff = diff;
        pd->HKEnhancedMixDepth = 15;
        round_trip();
    }
}

TEST(HkFieldText, TheFormThatFitsWithTheLeastLoss) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {10, 2, "   10.00"},         {0, 6, "0.000000"},
        {0.000123, 6, "0.000123"},                                 // FormatValue's own text fits
        {1e-5, 6, "1.00E-05"},                                     // "1.0000E-05" would spill over
        {1e-6, 6, "1.00E-06"},       {1.23456e-5, 6, "1.23E-05"},  // beats "0.000012"
        {12.5, 6, "12.50000"},                                     // one decimal fewer than asked
        {123456.789, 2, "123456.8"}, {1e9, 2, "1.00E+09"},
        {-2.5, 2, "-2.5E+00"},
    };
    for (const auto& c : cases) EXPECT_EQ(sedtrace::hk_field_text(c.value, c.decimals), c.text) << c.value;
}

TEST_F(HkFile, AFieldIsReadWholeOrNotAtAll) {
    // A ten-character diffusion shifts the depth: its first 8 columns are
    // "1.0000E-", which is no number.
    write_bytes(dir.file("hk.dat"), "   25.00 c1\r\n      20 c2\r\n     200      15 c3\r\n1.0000E-05       5 c4\r\n");
    pd->HKEnhancedDiff = 7;
    EXPECT_EQ(sedtrace::ReadHkFile(*pd).number(), basic::kTypeMismatch);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Error Reading model parameter File (hk.dat): Type mismatch");
    // What was read before the failure stays.
    EXPECT_EQ(pd->HKEndTime, 25);
    EXPECT_EQ(pd->HKTimeSteps, 20);
    EXPECT_EQ(pd->HKPrintFreq, 200);
    EXPECT_EQ(pd->HKPrintLayers, 15);
    EXPECT_EQ(pd->HKEnhancedDiff, 7);
}

TEST_F(HkFile, ShortLinesAndMissingFilesAreReported) {
    const struct {
        const char* content;  // nullptr: no file
        int error;
    } cases[] = {
        {"   10.00\r\n      10\r\n     100\r\n", basic::kTypeMismatch},  // no layer count
        {"   10.00\r\n      10\r\n", basic::kInputPastEndOfFile},
        {"   10.00\r\n   40000\r\n     100      10\r\n       0       0\r\n", basic::kOverflow},
        {nullptr, basic::kFileNotFound},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(dir.file("hk.dat"));
        if (c.content) write_bytes(dir.file("hk.dat"), c.content);
        EXPECT_EQ(sedtrace::ReadHkFile(*pd).number(), c.error) << (c.content ? c.content : "no file");
    }
    EXPECT_EQ(messages.shown.size(), 4u);
}

TEST_F(HkFile, TheProjectFoldersOwnFileComesFirst) {
    const std::string project = dir.file("project");
    std::filesystem::create_directory(project);
    write_bytes(dir.file("hk.dat"), "    1.00\r\n       1\r\n       1       1\r\n       0       0\r\n");
    write_bytes(project + "/hk.dat", "    2.00\r\n       2\r\n       2       2\r\n       0       0\r\n");

    pd->ProjectFile = project + "/lake.sdv";
    ASSERT_TRUE(sedtrace::ReadHkFile(*pd).ok());
    EXPECT_EQ(pd->HKEndTime, 2);

    pd->ProjectFile = dir.file("elsewhere") + "/lake.sdv";  // a folder without hk.dat
    ASSERT_TRUE(sedtrace::ReadHkFile(*pd).ok());
    EXPECT_EQ(pd->HKEndTime, 1);

    pd->ProjectFile = "input.dat";  // never saved: the program folder
    EXPECT_EQ(sedtrace::hk_file_to_read(*pd), dir.file("hk.dat"));
}

TEST_F(HkFile, AFailedWriteIsReported) {
    pd->ProgramDir = dir.file("missing");
    EXPECT_FALSE(sedtrace::WriteHkFile(*pd).ok());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Error Writing model parameter File (hk.dat): Path not found");
}

TEST(DefaultHkFile, TheProgramFolderHoldsOneThatReads) {
    auto pd = test_support::new_project();
    pd->ProgramDir = SEDTRACE_BIN_DIR;
    test_support::MessageRecorder messages;
    ASSERT_TRUE(sedtrace::ReadHkFile(*pd).ok());
    EXPECT_GT(pd->HKEndTime, 0);
    EXPECT_GT(pd->HKTimeSteps, 0);
    EXPECT_GT(pd->HKPrintFreq, 0);
    EXPECT_GT(pd->HKPrintLayers, 0);
}

}  // namespace
