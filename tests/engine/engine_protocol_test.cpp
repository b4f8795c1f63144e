// The engine through its files: what the program writes goes in, what the
// program reads comes out, and failures follow the status protocol.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/engine_run.h"
#include "engine/partitioning.h"
#include "tests/engine/engine_fixture.h"

namespace sdv {
namespace {

namespace fs = std::filesystem;
using test::example_hk;
using test::example_inputs;
using test::example_layer;
using test::read_text;
using test::write_text;

const char* const kResultFiles[] = {"model.dat", "sedcon.out", "profile.dat", "pwprofile.dat"};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

TEST(EngineProtocol, ExampleRunWritesWhatTheProgramReads) {
    test::TempFolder dir;
    test::write_engine_inputs(dir.path(), example_inputs(), example_layer(), example_hk());
    ASSERT_EQ(test::run_sdvmodel(dir.path()), 0) << read_text(dir.path() / "status.out");

    const auto model = lines_of(read_text(dir.path() / "model.dat"));
    ASSERT_EQ(model.size(), 101u);  // 10 yr, a row every 10 steps of 0.01 yr
    EXPECT_EQ(model[0], "0.000000000E+00  0.000000000E+00  1.000000000E+07  1.153879122E+05  0.000000000E+00");
    const auto rows = test::read_rows(dir.path() / "model.dat");
    EXPECT_NEAR(rows[100][0], 10.0, 1e-12);
    for (const auto& row : rows) ASSERT_EQ(row.size(), 5u);
    // Volatilization over the water's content is the program's rate.
    EXPECT_NEAR(rows[1][4] / (3e6 * rows[1][1]), 63.2140, 5e-5);

    const auto sedcon = lines_of(read_text(dir.path() / "sedcon.out"));
    ASSERT_EQ(sedcon.size(), 101u);
    EXPECT_EQ(sedcon[0], "0.000000000E+00  1.000000000E+01");

    for (const char* name : {"profile.dat", "pwprofile.dat"}) {
        SCOPED_TRACE(name);
        const auto p = test::read_profile(dir.path() / name);
        EXPECT_EQ(p.title, "NAPHTHALENE");
        EXPECT_DOUBLE_EQ(p.total_years, 10);
        EXPECT_EQ(p.N, 10);
        EXPECT_DOUBLE_EQ(p.step, 0.08);  // domain 0.8 m over 10 intervals
        EXPECT_EQ(p.item_count, 1 + 3 + 11 * 12);
        EXPECT_EQ(p.T, 11);
        ASSERT_EQ(p.times.size(), 11u);
        EXPECT_NEAR(p.times[10], 10.0, 1e-12);
    }
    const auto profile_lines = lines_of(read_text(dir.path() / "profile.dat"));
    EXPECT_EQ(profile_lines[3], "0.000000000E+00");  // a block opens with its time alone
    EXPECT_EQ(std::count(profile_lines[4].begin(), profile_lines[4].end(), 'E'), 5);  // 5 values a line

    const auto status = lines_of(read_text(dir.path() / "status.out"));
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.back(), "Model completed successfully");
    const std::string text = read_text(dir.path() / "status.out");
    EXPECT_NE(text.find("Constituent: NAPHTHALENE"), std::string::npos);
    EXPECT_NE(text.find("Rows written 101  profiles written 11"), std::string::npos);
    EXPECT_NE(text.find("Integrator TR-BDF2"), std::string::npos);
    EXPECT_NE(text.find("Tolerance relative 1.000000000E-06  absolute 1.000000000E-09"), std::string::npos);
    // Steps taken and rejected, the smallest and the largest: the largest is
    // the interval between rows, 0.1 yr.
    const auto steps = std::find_if(status.begin(), status.end(),
                                    [](const std::string& line) { return line.rfind("Steps taken ", 0) == 0; });
    ASSERT_NE(steps, status.end()) << text;
    long long taken = 0, rejected = 0;
    double smallest = 0, largest = 0;
    ASSERT_EQ(std::sscanf(steps->c_str(), "Steps taken %lld  rejected %lld  smallest step %lf yr  largest step %lf yr",
                          &taken, &rejected, &smallest, &largest),
              4)
        << *steps;
    EXPECT_GE(taken, 100);  // at least one a row
    EXPECT_GT(smallest, 0);
    EXPECT_LT(smallest, largest);
    EXPECT_DOUBLE_EQ(largest, 0.1);
    EXPECT_NE(text.find("relative closure error"), std::string::npos);
    EXPECT_EQ(text.find("Warning"), std::string::npos);
}

TEST(EngineProtocol, ConversionsAtTimeZero) {
    SdxInput in = example_inputs();
    in.Cw0 = 250000;  // 250 ug/L
    LayerData layer;
    layer.concentration = {{0.1, 0.25, 0.4}, {2e7, 5e7, 6.5e7}};
    HkParameters hk = example_hk();
    hk.HKPrintLayers = 40;  // every 0.02 m
    test::TempFolder dir;
    test::write_engine_inputs(dir.path(), in, layer, hk);
    ASSERT_EQ(test::run_sdvmodel(dir.path()), 0) << read_text(dir.path() / "status.out");

    const auto rows = test::read_rows(dir.path() / "model.dat");
    EXPECT_DOUBLE_EQ(rows[0][1], in.Cw0);
    EXPECT_DOUBLE_EQ(rows[0][2], in.Cm0);
    EXPECT_DOUBLE_EQ(test::read_rows(dir.path() / "sedcon.out")[0][1], 10.0);  // mg/kg

    const auto total = test::read_profile(dir.path() / "profile.dat");
    const auto pore = test::read_profile(dir.path() / "pwprofile.dat");
    const double Fd = porewater_ratio(in.Pors, in.Pp, kd_from_kow(in.Kow, in.Focs));
    const double dz = 0.8 / kCells;
    int compared = 0;
    for (long long k = 0; k <= total.N; ++k) {
        const double z = k * total.step;
        double expected = 0;
        bool near_edge = false;
        for (size_t j = 0; j < layer.concentration.size(); ++j) {
            if (std::fabs(z - layer.concentration.z[j]) < 2 * dz) near_edge = true;
        }
        if (near_edge) continue;
        for (size_t j = layer.concentration.size(); j-- > 0;)
            if (z < layer.concentration.z[j]) expected = layer.concentration.v[j];
        SCOPED_TRACE(z);
        EXPECT_NEAR(total.values[0][k], expected, 1e-9 * 6.5e7);
        EXPECT_NEAR(pore.values[0][k], Fd * total.values[0][k], 1e-9 * 6.5e7 * Fd);
        ++compared;
    }
    EXPECT_GE(compared, 35);
}

TEST(EngineProtocol, ConstantLoadingSeriesFlushToTheirSteadyState) {
    SdxInput in = test::quiet_inputs();
    in.Q = 3e6;
    in.Cw0 = 0;
    HkParameters hk = example_hk();
    hk.HKEndTime = 40;
    hk.HKTimeSteps = 4000;
    const double f = 2.5;   // g/yr into the water
    const double a = 4e-9;  // kg/m2/yr on the water surface
    test::TempFolder once;
    test::TempFolder twice;
    for (const auto* dir : {&once, &twice}) {
        const fs::path& p = dir->path();
        write_text(p / "input.wfx", test::flux_text("NAPHTHALENE", "91-20-3", {{0, f}, {40, f}}));
        write_text(p / "input.afx", test::flux_text("NAPHTHALENE", "91-20-3", {{5, a}}));
        const std::string afx = (p / "input.afx").string();
        const std::string wfx = (p / "input.wfx").string();
        // The program in host mode lists a loading file twice.
        const std::vector<std::string> listed =
            dir == &once ? std::vector<std::string>{afx, wfx} : std::vector<std::string>{afx, wfx, afx, wfx};
        test::write_engine_inputs(p, in, example_layer(), hk, listed);
        ASSERT_EQ(test::run_sdvmodel(p), 0) << read_text(p / "status.out");
    }
    const auto rows = test::read_rows(once.path() / "model.dat");
    ASSERT_EQ(rows.size(), 2u);
    const double steady = (1e6 * f + 1e9 * a * in.Aw) / in.Q;
    EXPECT_NEAR(rows[1][1], steady, 1e-9 * steady);
    EXPECT_EQ(read_text(once.path() / "model.dat"), read_text(twice.path() / "model.dat"));
}

TEST(EngineProtocol, ReadsPathsWrittenWithBackslashesAndWritesBesideTheResults) {
    test::TempFolder dir;
    const fs::path out = dir.path() / "results";
    fs::create_directory(out);
    test::write_engine_inputs(dir.path(), example_inputs(), example_layer(), example_hk());
    const std::string base = dir.path().string();
    write_text(dir.path() / "model.inp",
               base + "\\input.sdx\r\n" + base + "\\results\\model.dat\r\n" + base + "\\layer.lyr\r\nVersion 4.1\r\n");
    ASSERT_EQ(test::run_sdvmodel(dir.path()), 0) << read_text(out / "status.out");
    for (const char* name : kResultFiles) EXPECT_TRUE(fs::exists(out / name)) << name;
    EXPECT_FALSE(fs::exists(dir.path() / "model.dat"));
    const std::string status = read_text(out / "status.out");
    EXPECT_NE(status.find("Warning: model.inp names \"Version 4.1\""), std::string::npos) << status;
    EXPECT_EQ(lines_of(status).back(), "Model completed successfully");
}

TEST(EngineProtocol, RowsAndProfileBlocksFollowTheStepCounts) {
    const struct {
        double end_time;
        long long row_every, profile_every;
        size_t rows, blocks;
    } cases[] = {
        {10, 10, 100, 101, 11},     {10, 30, 300, 35, 5},  // the last step always gets a row and a block
        {10.004, 1000, 1000, 2, 2},                        // 1000.4 steps round to 1000
        {0.01, 5, 5, 2, 2},                                // a single step
        {1, 1000, 7, 2, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end_time);
        HkParameters hk = example_hk();
        hk.HKEndTime = c.end_time;
        hk.HKTimeSteps = c.row_every;
        hk.HKPrintFreq = c.profile_every;
        test::TempFolder dir;
        test::write_engine_inputs(dir.path(), example_inputs(), example_layer(), hk);
        const auto outcome = run_engine(dir.path());
        ASSERT_EQ(outcome.exit_code, 0) << outcome.status;
        EXPECT_EQ(test::read_rows(dir.path() / "model.dat").size(), c.rows);
        EXPECT_EQ(test::read_rows(dir.path() / "sedcon.out").size(), c.rows);
        EXPECT_EQ(test::read_profile(dir.path() / "profile.dat").T, static_cast<long long>(c.blocks));
        EXPECT_EQ(test::read_profile(dir.path() / "pwprofile.dat").T, static_cast<long long>(c.blocks));
    }
}

// The program keeps at most 15000 rows; the status says when there are more.
TEST(EngineProtocol, WarnsWhenTheRowsExceedWhatTheProgramKeeps) {
    const std::string warning = "Warning: more than 15000 output rows; increase the time steps between print intervals";
    for (auto [end_time, rows] : {std::pair{149.99, 15000u}, std::pair{150.0, 15001u}}) {
        SCOPED_TRACE(rows);
        HkParameters hk = example_hk();
        hk.HKEndTime = end_time;
        hk.HKTimeSteps = 1;
        hk.HKPrintFreq = 100000;
        test::TempFolder dir;
        test::write_engine_inputs(dir.path(), test::quiet_inputs(), example_layer(), hk);
        const auto outcome = run_engine(dir.path());
        ASSERT_EQ(outcome.exit_code, 0) << outcome.status;
        EXPECT_EQ(test::read_rows(dir.path() / "model.dat").size(), rows);
        const auto status = lines_of(read_text(dir.path() / "status.out"));
        EXPECT_EQ(std::count(status.begin(), status.end(), warning), rows > 15000u ? 1 : 0);
        EXPECT_EQ(status.back(), "Model completed successfully");
    }
}

TEST(EngineProtocol, FailuresLeaveOnlyTheReasonInStatus) {
    using Edit = std::function<void(const fs::path&)>;
    auto replace_line = [](const fs::path& file, int line, const std::string& text) {
        auto lines = lines_of(read_text(file));
        lines[static_cast<size_t>(line - 1)] = text + "\r";
        std::string joined;
        for (const auto& l : lines) joined += l + "\n";
        write_text(file, joined);
    };
    const struct {
        const char* what;
        Edit edit;
        const char* reason_part;
    } cases[] = {
        {"no model.inp", [](const fs::path& d) { fs::remove(d / "model.inp"); }, "model.inp"},
        {"line 12 not a number", [&](const fs::path& d) { replace_line(d / "input.sdx", 12, " ten"); }, "line 12 (Sw)"},
        {"porosity 1", [&](const fs::path& d) { replace_line(d / "input.sdx", 15, " 1"); }, "Pors"},
        {"negative burial", [&](const fs::path& d) { replace_line(d / "input.sdx", 18, "-.0006"); }, "Vbu"},
        {"hk field of 10 characters",
         [&](const fs::path& d) { replace_line(d / "hk.dat", 4, "1.0000E-05       0      (E8.3,I8)"); },
         "HKEnhancedDiff"},
        {"no layer file", [](const fs::path& d) { fs::remove(d / "layer.lyr"); }, "layer.lyr"},
        {"listed loading file missing",
         [](const fs::path& d) { write_text(d / "model.inp", test::model_inp_text(d, {(d / "input.wfx").string()})); },
         "input.wfx"},
        {"results folder missing",
         [](const fs::path& d) {
             write_text(d / "model.inp", d.string() + "/input.sdx\n" + d.string() + "/gone/model.dat\n" + d.string() +
                                             "/layer.lyr\nVersion 4.3\n");
         },
         "does not exist"},
        // A name that holds the success phrase must not make a failure look like one.
        {"deceptive file name",
         [](const fs::path& d) {
             write_text(d / "model.inp", test::model_inp_text(d, {(d / "Model completed successfully").string()}));
         },
         "neither"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder dir;
        test::write_engine_inputs(dir.path(), example_inputs(), example_layer(), example_hk());
        // Outputs of an earlier run must not survive a failed one.
        for (const char* name : kResultFiles) write_text(dir.path() / name, "stale\n");
        write_text(dir.path() / "status.out", "Model completed successfully\n");
        c.edit(dir.path());

        EXPECT_EQ(test::run_sdvmodel(dir.path()), 1);
        const std::string status = read_text(dir.path() / "status.out");
        EXPECT_EQ(status.find("Model completed successfully"), std::string::npos) << status;
        const auto lines = lines_of(status);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().rfind("Model failed: ", 0), 0u) << status;
        EXPECT_NE(lines.back().find(c.reason_part), std::string::npos) << status;
        for (const char* name : kResultFiles) EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
    }
}

}  // namespace
}  // namespace sdv
