// The readers of model.inp, hk.dat, input.sdx, layer.lyr and the loading
// files, fed with the layouts the program writes.
#include <gtest/gtest.h>

#include "engine/flux_file.h"
#include "engine/hk_file.h"
#include "engine/layer_file.h"
#include "engine/model_inp_file.h"
#include "engine/sdx_file.h"
#include "tests/engine/engine_fixture.h"

namespace sdv {
namespace {

using test::example_hk;
using test::example_inputs;
using test::example_layer;

TEST(ModelInpFile, ClassifiesLoadingFilesAndReadsDuplicatesOnce) {
    const auto inp = parse_model_inp(
        "/p/input.sdx\r\n/p/model.dat\r\n/p/layer.lyr\r\n/p/input.afx\r\n/p/input.wfx\r\n/p/input.AFX\r\n"
        "/p/input.afx\r\nVersion 4.3\r\n");
    ASSERT_TRUE(inp) << inp.reason();
    EXPECT_EQ(inp->input_path, "/p/input.sdx");
    EXPECT_EQ(inp->results_path, "/p/model.dat");
    EXPECT_EQ(inp->layer_path, "/p/layer.lyr");
    EXPECT_EQ(inp->air_paths, (std::vector<std::string>{"/p/input.afx", "/p/input.AFX"}));
    EXPECT_EQ(inp->water_paths, (std::vector<std::string>{"/p/input.wfx"}));
    EXPECT_TRUE(inp->version_expected);

    const auto steady = parse_model_inp("a\nb\nc\nVersion 4.2\n");
    ASSERT_TRUE(steady);
    EXPECT_TRUE(steady->air_paths.empty());
    EXPECT_FALSE(steady->version_expected);
    EXPECT_EQ(steady->version, "Version 4.2");
}

TEST(ModelInpFile, RejectsMalformedLists) {
    const struct {
        const char* text;
        const char* reason_part;
    } cases[] = {
        {"", "inputs path"},
        {"a\nb\n", "layer file path"},
        {"a\nb\nc\n", "Version"},
        {"a\nb\nc\nd.dat\nVersion 4.3\n", "neither an .afx nor a .wfx"},
        {"a\nb\nc\n1.afx\n2.afx\n3.wfx\n4.wfx\n5.wfx\nVersion 4.3\n", "more than 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto inp = parse_model_inp(c.text);
        ASSERT_FALSE(inp);
        EXPECT_NE(inp.reason().find(c.reason_part), std::string::npos) << inp.reason();
    }
}

TEST(HkFile, ReadsTheFixedColumnsTheProgramWrites) {
    HkParameters written = example_hk();
    written.HKEndTime = 12345.5;
    written.HKEnhancedDiff = 1e-5;
    written.HKEnhancedMixDepth = 7;
    const std::string text = test::hk_text(written);
    ASSERT_NE(text.find("1.00E-05       7"), std::string::npos) << text;
    const auto hk = parse_hk(text);
    ASSERT_TRUE(hk) << hk.reason();
    EXPECT_DOUBLE_EQ(hk->HKEndTime, 12345.5);
    EXPECT_EQ(hk->HKTimeSteps, 10);
    EXPECT_EQ(hk->HKPrintFreq, 100);
    EXPECT_EQ(hk->HKPrintLayers, 10);
    EXPECT_DOUBLE_EQ(hk->HKEnhancedDiff, 1e-5);
    EXPECT_EQ(hk->HKEnhancedMixDepth, 7);
}

TEST(HkFile, FailsOnAFieldThatDoesNotConvertWhole) {
    const struct {
        const char* text;
        const char* reason_part;
    } cases[] = {
        // A 10-character number: columns 1-8 hold "1.0000E-".
        {"   10.00\n      10\n     100      10\n1.0000E-05       0\n", "HKEnhancedDiff"},
        {"   10.00\n    10.5\n     100      10\n0.000000       0\n", "HKTimeSteps"},
        {"   10.00\n      10\n     100\n0.000000       0\n", "HKPrintLayers"},
        {"   ten  \n      10\n     100      10\n0.000000       0\n", "HKEndTime"},
        {"    0.00\n      10\n     100      10\n0.000000       0\n", "HKEndTime must be greater than 0"},
        {"   10.00\n       0\n     100      10\n0.000000       0\n", "HKTimeSteps must be greater than 0"},
        {"   10.00\n      10\n     100       0\n0.000000       0\n", "HKPrintLayers must be greater than 0"},
        {"   10.00\n      10\n     100      10\n0.000000      -1\n", "HKEnhancedMixDepth must not be negative"},
        {"1.00E+07\n      10\n     100      10\n0.000000       0\n", "limit"},
        {"   10.00\n      10\n     100      10\n", "4 are needed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto hk = parse_hk(c.text);
        ASSERT_FALSE(hk);
        EXPECT_NE(hk.reason().find(c.reason_part), std::string::npos) << hk.reason();
    }
}

TEST(SdxFile, ReadsTheFortyLinesWithTheNameWhole) {
    SdxInput written = example_inputs();
    written.ChemName = "PCB 1254            ";
    const auto sdx = parse_sdx(test::sdx_text(written) + " 99\r\n");  // a second group is not read
    ASSERT_TRUE(sdx) << sdx.reason();
    for (int line = 1; line <= kSdxLines; ++line) {
        if (line == kSdxNameLine) continue;
        SCOPED_TRACE(line);
        EXPECT_DOUBLE_EQ(sdx_value(*sdx, line), sdx_value(written, line));
    }
    EXPECT_EQ(sdx->ChemName, "PCB 1254            ");
}

TEST(SdxFile, NamesTheLineThatIsNotANumber) {
    std::string text = test::sdx_text(example_inputs());
    text.replace(text.find(" 10\r\n .0006"), 3, " ten");
    const auto sdx = parse_sdx(text);
    ASSERT_FALSE(sdx);
    EXPECT_NE(sdx.reason().find("line 12 (Sw)"), std::string::npos) << sdx.reason();

    const auto short_file = parse_sdx(" 1\n 2\n");
    ASSERT_FALSE(short_file);
    EXPECT_NE(short_file.reason().find("has 2 lines"), std::string::npos);
}

TEST(LayerFile, ReadsAllBlocksAndSkipsUnknownOnes) {
    LayerData written;
    written.concentration = {{0.1, 0.2, 0.3, 0.5}, {1e7, 2e7, 0, 5e6}};
    written.porosity = DepthProfile{{0.1, 0.3}, {0.4, 0.6}};
    written.foc = DepthProfile{{0.5}, {0.03}};
    written.sg = DepthProfile{{0.3, 0.5}, {2.6, 2.7}};
    std::string text = test::layer_text(written);
    // A block the engine does not know goes between; it is skipped whole.
    const auto sg_at = text.find("\r\n 4 ") + 2;
    text.insert(sg_at, " 9            2 \r\nsome caption\r\nrule\r\n1 2\r\n3 4\r\n");
    // The kind word of the concentration caption starts in column 43.
    const auto caption = text.substr(text.find("        Z        Concentration is "), 50);
    ASSERT_EQ(caption.find("VARIABLE"), 42u) << text;
    const auto layer = parse_layer(text);
    ASSERT_TRUE(layer) << layer.reason();
    EXPECT_EQ(layer->concentration.z, written.concentration.z);
    EXPECT_EQ(layer->concentration.v, written.concentration.v);
    ASSERT_TRUE(layer->porosity && layer->foc && layer->sg);
    EXPECT_EQ(layer->porosity->v, written.porosity->v);
    EXPECT_EQ(layer->foc->v, written.foc->v);
    EXPECT_EQ(layer->sg->z, written.sg->z);

    // Block 0 ends the reading: what follows is not looked at.
    const auto ended = parse_layer(test::layer_text(example_layer()) + " 0 \r\ngarbage\r\n");
    ASSERT_TRUE(ended) << ended.reason();
    EXPECT_FALSE(ended->porosity);
}

TEST(LayerFile, RejectsBrokenBlocks) {
    const std::string good = test::layer_text(example_layer());
    const struct {
        std::string text;
        const char* reason_part;
    } cases[] = {
        {"", "no concentration block"},
        {" 1            3 \r\ncaption\r\nrule\r\n1 2\r\n", "promises 3 rows"},
        {" 1            1 \r\ncaption\r\n", "ends inside the header"},
        {" 1            1 \r\ncaption\r\nrule\r\n1.0000E-01\r\n", "not a row"},
        {" 1            1 \r\ncaption\r\nrule\r\n1.0000E-01 x\r\n", "not a row"},
        {" x\r\n", "not a block header"},
        {" 1\r\n", "no row count"},
        {" 1           -1 \r\n", "not a count"},
        {good + good, "appears twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto layer = parse_layer(c.text);
        ASSERT_FALSE(layer);
        EXPECT_NE(layer.reason().find(c.reason_part), std::string::npos) << layer.reason();
    }
}

TEST(FluxFile, ReadsRecordsSortedAndInterpolates) {
    const auto file = parse_flux(test::flux_text("A, B", "91-20-3", {{10, 3}, {0, 1}, {5, 2}, {5, 4}}), "input.wfx");
    ASSERT_TRUE(file) << file.reason();
    EXPECT_EQ(file->name, "A, B");
    EXPECT_EQ(file->cas, "91-20-3");
    const FluxSeries& s = file->series;
    EXPECT_EQ(s.time(), (std::vector<double>{0, 5, 5, 10}));
    EXPECT_EQ(s.flux(), (std::vector<double>{1, 2, 4, 3}));  // stable: 2 before 4
    EXPECT_DOUBLE_EQ(s.at(-1), 1);                           // before the first time
    EXPECT_DOUBLE_EQ(s.at(2.5), 1.5);                        // linear
    EXPECT_DOUBLE_EQ(s.at(7.5), 3.5);                        // after the jump at 5
    EXPECT_DOUBLE_EQ(s.at(100), 3);                          // after the last time

    const auto empty = parse_flux("\"A\",\"\",0\r\n", "input.afx");
    ASSERT_TRUE(empty);
    EXPECT_DOUBLE_EQ(empty->series.at(3), 0);
}

TEST(FluxFile, RejectsMalformedRecords) {
    const struct {
        const char* text;
        const char* reason_part;
    } cases[] = {
        {"", "empty"},
        {"\"A\",\"B\"\n", "head record"},
        {"\"A,\"B\",1\n0,1\n", "head record"},
        {"\"A\",\"B\",x\n", "not a count"},
        {"\"A\",\"B\",3\n0,1\n", "promises 3"},
        {"\"A\",\"B\",1\n0;1\n", "not a record"},
        {"\"A\",\"B\",1\n0,1,2\n", "not a record"},
        {"\"A\",\"B\",1\n0,1\n2,3\n", "more records"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto file = parse_flux(c.text, "input.wfx");
        ASSERT_FALSE(file);
        EXPECT_NE(file.reason().find(c.reason_part), std::string::npos) << file.reason();
    }
}

}  // namespace
}  // namespace sdv
