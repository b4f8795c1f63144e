#include "app/core/old_project_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/message_recorder.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

using sedtrace::ProjectData;
using test_support::read_bytes;
using test_support::write_bytes;

std::vector<std::string> file_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    return lines;
}

class OldProjectFile : public testing::Test {
protected:
    void SetUp() override {
        test_support::fill_profiles_and_series(*pd);
        pd->ProjectFile = dir.file("input.sdx");
    }

    // Constituent i of the sample project as one 40-line group.
    std::string group_of(int16_t i) {
        EXPECT_TRUE(sedtrace::WriteOldFormatInput(*pd, i).ok());
        return read_bytes(pd->ProjectFile);
    }

    test_support::MessageRecorder messages;
    test_support::TempDir dir;
    std::unique_ptr<ProjectData> pd = test_support::new_project();
};

TEST_F(OldProjectFile, WriterPutsTheFortyValuesInTheEnginesOrder) {
    pd->SteadyInflow = false;
    pd->CalcVelocityName = "Vbu";
    const std::vector<std::string> expected = {" 3000000", " 3000000",   " 1000000",   " 3",
                                               " 1000",
                                               " 0",  // Cin: time-varying inflow
                                               "-1.25",    " .5",        " 10",        " 1000000",
                                               " 1750000",  // (1 - .8) x 2.5 x 1e6 x 3.5
                                               " 10",      " .005",
                                               " 1.2",  // Vs as entered
                                               " .7",      " .8",        " 2.6",
                                               " .005",  // Vbu: the computed velocity
                                               " .001",  // Vr as entered
                                               " .05",     " .02",       " .01",       " .1",
                                               " .4",      " .2",        " .5",        " .3",
                                               " .6",  // decay: water, mixed, deep; dissolved before particulate
                                               " 7.5E-06", " 4",         " 1",
                                               " 9360000",  // (1 - .7) x 2.6 x 1e6 x 12
                                               " .00048",  " 128.17",    " 2000",      "NAPHTHALENE         ",
                                               " 2.5",     " 3.085E-05", " 1.234E-05", " 2.5E-05"};
    EXPECT_EQ(file_lines(group_of(1)), expected);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OldProjectFile, ComputedVelocityReplacesTheOneItNames) {
    struct Case {
        const char* name;
        const char* vs;
        const char* vbu;
        const char* vr;
    };
    const Case cases[] = {
        {"", " 1.2", " .01", " .001"},
        {"Vs", " .005", " .01", " .001"},
        {"Vbu", " 1.2", " .005", " .001"},
        {"Vr", " 1.2", " .01", " .005"},
    };
    pd->SteadyInflow = true;
    for (const Case& c : cases) {
        pd->CalcVelocityName = c.name;
        const std::vector<std::string> lines = file_lines(group_of(1));
        ASSERT_EQ(lines.size(), 40u);
        EXPECT_EQ(lines[13], c.vs) << c.name;
        EXPECT_EQ(lines[17], c.vbu) << c.name;
        EXPECT_EQ(lines[18], c.vr) << c.name;
        EXPECT_EQ(lines[5], " 2000");  // Cin with steady inflow
    }
}

TEST_F(OldProjectFile, ReadBackStoresTheValuesAsTheyStand) {
    write_bytes(pd->ProjectFile, group_of(2));
    auto back = test_support::new_project();
    back->ProjectFile = pd->ProjectFile;
    // An earlier project's profile and series must not stay with constituent 1.
    back->NumVarIC(1) = 3;
    back->WaterFlux(1).LetFlux(4, 1.0);
    back->GroundWaterFlux(1).LetFlux(2, 1.0);
    back->Fdw(1) = 0.5;
    ASSERT_TRUE(sedtrace::ReadOldProjectFile(*back, false).ok());
    EXPECT_EQ(back->NumContaminants, 1);
    EXPECT_EQ(back->ChemName(1), "1,2-DICHLOROETHANE");  // the whole line, commas and all, blanks trimmed
    EXPECT_EQ(back->InitconcMixedLyr(1), 3500000);       // volume-based, not turned back
    EXPECT_DOUBLE_EQ(back->DeepSedInitConc(1), 18720000);
    EXPECT_EQ(back->DecayCoeffPartContInH2O(1), 0.8);
    EXPECT_EQ(back->DecayCoeffDissContInDeepSed(1), 0.6);
    EXPECT_EQ(back->KdsPartitionCoeff(1), 5e-5);
    EXPECT_EQ(back->MixedSedParticleDen, 2.5);
    EXPECT_EQ(back->WaterInflowConc(1), 4000);
    EXPECT_EQ(back->NumVarIC(1), 0);
    EXPECT_EQ(back->WaterFlux(1).Count(), 0);
    EXPECT_EQ(back->GroundWaterFlux(1).Count(), 0);
    EXPECT_EQ(back->Fdw(1), 0);
}

TEST_F(OldProjectFile, SkippingConstituentsKeepsTheirOwnDataButTakesLinesFiveToSeven) {
    const std::string two_groups = group_of(1) + group_of(2);
    write_bytes(pd->ProjectFile, two_groups);
    auto own = test_support::new_project();
    own->ProjectFile = pd->ProjectFile;
    own->NumContaminants = 3;
    for (int c = 1; c <= 3; ++c) {
        own->ChemName(c) = "OWN" + std::to_string(c);
        own->DecayCoeffDissContInH2O(c) = 9;
        own->KdwPartitionCoeff(c) = 9;
        own->InitconcMixedLyr(c) = 9;
        own->ContamConcInH2O(c) = 9;
    }
    own->NumVarIC(1) = 2;
    ASSERT_TRUE(sedtrace::ReadOldProjectFile(*own, true).ok());
    EXPECT_EQ(own->NumContaminants, 3);
    EXPECT_EQ(own->NumVarIC(1), 2);
    for (int c = 1; c <= 2; ++c) {
        EXPECT_EQ(own->ChemName(c), "OWN" + std::to_string(c));
        EXPECT_EQ(own->DecayCoeffDissContInH2O(c), 9);
        EXPECT_EQ(own->KdwPartitionCoeff(c), 9);
        EXPECT_EQ(own->InitconcMixedLyr(c), 9);
        EXPECT_EQ(own->ContamConcInH2O(c), 1000 * c);
        EXPECT_EQ(own->ExternalLoad(c), -1.25 * c);
    }
    EXPECT_EQ(own->ContamConcInH2O(3), 9);
    EXPECT_EQ(own->WaterDepth, 3);

    auto fresh = test_support::new_project();
    fresh->ProjectFile = pd->ProjectFile;
    ASSERT_TRUE(sedtrace::ReadOldProjectFile(*fresh, false).ok());
    EXPECT_EQ(fresh->NumContaminants, 2);
    EXPECT_EQ(fresh->ChemName(2), "1,2-DICHLOROETHANE");
}

TEST_F(OldProjectFile, BlankLinesAfterTheLastGroupEndTheFileAndTheNameLosesItsBlanks) {
    pd->ChemName(2) = "  PHENOL, TECHNICAL  ";
    write_bytes(pd->ProjectFile, group_of(1) + group_of(2) + "\r\n  \r\n\n");
    auto back = test_support::new_project();
    back->ProjectFile = pd->ProjectFile;
    ASSERT_TRUE(sedtrace::ReadOldProjectFile(*back, false).ok());
    EXPECT_EQ(back->NumContaminants, 2);
    EXPECT_EQ(back->ChemName(1), "NAPHTHALENE");
    EXPECT_EQ(back->ChemName(2), "PHENOL, TECHNICAL");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OldProjectFile, TwentyOneGroupsFailAtTheLastKeepingTwenty) {
    std::string many;
    for (int k = 0; k < 21; ++k) many += group_of(1);
    write_bytes(pd->ProjectFile, many);
    auto back = test_support::new_project();
    back->ProjectFile = pd->ProjectFile;
    EXPECT_EQ(sedtrace::ReadOldProjectFile(*back, false).number(), basic::kSubscriptOutOfRange);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Error Reading Sdx File: Subscript out of range");
    EXPECT_EQ(back->NumContaminants, 20);
    EXPECT_EQ(back->ChemName(20), "NAPHTHALENE");
}

TEST_F(OldProjectFile, BadInputFailsWithTheReadingMessage) {
    const std::string good = group_of(1);
    std::string text_for_number = good;
    text_for_number.replace(text_for_number.find(" 128.17"), 7, "heavy");
    struct Case {
        const char* name;
        std::string content;
        int error;
    };
    const Case cases[] = {
        {"empty", "", basic::kInputPastEndOfFile},
        {"cut in the group", good.substr(0, good.size() / 2), basic::kInputPastEndOfFile},
        {"blank lines only", "\r\n  \r\n", basic::kInputPastEndOfFile},
        {"text where a number stands", text_for_number, basic::kTypeMismatch},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), basic::kTypeMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes(pd->ProjectFile, c.content);
        messages.shown.clear();
        auto back = test_support::new_project();
        back->ProjectFile = pd->ProjectFile;
        const basic::Status st = sedtrace::ReadOldProjectFile(*back, false);
        EXPECT_EQ(st.number(), c.error);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Error Reading Sdx File: " + st.description());
    }
}

TEST_F(OldProjectFile, AFailedWriteIsReportedAndTheOldFileSurvives) {
    write_bytes(pd->ProjectFile, "old\r\n");
    EXPECT_EQ(sedtrace::WriteOldFormatInput(*pd, 21).number(), basic::kSubscriptOutOfRange);
    EXPECT_EQ(read_bytes(pd->ProjectFile), "old\r\n");
    pd->ProjectFile = dir.file("missing/input.sdx");
    EXPECT_EQ(sedtrace::WriteOldFormatInput(*pd, 1).number(), basic::kPathNotFound);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Error Writing Sdx File: Subscript out of range");
    EXPECT_EQ(messages.shown[1].text, "Error Writing Sdx File: Path not found");
}

}  // namespace
