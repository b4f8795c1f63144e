#include "app/host/ato_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/host/host_mode_fixture.h"
#include "tests/support/host_files.h"

namespace {

using test_support::host::crlf;
using test_support::host::module_block;
using test_support::host::q;
using test_support::host::rec;
using test_support::host::section;

using host_test::Point;
using host_test::points;

// The block of the air source AIR1: three sets, one of each layout, over
// the square x 100..200 m, y -50..50 m. A record read item by item may
// leave its line's empty rest: the blank lines before a set header and a
// radius line stand for that.
const std::string kAirBlock = crlf({
    "2",
    "Air deposition of the source AIR1",
    "written for the tests",
    "3",
    // A polar grid: radii 50, 150, 250 m; the rays at 0 and 10 degrees reach
    // the 150 m nodes inside the square, 90 and 180 miss it.
    "1,chemicals",
    R"("NAPHTHALENE",128.17,"91-20-3",0,"x")",
    R"("Deposition","polar","grid",3)",
    R"("NAPHTHALENE","91-20-3",2,1)",
    R"(0,"yr",2)",
    R"("deposition rate","g/m^2/yr","total","")",
    R"(1,"m",4,"deg")",
    "",
    "50,150,250",
    "0,1,2,3",
    "10,4,5,6",
    "90,7,8,9",
    "180,10,11,12",
    R"("Deposition Rate","g/m^2/yr","dry","")",  // a second one adds its mean
    R"(1,"m",2,"deg")",
    "50,150,250",
    "0,100,200,300",
    "90,0,0,0",
    R"(5,"yr",1)",
    R"("air concentration","ug/m^3","","")",  // read, adds nothing
    R"(1,"m",1,"deg")",
    "50,150,250",
    "0,9,9,9",
    R"("further data set")",  // read and discarded
    R"(0,"yr",1)",
    R"("deposition rate","g/m^2/yr","","")",
    R"(1,"m",1,"deg")",
    "50,150,250",
    "0,99,99,99",
    R"(5,"yr",0)",
    R"("BENZENE","71-43-2",1,0)",  // no such constituent: read and discarded
    R"(0,"yr",1)",
    R"("deposition rate","g/m^2/yr","","")",
    R"(1,"m",1,"deg")",
    "50,150,250",
    "0,1,2,3",
    R"("PYRENE","129-00-0",0,0)",  // no time steps: the series is emptied
    // A cartesian grid: x 50..350 along the first axis, y at the head of each
    // row; the nodes at x 150 and y 50, 0, -50 lie inside.
    "1",
    R"("PHENANTHRENE",178.23,"85-01-8",0,"x")",
    "",
    R"("Deposition","Cartesian","Grid",1)",
    R"("PHENANTHRENE","85-01-8",1,0)",
    R"(2.5,"yr",1)",
    R"("deposition rate","g/m^2/yr","","")",
    R"(1,"m",4,"m")",
    "50,150,250,350",
    "100,1,2,3,4",
    "50,5,6,7,8",
    "0,9,10,11,12",
    "-50,13,14,15,16",
    // Scattered points: (150, 0) lies inside, (120, 60) and (300, 0) do not.
    "1",
    R"("ANTHRACENE",178.23,"120-12-7",0,"x")",
    R"("Deposition","polar","points",1)",
    R"("ANTHRACENE","120-12-7",1,0)",
    R"(1,"yr",1)",
    R"("deposition rate","g/m^2/yr","","")",
    R"(1,"m",0,"m")",
    "150,120,300",
    "0,60,0",
    "3",
    "4,8,100",
});

// A foreign block before the source's, and a later block of the source
// that would fail if it were read.
std::string ato_file() {
    return module_block("AIR9", crlf({"1", "a line of another module"})) + module_block("AIR1", kAirBlock) +
           module_block("AIR1", crlf({"x"}));
}

class AtoFileTest : public host_test::HostModeTest {
protected:
    void SetUp() override {
        HostModeTest::SetUp();
        pd->NumContaminants = 4;
        const char* const cas[] = {"91-20-3", "85-01-8", "120-12-7", "129-00-0"};
        for (int c = 1; c <= 4; ++c) {
            pd->ChemCASID(c) = cas[c - 1];
            pd->AirFlux(c).LetTime(0, 99.0);
            pd->AirFlux(c).LetFlux(0, 99.0);
        }
        pd->NumContaminants = 4;
        pd->RivX = 100;
        pd->RivY = 50;
        pd->RivXFar = 200;
        pd->RivYFar = -50;
    }
};

TEST_F(AtoFileTest, EachLayoutGivesItsMeanOverTheWaterBodyPerTimeStep) {
    ASSERT_TRUE(sedtrace::read_ato_text(*pd, ato_file(), "AIR1").ok());
    // (2 + 5) / 2 from the first record and 200 from the second; a step
    // without a deposition rate stores 0.
    EXPECT_EQ(points(pd->AirFlux(1)), (std::vector<Point>{{0, 203.5}, {5, 0}}));
    EXPECT_EQ(points(pd->AirFlux(2)), (std::vector<Point>{{2.5, (6 + 10 + 14) / 3.0}}));
    EXPECT_EQ(points(pd->AirFlux(3)), (std::vector<Point>{{1, 4}}));
    EXPECT_EQ(pd->AirFlux(4).Count(), 0);
}

TEST_F(AtoFileTest, OnlyTheFirstBlockOfTheSourceIsReadAndOtherSourcesChangeNothing) {
    // A second entry of the same chemical replaces what the first gave.
    const std::string twice =
        module_block("AIR1", crlf({"0", "1", "1", R"("A",1,"91-20-3",0,"x")", R"("D","polar","points",2)",
                                   R"("A","91-20-3",1,0)", R"(0,"yr",0)", R"("A","91-20-3",1,0)", R"(7,"yr",0)"}));
    ASSERT_TRUE(sedtrace::read_ato_text(*pd, twice + ato_file(), "AIR1").ok());
    EXPECT_EQ(points(pd->AirFlux(1)), (std::vector<Point>{{7, 0}}));
    EXPECT_EQ(points(pd->AirFlux(2)), (std::vector<Point>{{99, 99}}));

    ASSERT_TRUE(sedtrace::read_ato_text(*pd, ato_file(), "air1").ok());  // identities match exactly
    EXPECT_EQ(points(pd->AirFlux(2)), (std::vector<Point>{{99, 99}}));
}

TEST_F(AtoFileTest, AWalkThatLeavesTheFileOrItsCountsFailsWithTheRuntimesError) {
    const auto source = [](std::initializer_list<std::string_view> lines) { return module_block("AIR1", crlf(lines)); };
    struct Case {
        const char* what;
        std::string text;
        int error;
    };
    const Case cases[] = {
        {"a block longer than the file", q("AIR9") + ",3\r\nonly one line\r\n", basic::kInputPastEndOfFile},
        {"header lines past the end", source({"500", "h"}), basic::kInputPastEndOfFile},
        {"a negative count", source({"0", "-1"}), basic::kSubscriptOutOfRange},
        {"a count beyond 16 bits", source({"0", "40000"}), basic::kOverflow},
        {"a count that is text", source({"0", "x"}), basic::kTypeMismatch},
        {"a set header without its count", source({"0", "1", "0", R"("D","polar","grid")"}),
         basic::kSubscriptOutOfRange},
        {"time steps past the end", source({"0", "1", "0", R"("D","polar","grid",1)", R"("A","91-20-3",30000,0)"}),
         basic::kInputPastEndOfFile},
        {"a time that is not a number",
         source({"0", "1", "0", R"("D","polar","grid",1)", R"("A","91-20-3",1,0)", R"(soon,"yr",0)"}),
         basic::kTypeMismatch},
        {"a grid row without its value",
         source({"0", "1", "0", R"("D","polar","grid",1)", R"("A","91-20-3",1,0)", R"(0,"yr",1)",
                 R"("deposition rate","","","")", R"(1,"m",1,"deg")", "50,150", "0,1"}),
         basic::kSubscriptOutOfRange},
    };
    for (const Case& c : cases) EXPECT_EQ(sedtrace::read_ato_text(*pd, c.text, "AIR1").number(), c.error) << c.what;
}

TEST_F(AtoFileTest, TheModulesLocationComesFromTheRecordsAfterItsNameRecord) {
    struct Case {
        const char* what;
        std::string gid;
        std::array<double, 3> location;
    };
    const std::string other = section("csm", {rec("modid", q("AIR1")), "\"a record, not a line\",x\r\n"});
    // An identity in capitals finds its name record, whose key is compared in lower case.
    const Case cases[] = {
        {"after other sections, skipped line by line",
         other + section("fui", {rec("rivname", q("SED7")), rec("airx", "1"), rec("airname", q("AIR1")),
                                 rec("AIRX", "2.5"), rec("airy", "-3"), rec("airz", ".25"), rec("airx", "7")}),
         {2.5, -3, 0.25}},
        {"not there", section("fui", {rec("airname", q("AIR2")), rec("airx", "1")}), {0, 0, 0}},
        // Without its z record the section ends at its count; a later one goes on.
        {"over two sections",
         section("fui", {rec("airname", q("AIR1")), rec("airx", "4")}) + section("x", {rec("airy", "9")}) +
             section("FUI", {rec("airy", "5"), rec("airz", "6")}),
         {4, 5, 6}},
    };
    for (const Case& c : cases) {
        const basic::Result<std::array<double, 3>> location = sedtrace::read_module_location(c.gid, "AIR1");
        ASSERT_TRUE(location.ok()) << c.what << ": " << location.status().description();
        EXPECT_EQ(location.value(), c.location) << c.what;
    }
    EXPECT_EQ(
        sedtrace::read_module_location(section("fui", {rec("airname", q("AIR1")), rec("airx", q("east"))}), "AIR1")
            .number(),
        basic::kTypeMismatch);
    EXPECT_EQ(sedtrace::read_module_location(q("fui") + ",3\r\n" + rec("airname", q("AIR1")), "AIR1").number(),
              basic::kInputPastEndOfFile);
}

TEST_F(AtoFileTest, TheHostRunMovesTheWaterBodyIntoTheSourcesFrameAndReadsTheFile) {
    // The source at (10, 20, .5) km, the water body's corner at (10.1, 20.05, .5) km.
    test_support::write_bytes(dir.file("in.gid"), section("fui", {rec("airname", q("AIR1")), rec("airx", "10"),
                                                                  rec("airy", "20"), rec("airz", ".5")}));
    test_support::write_bytes(dir.file("in.ato"), ato_file());
    test_support::write_bytes(dir.file("in.afx"), "an earlier run's series");
    pd->RivX = 10.1;
    pd->RivY = 20.05;
    pd->RivZ = 0.5;
    pd->WaterSurfaceArea = 0;  // derived from the depth and the flow over the residence time: 10,000 m^2
    pd->WaterDepth = 2;
    pd->FlowThrough = 40000;
    pd->Tau = 0.5;
    EXPECT_EQ(logged_end([&] { sedtrace::ReadAtoFile(*pd, pd->CmdArgs(0), "AIR1"); }), "returned");
    EXPECT_NEAR(pd->RivX, 100, 1e-9);
    EXPECT_NEAR(pd->RivY, 50, 1e-9);
    EXPECT_EQ(pd->RivZ, 0);
    EXPECT_NEAR(pd->RivXFar, 200, 1e-9);
    EXPECT_NEAR(pd->RivYFar, -50, 1e-9);
    EXPECT_FALSE(std::filesystem::exists(dir.file("in.afx")));
    EXPECT_EQ(points(pd->AirFlux(3)), (std::vector<Point>{{1, 4}}));
}

TEST_F(AtoFileTest, HostRunFailuresGoToTheRunLogAndEndTheProgram) {
    test_support::write_bytes(dir.file("in.gid"), section("fui", {}));
    pd->WaterSurfaceArea = 10000;
    EXPECT_EQ(logged_end([&] { sedtrace::ReadAtoFile(*pd, pd->CmdArgs(0), "AIR1"); }), "53: File not found\r\n");
    // Without a location the coordinates are only taken to metres.
    EXPECT_EQ(pd->RivX, 100000);
    EXPECT_EQ(pd->RivXFar, 100100);

    ASSERT_TRUE(sedtrace::CreateErrorLog(*pd).ok());
    test_support::write_bytes(dir.file("in.ato"), module_block("AIR1", crlf({"2", "h"})));
    EXPECT_EQ(logged_end([&] { sedtrace::ReadAtoFile(*pd, pd->CmdArgs(0), "AIR1"); }),
              "62: Input past end of file\r\n");

    ASSERT_TRUE(sedtrace::CreateErrorLog(*pd).ok());
    std::filesystem::remove(dir.file("in.gid"));
    EXPECT_EQ(logged_end([&] { sedtrace::ReadAtoFile(*pd, pd->CmdArgs(0), "AIR1"); }), "53: File not found\r\n");
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
