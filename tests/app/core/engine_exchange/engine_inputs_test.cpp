// model.inp and the loading files input.afx / input.wfx.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/engine_exchange/loading_files.h"
#include "app/core/engine_exchange/model_inp_file.h"
#include "tests/support/message_recorder.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

using sedtrace::ProjectData;
using test_support::read_bytes;

class EngineInputs : public testing::Test {
protected:
    void SetUp() override {
        pd->ProgramDir = dir.path().string();
        pd->ProjectFile = dir.file("input.sdx");
        pd->LayerFile = dir.file("layer.lyr");
        pd->NumContaminants = 2;
        pd->ChemName(2) = "NAPHTHALENE         ";
        pd->ChemCASID(2) = "91-20-3";
    }
    std::string in_dir(const char* name) const { return dir.file(name); }

    test_support::MessageRecorder messages;
    test_support::TempDir dir;
    std::unique_ptr<ProjectData> pd = test_support::new_project();
};

TEST_F(EngineInputs, ModelInpListsTheLoadingFilesOnlyForTimeVaryingInflow) {
    const std::string afx = in_dir("input.afx"), wfx = in_dir("input.wfx");
    const struct {
        const char* name;
        bool steady, host;
        const char *air_source, *water_source;
        int air_points, water_points;
        std::vector<std::string> loading;
    } cases[] = {
        {"steady inflow ignores every series", true, true, "A1", "W1", 2, 2, {}},
        {"a water series", false, false, "", "", 0, 2, {wfx}},
        {"both series, air first", false, false, "", "", 1, 3, {afx, wfx}},
        {"host sources without points", false, true, "A1", "W1", 0, 0, {afx, wfx}},
        {"a host air file that also has points is listed twice", false, true, "A1", "", 1, 0, {afx, afx}},
        {"sources count only in host mode", false, false, "A1", "W1", 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pd->SteadyInflow = c.steady;
        pd->FrameworkMode = c.host;
        pd->AirFluxSource = c.air_source;
        pd->WaterFluxSource = c.water_source;
        pd->WaterFlux(2) = sedtrace::WaterFluxData();
        pd->AirFlux(2) = sedtrace::AirFluxData();
        for (int j = 0; j < c.air_points; ++j) pd->AirFlux(2).LetFlux(j, 1.0);
        for (int j = 0; j < c.water_points; ++j) pd->WaterFlux(2).LetFlux(j, 1.0);

        ASSERT_TRUE(sedtrace::WriteModelInp(*pd, 2).ok());
        std::string expected =
            in_dir("input.sdx") + "\r\n" + in_dir("model.dat") + "\r\n" + in_dir("layer.lyr") + "\r\n";
        for (const std::string& line : c.loading) expected += line + "\r\n";
        expected += "Version 4.3\r\n";
        EXPECT_EQ(read_bytes(in_dir("model.inp")), expected);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EngineInputs, ModelInpFailuresAreReported) {
    pd->SteadyInflow = false;
    EXPECT_EQ(sedtrace::WriteModelInp(*pd, 21).number(), basic::kSubscriptOutOfRange);
    pd->ProgramDir = in_dir("missing");
    EXPECT_FALSE(sedtrace::WriteModelInp(*pd, 1).ok());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Error Writing model.inp File: Subscript out of range");
    EXPECT_EQ(messages.shown[1].text, "Error Writing model.inp File: Path not found");
}

TEST_F(EngineInputs, LoadingFilesHoldAHeadRecordAndOneRecordPerPoint) {
    sedtrace::FluxSeries& air = pd->AirFlux(2);
    air.LetTime(0, 0.0);
    air.LetFlux(0, 1.5);
    air.LetTime(1, 10.0);
    air.LetFlux(1, 2.5e-9);
    sedtrace::FluxSeries& water = pd->WaterFlux(2);
    water.LetTime(0, 0.25);
    water.LetFlux(0, -3.0);

    EXPECT_TRUE(sedtrace::WriteEngineAirFlux(*pd, 2));
    EXPECT_TRUE(sedtrace::WriteEngineWaterFlux(*pd, 2));
    EXPECT_EQ(read_bytes(in_dir("input.afx")), "\"NAPHTHALENE         \",\"91-20-3\",2\r\n0,1.5\r\n10,2.5E-09\r\n");
    EXPECT_EQ(read_bytes(in_dir("input.wfx")), "\"NAPHTHALENE         \",\"91-20-3\",1\r\n.25,-3\r\n");

    // An empty series gives the head record alone.
    EXPECT_TRUE(sedtrace::WriteEngineWaterFlux(*pd, 1));
    EXPECT_EQ(read_bytes(in_dir("input.wfx")), "\"0\",\"0\",0\r\n");

    // Quotes and line breaks in a name would end the head record early.
    pd->ChemName(1) = "2\" PIPE\nRESIDUE";
    EXPECT_TRUE(sedtrace::WriteEngineWaterFlux(*pd, 1));
    EXPECT_EQ(read_bytes(in_dir("input.wfx")), "\"2' PIPE RESIDUE\",\"0\",0\r\n");
}

TEST_F(EngineInputs, AFailedLoadingFileIsSilentAndFalse) {
    EXPECT_FALSE(sedtrace::WriteEngineAirFlux(*pd, 0));
    pd->ProgramDir = in_dir("missing");
    EXPECT_FALSE(sedtrace::WriteEngineWaterFlux(*pd, 1));
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
