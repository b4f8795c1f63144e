// Reading and writing the host's global input data file for a full project:
// 20 constituents, each with a 21-point concentration profile and
// 1,000-point water and air series, full deep-sediment profiles and 100
// reference bindings (about 81,500 records, 4.2 MB). Each direction should
// stay well under 10 ms.
//
// "Typed" values come from text (a few digits); "Computed" ones need 16 or
// 17 digits to read back exactly, the worst case for the number texts. The
// write puts the file in place (temporary file, flush to disk, rename);
// "GidRecordsText" formats the records only. The read takes a host file with
// the own section first, then the module list, the chemical table and the
// location records, so the own section is passed over in three later passes.
// Run: build/bench/bench_gid_file
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/core/project_data.h"
#include "app/core/references/reference_store.h"
#include "app/host/gid_file.h"
#include "app/host/gid_records.h"
#include "platform/basic/msgbox.h"
#include "platform/basic/output_file.h"
#include "platform/basic/run_error.h"

namespace {

constexpr int kSeriesPoints = 1000;
constexpr const char* kModule = "SED1";

double typed(double x, int places) {
    const double scale = std::pow(10.0, places);
    return std::round(x * scale) / scale;
}

void fill_host_project(sedtrace::ProjectData& pd, bool computed) {
    const auto value = [computed](double x, int places) { return computed ? x / 3 : typed(x, places); };
    sedtrace::InitProjectData(pd);
    pd.HKEndTime = 50;
    pd.HKTimeSteps = 100;
    pd.NumContaminants = sedtrace::kMaxConstituents;
    for (int c = 1; c <= sedtrace::kMaxConstituents; ++c) {
        pd.ChemName(c) = "CHEMICAL " + std::to_string(c);
        pd.MolecularDiffusivity(c) = value(7.7e-6 * c, 8);
        pd.HLC(c) = value(4.8e-4 / c, 7);
        pd.MW(c) = value(128.17 + c, 2);
        pd.Kow(c) = 1000.0 * c;
        pd.DeepSedInitConc(c) = value(65.0 / c, 3);
        pd.NumVarIC(c) = sedtrace::kMaxProfilePoints;
        for (int k = 1; k <= sedtrace::kMaxProfilePoints; ++k) {
            pd.InitConcDeepSedZ(c, k) = 0.05 * k;
            pd.InitConcDeepSed(c, k) = value(65.0 / (c * k), 4);
        }
        for (int j = 0; j < kSeriesPoints; ++j) {
            pd.WaterFlux(c).LetTime(j, typed(j * 0.05, 2));
            pd.WaterFlux(c).LetFlux(j, value(1000.0 / (j + c), 3));
            pd.AirFlux(c).LetTime(j, typed(j * 0.05, 2));
            pd.AirFlux(c).LetFlux(j, value((j % 17 + 1) * 25 / 1e10, 12));
        }
    }
    pd.NumVarPor = pd.NumVarFoc = pd.NumVarSG = sedtrace::kMaxProfilePoints;
    for (int k = 1; k <= sedtrace::kMaxProfilePoints; ++k) {
        pd.DeepSedPorosityZ(k) = pd.DeepSedFocZ(k) = pd.DeepSedSpecGravZ(k) = 0.05 * k;
        pd.LDeepSedPorosity(k) = value(0.7 - 0.01 * k, 2);
        pd.DeepSedFoc(k) = value(0.01 + 0.001 * k, 3);
        pd.DeepSedSpecGrav(k) = 2.6;
    }
    sedtrace::ProjectFields().Clear();
    (void)basic::run_guarded([] {
        for (int16_t c = 1; c <= sedtrace::kMaxConstituents; ++c) {
            for (const char* key : {"Dm", "H", "Mw", "Kow", "Kds"})
                sedtrace::ProjectFields().Add("KtWzEd4", key, c, c, sedtrace::binding_key("KtWzEd4", key, c));
        }
    });
}

std::string section(const std::string& name, int count, const std::string& records) {
    return "\"" + name + "\"," + std::to_string(count) + "\r\n" + records;
}

std::string record(const std::string& name, int field3, const std::string& value) {
    return "\"" + name + "\",1," + std::to_string(field3) + ",0,0,0,0,0,\"n/a\",\"n/a\"," + value + "\r\n";
}

struct Setup {
    explicit Setup(bool computed) {
        basic::set_msgbox_handler([](const std::string& text, unsigned style, const std::string&) {
            std::fprintf(stderr, "%s\n", text.c_str());
            return basic::msgbox_default_answer(style);
        });
        char templ[] = "/tmp/sedtrace_bench_XXXXXX";
        if (!::mkdtemp(templ)) std::abort();
        folder = templ;
        fill_host_project(*pd, computed);
        pd->CmdArgs.redim(4);
        pd->CmdArgs(0) = folder + "/in";
        pd->CmdArgs(1) = folder + "/out";
        pd->CmdArgs(4) = kModule;

        const std::string own = sedtrace::gid_own_records(*pd);
        int own_count = 0;
        for (const char c : own) own_count += c == '\n';
        const std::string modules = record("modid", 0, std::string("\"") + kModule + "\"") +
                                    record("modsrcid", 0, "\"CHEM1\"") + record("modsrctype", 0, "\"con\"");
        std::string chemicals = record("NUMCON", 0, "20");
        for (int c = 1; c <= sedtrace::kMaxConstituents; ++c) {
            chemicals += record("FSCNAME", c, "\"CHEMICAL " + std::to_string(c) + "\"");
            chemicals += record("FSCASID", c, "\"" + std::to_string(1000 + c) + "-00-0\"");
        }
        const std::string locations = record("rivname", 0, std::string("\"") + kModule + "\"") +
                                      record("rivx", 0, "1.5") + record("rivy", 0, "2.5") + record("rivz", 0, "0");
        const std::string text = section(kModule, own_count, own) + section("csm", 3, modules) +
                                 section("CHEM1", 41, chemicals) + section("fui", 4, locations);
        if (!basic::write_file_replacing(pd->CmdArgs(0) + ".gid", text).ok()) std::abort();
        bytes = static_cast<int64_t>(text.size());
    }
    ~Setup() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
    std::unique_ptr<sedtrace::ProjectData> pd = std::make_unique<sedtrace::ProjectData>();
    int64_t bytes = 0;
};

Setup& setup(bool computed) {
    static Setup typed_values(false);
    static Setup computed_values(true);
    return computed ? computed_values : typed_values;
}

void BM_WriteGidFile(benchmark::State& state, bool computed) {
    sedtrace::ProjectData& pd = *setup(computed).pd;
    const std::string path = pd.CmdArgs(1) + ".gid";
    for (auto _ : state) {
        if (!sedtrace::write_gid_file(pd, path).ok()) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK_CAPTURE(BM_WriteGidFile, Typed, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteGidFile, Computed, true)->Unit(benchmark::kMillisecond);

void BM_GidRecordsText(benchmark::State& state, bool computed) {
    sedtrace::ProjectData& pd = *setup(computed).pd;
    for (auto _ : state) benchmark::DoNotOptimize(sedtrace::gid_own_records(pd));
}
BENCHMARK_CAPTURE(BM_GidRecordsText, Typed, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GidRecordsText, Computed, true)->Unit(benchmark::kMillisecond);

void BM_ReadGidFile(benchmark::State& state, bool computed) {
    Setup& s = setup(computed);
    auto pd = std::make_unique<sedtrace::ProjectData>();
    for (auto _ : state) {
        state.PauseTiming();
        sedtrace::InitProjectData(*pd);
        sedtrace::ProjectFields().Clear();
        state.ResumeTiming();
        const basic::Result<int16_t> complete = sedtrace::read_gid_file(*pd, s.pd->CmdArgs(0), kModule);
        if (!complete || complete.value() != 1) state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(state.iterations() * s.bytes);
}
BENCHMARK_CAPTURE(BM_ReadGidFile, Typed, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadGidFile, Computed, true)->Unit(benchmark::kMillisecond);

}  // namespace
