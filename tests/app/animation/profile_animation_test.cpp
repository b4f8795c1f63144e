// What the animation shows of the profiles: the four units, the porosity and
// specific-gravity look-ups, the axis scales, the bundle's copies in viewing,
// and profiles that are missing or shorter than each other.
#include "app/animation/profile_animation.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/message_recorder.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace sedtrace;
using test_support::write_bytes;

struct Block {
    double time;
    std::vector<double> values;  // at depths 0, step, 2 x step, ...
};

// A profile file as the engine writes it.
std::string profile_text(const std::string& title, double years, double step, const std::vector<Block>& blocks) {
    std::ostringstream out;
    out << title << "\n " << years << "\n " << blocks.front().values.size() - 1 << "  " << step << "\n";
    for (const Block& b : blocks) {
        out << " " << b.time << "\n";
        for (double v : b.values) out << " " << v;
        out << "\n";
    }
    return out.str();
}

// Values k x scale at depths (k - 1) x .05 m, k = 1 .. 41 (down to 2 m).
std::vector<double> rising(double scale) {
    std::vector<double> v;
    for (int k = 1; k <= 41; ++k) v.push_back(k * scale);
    return v;
}

class ProfileAnimationTest : public testing::Test {
protected:
    ProfileAnimationTest() {
        pd->ProjectFile = dir.file("lake.sdv");
        pd->ProgramDir = dir.file("program");
        pd->DeepSedPorosity = 0.5;
        pd->DeepSedParticleDen = 2.5;
    }

    void write(int i, const std::vector<Block>& sediment, const std::vector<Block>& porewater) {
        const std::string n = std::to_string(i);
        if (!sediment.empty())
            write_bytes(dir.file("profile" + n + ".dat"), profile_text("PYRENE   ", 50, .05, sediment));
        if (!porewater.empty())
            write_bytes(dir.file("pwprofile" + n + ".dat"), profile_text("PYRENE   ", 50, .05, porewater));
    }
    ProfileAnimation read(int16_t i, int unit) {
        ProfileAnimation a(*pd, i, unit);
        a.read_profiles();
        return a;
    }

    test_support::MessageRecorder messages;
    test_support::TempDir dir;
    std::unique_ptr<ProjectData> pd = test_support::new_project();
};

TEST_F(ProfileAnimationTest, EachUnitPlotsItsValueAtEveryDepth) {
    // Porosity .4 down to .1 m, then .6; no specific-gravity points: 2.5 throughout.
    pd->NumVarPor = 2;
    pd->DeepSedPorosityZ(1) = 0.1, pd->LDeepSedPorosity(1) = 0.4;
    pd->DeepSedPorosityZ(2) = 0.5, pd->LDeepSedPorosity(2) = 0.6;
    write(1, {{0, rising(0)}, {5, rising(1e6)}}, {{0, rising(0)}, {5, rising(2000)}});

    struct Case {
        int unit;
        double at_005, at_03, at_2;  // the values at .05, .3 and 2 m
        const char* axis;
        const char* format;
    };
    const Case cases[] = {
        {kUnitMgPerKg, 2e6 / 1.5e6, 7e6 / 1e6, 41e6 / 1e6, "Total Sediment Concentration (mg/kg)", ""},
        {kUnitUgPerM3, 2e6, 7e6, 41e6, "Total Sediment Concentration (ug/m^3)", "0.00E+00"},
        {kUnitMgPerL, 2, 7, 41, "Total Sediment Concentration (mg/L)", ""},
        {kUnitPorewaterMgPerL, .004, .014, .082, "Dissolved Phase Pore Water Concentration (mg/L)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        const ProfileAnimation a = read(1, c.unit);
        ASSERT_EQ(a.time_count(), 2);
        const ProfilePicture p = a.picture(2);
        ASSERT_EQ(p.values.size(), 41u);
        EXPECT_DOUBLE_EQ(p.depths[1], .05);
        EXPECT_DOUBLE_EQ(p.depths[6], .3);
        EXPECT_DOUBLE_EQ(p.depths[40], 2);
        // Written into the chart's cells with 15 digits.
        EXPECT_NEAR(p.values[1], c.at_005, c.at_005 * 1e-14);
        EXPECT_NEAR(p.values[6], c.at_03, c.at_03 * 1e-14);
        EXPECT_NEAR(p.values[40], c.at_2, c.at_2 * 1e-14);
        EXPECT_NEAR(a.axis_maximum(), c.at_2, c.at_2 * 1e-14);  // the largest value is the deepest of the last time
        EXPECT_EQ(concentration_axis_title(c.unit), c.axis);
        EXPECT_EQ(concentration_number_format(c.unit), c.format);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProfileAnimationTest, WithoutPorosityPointsTheDeepSedimentsPorosityStandsAtEveryDepth) {
    pd->NumVarSG = 1;
    pd->DeepSedSpecGravZ(1) = 0.2, pd->DeepSedSpecGrav(1) = 2;
    write(1, {{5, rising(1e6)}}, {{5, rising(1)}});
    const ProfilePicture p = read(1, kUnitMgPerKg).picture(1);
    ASSERT_EQ(p.values.size(), 41u);
    for (size_t k : {0u, 20u, 40u}) EXPECT_DOUBLE_EQ(p.values[k], double(k + 1)) << k;
}

TEST_F(ProfileAnimationTest, TheFixedAxisEndsAtOrAboveEveryPoint) {
    // Largest values 12 345 in the sediment and in the pore water.
    write(1, {{5, {12345, 100}}}, {{5, {100, 12345}}});
    const ProfileAnimation ug = read(1, kUnitUgPerM3);
    // Three digits, as the points are written: 1.23E+04.
    EXPECT_DOUBLE_EQ(ug.picture(1).values[0], 12300);
    EXPECT_DOUBLE_EQ(ug.axis_maximum(), 12300);
    const ProfileAnimation pore = read(1, kUnitPorewaterMgPerL);
    EXPECT_DOUBLE_EQ(pore.picture(1).values[1], 0.012345);
    EXPECT_DOUBLE_EQ(pore.axis_maximum(), 0.0124);  // rounded up, never below the largest point

    const struct {
        double value, up;
    } cases[] = {{0.012345, 0.0124}, {0.0123, 0.0123}, {12300, 12300}, {9.995, 10}, {1.0001, 1.01}, {0, 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(round_up_three_digits(c.value), c.up) << c.value;
}

TEST_F(ProfileAnimationTest, TheFirstPictureIsTheLastTimeHoldingAValueWithItsLabels) {
    write(1, {{0, {1, 2}}, {2.5, {3, 4}}, {5, {0, 0}}}, {{0, {1, 2}}, {2.5, {3, 4}}, {5, {0, 0}}});
    const ProfileAnimation a = read(1, kUnitMgPerL);
    EXPECT_EQ(a.first_time(), 2);
    const ProfilePicture p = a.picture(a.first_time());
    EXPECT_EQ(p.title, "PYRENE Concentration Profile Below the Mixed Layer");
    EXPECT_EQ(p.total_years, "Total Years:  50");
    EXPECT_EQ(p.year, "Year:     2.50");

    write(1, {{0, {0, 0}}, {5, {0, 0}}}, {{0, {0, 0}}, {5, {0, 0}}});
    EXPECT_EQ(read(1, kUnitMgPerL).first_time(), 2);  // nothing above 0: the last time
}

TEST_F(ProfileAnimationTest, ProfilesNotReadGivePicturesWithoutPoints) {
    // Constituent 2's profiles were read last; constituent 1 once had 5 times.
    write(2, {{0, {1, 2}}, {5, {3, 4}}}, {{0, {1, 2}}, {5, {3, 4}}});
    ASSERT_EQ(read(2, kUnitMgPerL).time_count(), 2);
    pd->ProfileTimeCount(1) = 5;
    pd->PwProfileTimeCount(1) = 5;
    messages.shown.clear();
    for (int unit = 1; unit <= 4; ++unit) {
        const ProfileAnimation a = read(1, unit);
        EXPECT_EQ(a.time_count(), 0) << unit;
        EXPECT_EQ(a.first_time(), 0);
        EXPECT_TRUE(a.picture(1).values.empty());
        EXPECT_TRUE(a.picture(0).values.empty());
        EXPECT_EQ(a.picture(1).year, "Year: ");
        EXPECT_EQ(a.axis_maximum(), 0);
    }
    ASSERT_EQ(messages.shown.size(), 8u);
    EXPECT_EQ(messages.shown[0].text, "Error Reading profile File: File not found");
    EXPECT_EQ(messages.shown[1].text, "Error Reading pore water profile File: File not found");
}

TEST_F(ProfileAnimationTest, APoreWaterFileWithFewerTimesLimitsWhatIsDrawn) {
    write(1, {{0, {1, 2}}, {5, {3, 4}}, {10, {5, 6}}}, {{0, {1, 2}}, {5, {3, 4}}});
    for (int unit = 1; unit <= 4; ++unit) {
        const ProfileAnimation a = read(1, unit);
        // The pore-water reader, read last, keeps only its own two times.
        EXPECT_EQ(a.time_count(), 2) << unit;
        EXPECT_EQ(a.picture(2).values.size(), 2u);
        EXPECT_TRUE(a.picture(3).values.empty());
        EXPECT_EQ(a.first_time(), 2);
    }
    // A sediment file that ends inside its third block: the two whole ones.
    write_bytes(dir.file("profile1.dat"), profile_text("PYRENE", 50, .05, {{0, {1, 2}}, {5, {3, 4}}}) + " 10\n 5\n");
    EXPECT_EQ(read(1, kUnitMgPerL).time_count(), 2);
    EXPECT_EQ(messages.shown.back().text, "Error Reading profile File: Input past end of file");
}

TEST_F(ProfileAnimationTest, ViewingReadsTheBundlesCopiesNamedAfterTheLastExtensionOnly) {
    std::filesystem::create_directory(dir.file("runs.v1"));
    write_bytes(dir.file("runs.v1/run.p03"), profile_text("PYRENE", 50, .05, {{0, {1, 2}}, {5, {3, 4}}}));
    write_bytes(dir.file("runs.v1/run.d03"), profile_text("PYRENE", 50, .05, {{0, {1, 2}}, {5, {3, 4}}}));
    pd->OperationMode = 3;
    pd->ProfileFileBase = pd->PwProfileFileBase = dir.file("runs.v1/run.pro");
    for (int opening = 1; opening <= 2; ++opening) {
        EXPECT_EQ(read(3, kUnitPorewaterMgPerL).time_count(), 2) << opening;
        EXPECT_EQ(pd->ProfileFileBase, dir.file("runs.v1/run.p03"));
        EXPECT_EQ(pd->PwProfileFileBase, dir.file("runs.v1/run.d03"));
    }
    read(12, kUnitMgPerKg);
    EXPECT_EQ(pd->ProfileFileBase, dir.file("runs.v1/run.p12"));
    EXPECT_EQ(pd->PwProfileFileBase, dir.file("runs.v1/run.d12"));
}

TEST_F(ProfileAnimationTest, TheMovieIsNamedByTheProjectOrIsTempAviInTheProgramFolder) {
    EXPECT_EQ(movie_file_name(*pd), dir.file("program") + "/temp.avi");
    pd->AviFileName = "/data/Lake.avi";
    EXPECT_EQ(movie_file_name(*pd), "/data/Lake.avi");
}

}  // namespace
