#include "app/host/wff_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/host/host_mode_fixture.h"
#include "tests/support/host_files.h"

namespace {

using test_support::host::crlf;
using test_support::host::module_block;

using host_test::Point;
using host_test::points;

// The content of the upstream module RIV3: two header lines and three
// locations, the first after another module (skipped with its additional
// series), the second for every module, the third never reached.
const std::string kUpstream = crlf({
    "2",
    "\"======\"",
    "\" written by hand\"",
    "3",
    R"("SED9","Surface Water",100,"m",2,"m",0,"m",0,"m/yr",2)",
    R"("yr","m^3/yr",2)",
    "0,5E+06",
    "30,5E+06",
    R"("NAPHTHALENE","91-20-3","yr","g/y",2,2,1)",
    "0.000E+000, 1.000E+000, 2.000E+000",
    "1.000E+000, 1.000E+000, 2.000E+000",
    R"("extra","91-20-3","yr","g/y",1,1,"a","b")",
    "0.000E+000, 7.000E+000",
    R"("PHENANTHRENE","85-01-8","yr","g/y",1,2,0)",
    "0.000E+000, 1.000E+000, 2.000E+000",
    R"("all","Surface Water",100,"m",2,"m",0,"m",0,"m/yr",4)",
    R"("yr","m^3/yr",1)",
    "0,5E+06",
    R"("NAPHTHALENE","91-20-3","yr","g/y",3,2,2)",
    "0.000E+000, 1.500E+001, 5.000E-001",
    "1.000E+000, 1.000E+001,  ",  // the second column empty: no flux at that time
    "2.000E+000, 1.200E+001, 0",
    R"("extra","91-20-3","yr","g/y",1,1,"a","b")",
    "9, 9",
    R"("extra","91-20-3","yr","g/y",0,1,"a","b")",
    R"("BENZENE","71-43-2","yr","g/y",1,1,0)",  // no such constituent
    "0, 5",
    R"("PHENANTHRENE","85-01-8","yr","g/y",1,1,0)",  // one column: the flux alone
    "4, 6.5",
    R"("PHENANTHRENE","85-01-8","yr","g/y",1,2,0)",  // named again: the last block stands
    "5, 1, 2",
    R"("SED7","Surface Water",100,"m",2,"m",0,"m",0,"m/yr",1)",
    R"("yr","m^3/yr",0)",
    R"("NAPHTHALENE","91-20-3","yr","g/y",1,1,0)",
    "0, 1000",
});

class WffFileTest : public host_test::HostModeTest {
protected:
    void SetUp() override {
        HostModeTest::SetUp();
        pd->NumContaminants = 3;
        const char* const cas[] = {"91-20-3", "85-01-8", "129-00-0"};
        for (int c = 1; c <= 3; ++c) {
            pd->ChemCASID(c) = cas[c - 1];
            pd->WaterFlux(c).LetTime(0, 99.0);
            pd->WaterFlux(c).LetFlux(0, 99.0);
        }
    }
    basic::Status read(const std::string& text) { return sedtrace::read_wff_text(*pd, text, "RIV3", "SED7"); }
};

TEST_F(WffFileTest, TheFirstLocationForThisModuleReplacesTheSeriesItNames) {
    // Another module's block first, and a later block of the source that
    // would fail if it were read.
    ASSERT_TRUE(read(module_block("RIV1", crlf({"1", "x"})) + module_block("RIV3", kUpstream) +
                     module_block("RIV3", crlf({"x"})))
                    .ok());
    EXPECT_EQ(points(pd->WaterFlux(1)), (std::vector<Point>{{0, 15.5}, {1, 0}, {2, 12}}));
    EXPECT_EQ(points(pd->WaterFlux(2)), (std::vector<Point>{{5, 3}}));
    EXPECT_EQ(points(pd->WaterFlux(3)), (std::vector<Point>{{99, 99}}));
}

TEST_F(WffFileTest, ALocationNamedAfterThisModuleCountsInAnyLetterCase) {
    const std::string own = crlf({"0", "1", R"("sed7","Surface Water",1,"m",1,"m",0,"m",0,"m/yr",1)",
                                  R"("yr","m^3/yr",0)", R"("PYRENE","129-00-0","yr","g/y",1,1,0)", "3, 4"});
    // A block whose locations are all someone else's leads on to the next.
    const std::string elsewhere =
        crlf({"0", "1", R"("SED9","Surface Water",1,"m",1,"m",0,"m",0,"m/yr",0)", R"("yr","m^3/yr",0)"});
    ASSERT_TRUE(read(module_block("RIV3", elsewhere) + module_block("RIV3", own)).ok());
    EXPECT_EQ(points(pd->WaterFlux(3)), (std::vector<Point>{{3, 4}}));
    EXPECT_EQ(points(pd->WaterFlux(1)), (std::vector<Point>{{99, 99}}));
    // Another source's file changes nothing.
    ASSERT_TRUE(sedtrace::read_wff_text(*pd, module_block("RIV3", kUpstream), "riv3", "SED7").ok());
    EXPECT_EQ(points(pd->WaterFlux(1)), (std::vector<Point>{{99, 99}}));
}

TEST_F(WffFileTest, AWalkThatLeavesTheFileOrItsLinesFailsWithTheRuntimesError) {
    const auto block = [](std::initializer_list<std::string_view> lines) { return module_block("RIV3", crlf(lines)); };
    const std::string location = R"("all","Surface Water",1,"m",1,"m",0,"m",0,"m/yr",1)";
    struct Case {
        const char* what;
        std::string text;
        int error;
    };
    const Case cases[] = {
        {"a block longer than the file", "\"RIV1\",2\r\nx\r\n", basic::kInputPastEndOfFile},
        {"header lines past the end", block({"20", "x"}), basic::kInputPastEndOfFile},
        {"a negative count", block({"0", "-2"}), basic::kSubscriptOutOfRange},
        {"a count beyond 16 bits", block({"0", "32768"}), basic::kOverflow},
        {"a location without its constituent count", block({"0", "1", R"("all","Surface Water")"}),
         basic::kSubscriptOutOfRange},
        {"a location name of one character", block({"0", "1", R"(x,,,,,,,,,,0)"}), basic::kInvalidProcedureCall},
        {"data lines past the end",
         block({"0", "1", location, R"("yr","m^3/yr",0)", R"("A","91-20-3","yr","g/y",5,1,0)", "0, 1"}),
         basic::kInputPastEndOfFile},
        {"a flux that is text",
         block({"0", "1", location, R"("yr","m^3/yr",0)", R"("A","91-20-3","yr","g/y",1,1,0)", "0, much"}),
         basic::kTypeMismatch},
        {"a point without its second column",
         block({"0", "1", location, R"("yr","m^3/yr",0)", R"("A","91-20-3","yr","g/y",1,2,0)", "0, 1"}),
         basic::kSubscriptOutOfRange},
        {"a sum beyond the doubles",
         block({"0", "1", location, R"("yr","m^3/yr",0)", R"("A","91-20-3","yr","g/y",1,2,0)", "0, 1E308, 1E308"}),
         basic::kOverflow},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.text).number(), c.error) << c.what;
}

TEST_F(WffFileTest, HostRunFailuresGoToTheRunLogAndEndTheProgram) {
    EXPECT_EQ(logged_end([&] { sedtrace::ReadWffFile(*pd, pd->CmdArgs(0), "RIV3"); }), "53: File not found\r\n");
    ASSERT_TRUE(sedtrace::CreateErrorLog(*pd).ok());
    test_support::write_bytes(dir.file("in.wff"), module_block("RIV3", kUpstream));
    EXPECT_EQ(logged_end([&] { sedtrace::ReadWffFile(*pd, pd->CmdArgs(0), "RIV3"); }), "returned");
    EXPECT_EQ(points(pd->WaterFlux(2)), (std::vector<Point>{{5, 3}}));
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
