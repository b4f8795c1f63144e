#include "app/core/layer_file.h"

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

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

class LayerFile : public testing::Test {
protected:
    void SetUp() override {
        ProjectData& p = *pd;
        p.LayerFile = dir.file("layer.lyr");
        p.NumContaminants = 1;
        p.NumVarPor = 2;
        p.DeepSedPorosityZ(1) = 0.1;
        p.LDeepSedPorosity(1) = 0.7;
        p.DeepSedPorosityZ(2) = 0.3;
        p.LDeepSedPorosity(2) = 0.6;
        p.DeepSedPorosity = 0.65;
        p.NumVarSG = 2;
        p.DeepSedSpecGravZ(1) = 0.3;
        p.DeepSedSpecGrav(1) = 2.6;
        p.DeepSedSpecGravZ(2) = 0.5;
        p.DeepSedSpecGrav(2) = 2.4;
        p.DeepSedParticleDen = 2.5;
        p.NumVarFoc = 1;
        p.DeepSedFocZ(1) = 0.4;
        p.DeepSedFoc(1) = 0.125;
        p.NumVarIC(1) = 1;
        p.InitConcDeepSedZ(1, 1) = 0.2;
        p.InitConcDeepSed(1, 1) = 12;
        p.DeepSedInitConc(1) = 10;
    }

    test_support::MessageRecorder messages;
    test_support::TempDir dir;
    std::unique_ptr<ProjectData> pd = test_support::new_project();
};

TEST_F(LayerFile, BlocksHaveTheirCaptionsColumnsAndMergedDepths) {
    ASSERT_TRUE(sedtrace::WriteLayerFile(*pd, 1).ok());
    // Depths of the porosity (.1, .3), specific-gravity (.3 again, .5) and
    // concentration (.2) profiles, sorted; each row (1 - porosity) x SG x 1e6
    // x concentration from step look-ups, the scalars where no point lies deeper.
    const std::string expected = " 1 " + blanks(11) +
                                 " 4 \r\n"
                                 "        Z        Concentration is " +
                                 blanks(8) +
                                 "VARIABLE\r\n"
                                 "    ---------    ---------\r\n"
                                 "1.0000E-01" +
                                 blanks(4) +
                                 "9.3600E+06\r\n"  // p .7, g 2.6, c 12
                                 "2.0000E-01" +
                                 blanks(4) +
                                 "1.2480E+07\r\n"  // p .6, g 2.6, c 12
                                 "3.0000E-01" +
                                 blanks(4) +
                                 "1.0400E+07\r\n"  // p .6, g 2.6, c 10 (scalar)
                                 "5.0000E-01" +
                                 blanks(4) +
                                 "8.4000E+06\r\n"  // p .65 (scalar), g 2.4, c 10
                                 " 2 " +
                                 blanks(11) +
                                 " 2 \r\n"
                                 "        Z        Porosity is " +
                                 blanks(13) +
                                 "VARIABLE\r\n"
                                 "    ---------    ---------\r\n"
                                 "1.0000E-01" +
                                 blanks(4) +
                                 "7.0000E-01\r\n"
                                 "3.0000E-01" +
                                 blanks(4) +
                                 "6.0000E-01\r\n"
                                 " 3 " +
                                 blanks(11) +
                                 " 1 \r\n"
                                 "        Z        FOC is " +
                                 blanks(4) +
                                 "VARIABLE\r\n"
                                 "    ---------    ---------\r\n"
                                 "4.0000E-01" +
                                 blanks(4) +
                                 "1.2500E-01\r\n"
                                 " 4 " +
                                 blanks(11) +
                                 " 2 \r\n"
                                 "        Z        SG is " +
                                 blanks(5) +
                                 "VARIABLE\r\n"
                                 "    ---------    -------------\r\n"
                                 "3.0000E-01" +
                                 blanks(4) +
                                 "2.6000E+00\r\n"
                                 "5.0000E-01" +
                                 blanks(4) + "2.4000E+00\r\n";
    EXPECT_EQ(read_bytes(pd->LayerFile), expected);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LayerFile, KindIsVariableWhenTheFirstConstituentOrAProfileHasSeveralPoints) {
    pd->NumVarPor = 1;
    pd->NumVarSG = 0;
    ASSERT_TRUE(sedtrace::WriteLayerFile(*pd, 1).ok());
    const std::string fixed = read_bytes(pd->LayerFile);
    EXPECT_NE(fixed.find("Concentration is " + blanks(8) + "FIXED\r\n"), std::string::npos);
    EXPECT_EQ(fixed.find("VARIABLE"), std::string::npos);
    EXPECT_EQ(fixed.find(" 4 "), std::string::npos);  // no specific-gravity block

    // Constituent 1's count decides, also for the file of constituent 2.
    pd->NumContaminants = 2;
    pd->NumVarIC(1) = 2;
    pd->InitConcDeepSedZ(1, 2) = 0.4;
    pd->NumVarIC(2) = 1;
    pd->InitConcDeepSedZ(2, 1) = 0.2;
    ASSERT_TRUE(sedtrace::WriteLayerFile(*pd, 2).ok());
    EXPECT_NE(read_bytes(pd->LayerFile).find("Concentration is " + blanks(8) + "VARIABLE"), std::string::npos);
}

TEST_F(LayerFile, ConstituentWithoutProfileGetsItsDefaultPoint) {
    pd->NumVarPor = 0;
    pd->NumVarSG = 0;
    pd->NumVarFoc = 0;
    pd->NumVarIC(1) = 0;
    pd->L_contamSedDepth = 0.5;
    pd->Z_depthOfMixedLayer = 10;
    ASSERT_TRUE(sedtrace::WriteLayerFile(*pd, 1).ok());
    EXPECT_EQ(pd->NumVarIC(1), 1);
    EXPECT_DOUBLE_EQ(pd->InitConcDeepSedZ(1, 1), 0.4);
    EXPECT_EQ(pd->InitConcDeepSed(1, 1), 10);
    // (1 - .65) x 2.5 x 1e6 x 10 at the one depth
    EXPECT_EQ(read_bytes(pd->LayerFile), " 1 " + blanks(11) + " 1 \r\n" + "        Z        Concentration is " +
                                             blanks(8) + "FIXED\r\n" + "    ---------    ---------\r\n" + "4.0000E-01" +
                                             blanks(4) + "8.7500E+06\r\n");
}

TEST_F(LayerFile, ReadBackStoresProfilesAndTheirFirstValuesAsScalars) {
    ASSERT_TRUE(sedtrace::WriteLayerFile(*pd, 1).ok());
    auto back = test_support::new_project();
    back->LayerFile = pd->LayerFile;
    ASSERT_TRUE(sedtrace::ReadLayerFile(*back, false).ok());
    EXPECT_EQ(back->NumVarIC(1), 4);
    EXPECT_EQ(back->InitConcDeepSedZ(1, 2), 0.2);
    EXPECT_EQ(back->InitConcDeepSed(1, 2), 1.248e7);  // volume-based, as written
    EXPECT_EQ(back->DeepSedInitConc(1), 9.36e6);
    EXPECT_EQ(back->LayerFileKind, "VARIABLE");
    EXPECT_EQ(back->NumVarPor, 2);
    EXPECT_EQ(back->LDeepSedPorosity(2), 0.6);
    EXPECT_EQ(back->DeepSedPorosity, 0.7);
    EXPECT_EQ(back->NumVarFoc, 1);
    EXPECT_EQ(back->WghtFracCarbonSolidsInSed, 0.125);
    EXPECT_EQ(back->NumVarSG, 2);
    EXPECT_EQ(back->DeepSedSpecGravZ(2), 0.5);
    EXPECT_EQ(back->DeepSedParticleDen, 2.6);

    // Skipping constituents keeps constituent 1's profile and kind, but the
    // deep-sediment profiles are always replaced (a missing block leaves 0).
    auto own = test_support::new_project();
    own->LayerFile = pd->LayerFile;
    own->NumVarIC(1) = 1;
    own->InitConcDeepSed(1, 1) = 3;
    own->DeepSedInitConc(1) = 3;
    own->LayerFileKind = "FIXED";
    write_bytes(own->LayerFile, read_bytes(own->LayerFile).substr(0, read_bytes(own->LayerFile).find(" 3 ")));
    own->NumVarFoc = 3;
    ASSERT_TRUE(sedtrace::ReadLayerFile(*own, true).ok());
    EXPECT_EQ(own->NumVarIC(1), 1);
    EXPECT_EQ(own->InitConcDeepSed(1, 1), 3);
    EXPECT_EQ(own->DeepSedInitConc(1), 3);
    EXPECT_EQ(own->LayerFileKind, "FIXED");
    EXPECT_EQ(own->NumVarPor, 2);
    EXPECT_EQ(own->NumVarFoc, 0);
}

TEST_F(LayerFile, CaptionKindsBlockZeroAndUnknownBlocks) {
    struct Case {
        const char* name;
        std::string content;
        const char* kind;
        int16_t porosity_points;
    };
    const std::string head = " 1             1 \r\n";
    const std::string row = ".1 5\r\n";
    const Case cases[] = {
        {"FIXED", head + "        Z        Concentration is            FIXED\r\n-\r\n" + row, "FIXED", 0},
        {"VARIABLE", head + "        Z        Concentration is            VARIABLE\r\n-\r\n" + row, "VARIABLE", 0},
        {"no kind word", head + "Z Concentration\r\n-\r\n" + row, "VARIABLE", 0},
        {"lower-case word", head + "Z fixed\r\n-\r\n" + row, "VARIABLE", 0},
        {"word anywhere", head + "xFIXEDx\r\n-\r\n" + row, "FIXED", 0},
        {"block 0 ends the file", head + "FIXED\r\n-\r\n" + row + " 0\r\nanything at all\r\n", "FIXED", 0},
        {"unknown block passed over", head + "FIXED\r\n-\r\n" + row + " 7  0\r\n 2  1\r\nVARIABLE\r\n-\r\n.2 .4\r\n",
         "VARIABLE", 1},
        // Blank lines after the last block are the end of the file, not a block.
        {"blank lines at the end", head + "FIXED\r\n-\r\n" + row + " 2  1\r\nFIXED\r\n-\r\n.2 .4\r\n\r\n \t\r\n",
         "FIXED", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes(pd->LayerFile, c.content);
        ASSERT_TRUE(sedtrace::ReadLayerFile(*pd, false).ok());
        EXPECT_EQ(pd->LayerFileKind, c.kind);
        EXPECT_EQ(pd->NumVarIC(1), 1);
        EXPECT_EQ(pd->DeepSedInitConc(1), 5);
        EXPECT_EQ(pd->NumVarPor, c.porosity_points);
    }
    EXPECT_EQ(pd->DeepSedPorosity, 0.4);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LayerFile, BadInputFailsWithTheReadingMessage) {
    ASSERT_TRUE(sedtrace::WriteLayerFile(*pd, 1).ok());
    const std::string good = read_bytes(pd->LayerFile);
    std::string text_row = good;
    text_row.replace(text_row.find("9.3600E+06"), 10, "much");
    std::string many_points = good;
    many_points.replace(many_points.find(" 4 "), 3, " 22");
    std::string many_porosity = good;
    many_porosity.replace(many_porosity.find(" 2 \r\n"), 3, " 22");
    std::string negative = good;
    negative.replace(negative.find(" 4 "), 3, "-1 ");
    struct Case {
        const char* name;
        std::string content;
        int error;
    };
    const Case cases[] = {
        {"empty", "", basic::kInputPastEndOfFile},
        {"header only", " 1    2\r\n", basic::kInputPastEndOfFile},
        {"cut in the rows", good.substr(0, good.find("3.0000E-01")), basic::kInputPastEndOfFile},
        {"text where a number stands", text_row, basic::kTypeMismatch},
        {"22 concentration points", many_points, basic::kSubscriptOutOfRange},
        {"22 porosity points", many_porosity, basic::kSubscriptOutOfRange},
        {"negative count", negative, basic::kSubscriptOutOfRange},
        {"binary", std::string("\0\x01\x02\xff\xfe\r\n", 7), basic::kTypeMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes(pd->LayerFile, c.content);
        messages.shown.clear();
        const basic::Status st = sedtrace::ReadLayerFile(*pd, false);
        EXPECT_EQ(st.number(), c.error);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Error Reading Layer File: " + st.description());
        EXPECT_LE(pd->NumVarIC(1), 21);
        EXPECT_LE(pd->NumVarPor, 21);
    }
}

TEST_F(LayerFile, AFailedWriteIsReported) {
    pd->LayerFile = dir.file("missing/layer.lyr");
    EXPECT_EQ(sedtrace::WriteLayerFile(*pd, 1).number(), basic::kPathNotFound);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Error Writing Layer File: Path not found");
}

TEST(SortByDepth, SortsFromElementOneAndLeavesElementZero) {
    std::vector<double> list{99, 0.5, 0.1, 0.3, 0.1, -1};
    sedtrace::SortByDepth(list);
    EXPECT_EQ(list, (std::vector<double>{99, -1, 0.1, 0.1, 0.3, 0.5}));
    std::vector<double> just_zero{7};
    sedtrace::SortByDepth(just_zero);
    EXPECT_EQ(just_zero, std::vector<double>{7});
    std::vector<double> empty;
    sedtrace::SortByDepth(empty);
    EXPECT_TRUE(empty.empty());
}

}  // namespace
