#include "app/core/loading_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

using sedtrace::LoadingBlock;
using sedtrace::LoadingRow;
using sedtrace::LoadingRows;
using ::testing::ElementsAre;

LoadingBlock read_text(const std::string& text, const char* name = "BENZENE             ") {
    basic::InputFile in = basic::InputFile::from_text(text);
    return sedtrace::read_loading_block(in, name);
}

LoadingRow row(double time, double flux) { return {time, flux}; }

TEST(LoadingFileTest, TheFirstBlockOfTheConstituentIsTakenWithItsTimesWhole) {
    // Blanks and letter case do not count; the second block of the name is never read.
    const LoadingBlock block = read_text(
        "\"TOLUENE\",\"108-88-3\",2\r\n0,1\r\n1,2\r\n"
        "\"  benzene  \",\"71-43-2\",3\r\n0,1.5\r\n0.5,2.5E-03\r\n10,0\r\n"
        "\"BENZENE\",\"71-43-2\",1\r\n0,99\r\n");
    EXPECT_TRUE(block.status.ok());
    EXPECT_THAT(block.rows, ElementsAre(row(0, 1.5), row(0.5, 2.5e-3), row(10, 0)));
}

TEST(LoadingFileTest, AFileWithoutTheConstituentGivesNoRowsAndNoError) {
    for (const char* text : {"", "\"TOLUENE, MIXED\",\"a,b\",1\n5,5\n\n\n", "PHENOL,x,0\n"}) {
        SCOPED_TRACE(text);
        const LoadingBlock block = read_text(text);
        EXPECT_TRUE(block.status.ok());
        EXPECT_TRUE(block.rows.empty());
    }
}

TEST(LoadingFileTest, AFailureKeepsTheRowsReadBeforeIt) {
    struct Case {
        const char* text;
        int error;
        std::size_t rows;
    };
    const Case cases[] = {
        {"\"BENZENE\",\"x\",3\n0,1\n1,", 62, 1},   // the file ends inside the block
        {"BENZENE,x,3\n0,1\nten,2\n", 13, 1},      // text for a time
        {"BENZENE,x,2\n0,1\n1,2E400\n", 6, 1},     // a flux beyond a double
        {"\"BENZENE\",\"x\",40000\n0,1\n", 6, 0},  // a count beyond 16 bits
        {"TOLUENE,x,2\n0,1\n", 62, 0},             // another block cut short
        {"TOLUENE,x,1\n0,1\nstray\n", 62, 0},      // a header without its count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LoadingBlock block = read_text(c.text);
        EXPECT_EQ(block.status.number(), c.error);
        EXPECT_EQ(block.rows.size(), c.rows);
    }
}

TEST(LoadingFileTest, ReadsAFileByItsPath) {
    test_support::TempDir dir;
    test_support::write_bytes(dir.file("loads.txt"), "\"Benzene\",\"\",1\n2000,0.25\n");
    const LoadingBlock block = sedtrace::read_loading_block(dir.file("loads.txt"), "BENZENE");
    EXPECT_TRUE(block.status.ok());
    EXPECT_THAT(block.rows, ElementsAre(row(2000, 0.25)));
    EXPECT_EQ(sedtrace::read_loading_block(dir.file("missing.txt"), "BENZENE").status.number(), 53);
}

TEST(LoadingTableTest, ASeriesBecomesRowsAndRowsBecomeTheSeries) {
    sedtrace::FluxSeries series;
    EXPECT_TRUE(sedtrace::series_rows(series).empty());
    series.LetTime(0, 0.0);
    series.LetFlux(0, 1.5);
    series.LetTime(1, 0.5);  // its flux was never written: the arrays differ in length
    EXPECT_THAT(sedtrace::series_rows(series), ElementsAre(row(0, 1.5), LoadingRow{0.5, std::nullopt}));

    const LoadingRows rows{row(0, 1), row(0.5, 2), row(3, 4)};
    sedtrace::store_series_rows(series, rows);
    EXPECT_EQ(series.Count(), 3);
    EXPECT_EQ(sedtrace::series_rows(series), rows);
    sedtrace::store_series_rows(series, {});
    EXPECT_EQ(series.Count(), 0);
}

TEST(LoadingTableTest, TheFirstRowWithAnEmptyCellIsFound) {
    EXPECT_EQ(sedtrace::first_incomplete_row({row(0, 1), row(1, 2)}), std::nullopt);
    EXPECT_EQ(sedtrace::first_incomplete_row({row(0, 1), {1.0, std::nullopt}, {std::nullopt, 2.0}}), 1u);
    EXPECT_EQ(sedtrace::first_incomplete_row({{std::nullopt, std::nullopt}}), 0u);
}

}  // namespace
