#include "app/core/engine_exchange/profile_files.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/message_recorder.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

using sedtrace::ProjectData;
using test_support::write_bytes;

// Two depth intervals of .1 m; three blocks, the last one all zero.
const char* const kProfile =
    "NAPHTHALENE, deep sediment\n"
    "10\n"
    "2  .1\n"
    "0\n"
    "1.3E+06  2.6E+06  0\n"
    "5, 1.3E+06, 3.0E+06, 5.2E+05\n"
    "10\n"
    "0  0  0\n";

class ProfileFiles : public testing::Test {
protected:
    void SetUp() override {
        pd->ProjectFile = dir.file("lake.sdv");
        // Porosity .5 down to .05 m, then .6; specific gravity 2.6 throughout.
        pd->NumVarPor = 2;
        pd->DeepSedPorosityZ(1) = 0.05;
        pd->LDeepSedPorosity(1) = 0.5;
        pd->DeepSedPorosityZ(2) = 0.15;
        pd->LDeepSedPorosity(2) = 0.6;
        pd->DeepSedParticleDen = 2.6;
    }

    test_support::MessageRecorder messages;
    test_support::TempDir dir;
    std::unique_ptr<ProjectData> pd = test_support::new_project();
};

TEST(ProfileBlockCount, FollowsFromTheItemCount) {
    const struct {
        long long items;
        int16_t n;
        int16_t blocks;
    } cases[] = {
        {1 + 3 + 3 * 12, 10, 3},   {4, 10, 0}, {1 + 3 + 2 * 4 + 1, 2, 2},  // (12 - 3) / 4 = 2.25
        {1 + 3 + 2 * 4 - 2, 2, 2},  // 1.75 rounds up, the reading then runs short
        {1 + 3 + 12, 0, 6},         // 13 / 2 = 6.5 rounds to the even 6
    };
    for (const auto& c : cases) EXPECT_EQ(sedtrace::profile_block_count(c.items, c.n), c.blocks) << c.items;

    EXPECT_EQ(basic::run_guarded([] { sedtrace::profile_block_count(10, -2); }).number(), basic::kDivisionByZero);
    EXPECT_EQ(basic::run_guarded([] { sedtrace::profile_block_count(10'000'000, 10); }).number(), basic::kOverflow);
}

TEST_F(ProfileFiles, BlocksMaximaAndTheStartIndex) {
    // Blank lines after the last block are the end of the file.
    write_bytes(dir.file("profile3.dat"), std::string(kProfile) + "\n  \n");
    std::string name;
    ASSERT_TRUE(sedtrace::ReadProfileFile(*pd, 3, name).ok());
    EXPECT_EQ(name, dir.file("profile3.dat"));  // handed back
    EXPECT_EQ(pd->ProfileTitle(3), "NAPHTHALENE, deep sediment");
    EXPECT_EQ(pd->ProfileTotalYears(3), 10);
    EXPECT_EQ(pd->ProfilePointCount(3), 2);
    EXPECT_EQ(pd->ProfileDepthStep(3), 0.1);
    EXPECT_EQ(pd->ProfileTimeCount(3), 3);
    EXPECT_EQ(pd->ProfileTime.upper2(), 3);
    EXPECT_EQ(pd->ProfileConc.upper3(), 3);
    EXPECT_EQ(pd->ProfileTime(3, 2), 5);
    EXPECT_EQ(pd->ProfileConc(3, 1, 2), 2.6e6);
    EXPECT_EQ(pd->ProfileConc(3, 2, 3), 5.2e5);
    EXPECT_EQ(pd->ProfileMaxConc(3), 3.0e6);
    // 3e6 at .1 m: porosity .6, so 3e6 / (.4 x 2.6e6) = 2.88; 2.6e6 at .1 m
    // gives 2.5, and 1.3e6 at 0 m (porosity .5) gives 1.
    EXPECT_DOUBLE_EQ(pd->ProfileMaxMgKg(3), 3.0e6 / (0.4 * 2.6e6));
    // The last time that holds a value above 0.
    EXPECT_EQ(pd->ProfileStartIndex(3), 2);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProfileFiles, OnlyTheConstituentReadLastKeepsItsProfiles) {
    write_bytes(dir.file("profile1.dat"), kProfile);
    write_bytes(dir.file("profile2.dat"), "B\n10\n2 .1\n0\n7 8 9\n");
    std::string first, second;
    ASSERT_TRUE(sedtrace::ReadProfileFile(*pd, 1, first).ok());
    ASSERT_TRUE(sedtrace::ReadProfileFile(*pd, 2, second).ok());
    EXPECT_EQ(pd->ProfileConc.upper1(), 2);
    EXPECT_EQ(pd->ProfileConc(1, 1, 2), 0);
    EXPECT_EQ(pd->ProfileTime(1, 1), 0);
    EXPECT_EQ(pd->ProfileConc(2, 1, 3), 9);
    EXPECT_EQ(pd->ProfileTimeCount(1), 3);  // the counts are per constituent
    EXPECT_EQ(pd->ProfileTimeCount(2), 1);
}

TEST_F(ProfileFiles, ThePoreWaterReaderKeepsTheSedimentValues) {
    write_bytes(dir.file("profile1.dat"), kProfile);
    write_bytes(dir.file("pwprofile1.dat"), "pore water\n12\n2 .1\n0\n4 5 6\n");
    std::string sediment, pore;
    ASSERT_TRUE(sedtrace::ReadProfileFile(*pd, 1, sediment).ok());
    ASSERT_TRUE(sedtrace::ReadPorewaterProfileFile(*pd, 1, pore).ok());
    EXPECT_EQ(pore, dir.file("pwprofile1.dat"));
    EXPECT_EQ(pd->PwProfileTimeCount(1), 1);
    EXPECT_EQ(pd->PwProfileConc(1, 1, 3), 6);
    EXPECT_EQ(pd->PwProfileMaxConc(1), 6);
    EXPECT_EQ(pd->PwProfileStartIndex(1), 1);
    EXPECT_EQ(pd->ProfileTotalYears(1), 12);  // the shared header is the pore water's now
    EXPECT_EQ(pd->ProfileConc(1, 2, 3), 5.2e5);
    EXPECT_EQ(pd->ProfileMaxConc(1), 3.0e6);
    EXPECT_EQ(pd->ProfileTimeCount(1), 3);
    EXPECT_EQ(pd->ProfileTime.upper2(), 1);  // re-dimensioned for the pore water's blocks
}

TEST_F(ProfileFiles, MalformedFilesAreReportedWithTheBlocksReadBefore) {
    const struct {
        const char* name;
        const char* content;
        const char* message;
        int16_t blocks;
    } cases[] = {
        {"fewer items than the header promises", "t\n1\n2 .1\n0\n1 2 3\n1\n1 2\n", "Input past end of file", 1},
        {"a block past the count", "t\n1\n2 .1\n0\n1 2 3\n1\n1 2 3\n2\n", "Subscript out of range", 2},
        {"text in a value", "t\n1\n2 .1\n0\n1 x 3\n", "Type mismatch", 0},
        {"an empty file", "", "Input past end of file", 0},
        {"a negative point count", "t\n1\n-5 .1\n0\n1 2 3\n", "Subscript out of range", 0},
        {"no room for a point and its time", "t\n1\n-2 .1\n0\n", "Division by zero", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        pd->ProfileTimeCount(1) = 0;
        write_bytes(dir.file("p.dat"), c.content);
        std::string name = dir.file("p.dat");
        EXPECT_FALSE(sedtrace::ReadProfileFile(*pd, 1, name).ok());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, std::string("Error Reading profile File: ") + c.message);
        EXPECT_EQ(pd->ProfileTimeCount(1), c.blocks);
    }
    std::string missing = dir.file("none.dat");
    EXPECT_EQ(sedtrace::ReadPorewaterProfileFile(*pd, 1, missing).number(), basic::kFileNotFound);
    EXPECT_EQ(messages.shown.back().text, "Error Reading pore water profile File: File not found");
}

TEST_F(ProfileFiles, PorosityAndSpecificGravityByDepth) {
    pd->NumVarSG = 1;
    pd->DeepSedSpecGravZ(1) = 0.1;
    pd->DeepSedSpecGrav(1) = 2.4;
    const struct {
        double depth, porosity, gravity;
    } cases[] = {
        {0, 0.5, 2.4}, {0.05, 0.5, 2.4}, {0.06, 0.6, 2.4}, {0.15, 0.6, 2.4}, {2, 0.6, 2.4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sedtrace::porosity_at(*pd, c.depth), c.porosity) << c.depth;
        EXPECT_EQ(sedtrace::specific_gravity_at(*pd, c.depth), c.gravity) << c.depth;
    }
    pd->NumVarPor = 0;
    pd->DeepSedPorosity = 0.45;
    EXPECT_EQ(sedtrace::porosity_at(*pd, 0.3), 0.45);
}

}  // namespace
