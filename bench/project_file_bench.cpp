// Reading and writing a full project file: 20 constituents, each with a
// 21-point concentration profile and 1,000-point water and air series,
// full deep-sediment profiles and a few hundred references and bindings.
// Each direction should stay well under 10 ms.
//
// Two sets of values: "Typed" holds numbers as they come from text (a few
// digits: 0.15, 32.258), the usual content of a project; "Computed" holds
// results of arithmetic that need all 15 digits and a rounding step
// (0.15000000000000002), the worst case for the printed form. The write
// includes putting the file in place (temporary file, flush to disk,
// rename); "TextOnly" formats the same file without putting it in place.
// Run: build/bench/bench_project_file
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/core/project_data.h"
#include "app/core/project_file.h"
#include "app/core/references/reference_store.h"
#include "platform/basic/input_file.h"
#include "platform/basic/msgbox.h"
#include "platform/basic/output_file.h"
#include "platform/basic/run_error.h"

namespace {

constexpr int kSeriesPoints = 1000;

class BenchFolder {
public:
    BenchFolder() {
        std::string templ = (std::filesystem::temp_directory_path() / "sedtrace_bench_XXXXXX").string();
        if (!::mkdtemp(templ.data())) std::abort();
        m_path = templ;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string file(const char* name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// A number as it reads from a text with `places` decimals.
double typed(double x, int places) {
    const double scale = std::pow(10.0, places);
    return std::round(x * scale) / scale;
}

void fill_full_project(sedtrace::ProjectData& pd, bool computed) {
    const auto value = [computed](double x, int places) { return computed ? x : typed(x, places); };
    sedtrace::InitProjectData(pd);
    pd.HKEndTime = 50;
    pd.HKTimeSteps = 100;
    pd.NumContaminants = sedtrace::kMaxConstituents;
    for (int c = 1; c <= sedtrace::kMaxConstituents; ++c) {
        pd.ChemName(c) = "CONSTITUENT " + std::to_string(c);
        pd.MolecularDiffusivity(c) = 7.7e-6 * c;
        pd.HLC(c) = 4.8e-4 / c;
        pd.MW(c) = 128.17 + c;
        pd.Kow(c) = 1000.0 * c;
        pd.DeepSedInitConc(c) = 65.0 / c;
        pd.KdsPartitionCoeff(c) = 1.234e-5 * c;
        pd.NumVarIC(c) = sedtrace::kMaxProfilePoints;
        for (int k = 1; k <= sedtrace::kMaxProfilePoints; ++k) {
            pd.InitConcDeepSedZ(c, k) = 0.05 * k;
            pd.InitConcDeepSed(c, k) = value(65.0 / (c * k) + 1e-3 / 3, 4);
        }
        for (int j = 0; j < kSeriesPoints; ++j) {
            pd.WaterFlux(c).LetTime(j, value(j * 0.05, 2));
            pd.WaterFlux(c).LetFlux(j, value(1000.0 / (j + c) + 0.1 / 7, 3));
            pd.AirFlux(c).LetTime(j, value(j * 0.05, 2));
            pd.AirFlux(c).LetFlux(j, computed ? 2.5e-9 * (j % 17 + 1) / 3 : (j % 17 + 1) * 25 / 1e10);
        }
    }
    pd.NumVarPor = pd.NumVarFoc = pd.NumVarSG = sedtrace::kMaxProfilePoints;
    for (int k = 1; k <= sedtrace::kMaxProfilePoints; ++k) {
        pd.DeepSedPorosityZ(k) = pd.DeepSedFocZ(k) = pd.DeepSedSpecGravZ(k) = 0.05 * k;
        pd.LDeepSedPorosity(k) = 0.7 - 0.01 * k;
        pd.DeepSedFoc(k) = 0.01 + 0.001 * k;
        pd.DeepSedSpecGrav(k) = 2.6;
    }
    sedtrace::ProjectRefs().Clear();
    sedtrace::ProjectFields().Clear();
    (void)basic::run_guarded([] {
        for (int16_t n = 1; n <= 100; ++n) {
            sedtrace::ProjectRefs().Add(n, "Author " + std::to_string(n), "Author, A. (1990). A citation, vol. 3",
                                        sedtrace::reference_key(n));
        }
        for (int16_t c = 1; c <= sedtrace::kMaxConstituents; ++c) {
            for (const char* key : {"Dm", "H", "Mw", "Kow", "Kds"}) {
                sedtrace::ProjectFields().Add("KtWzEd4", key, c, c, sedtrace::binding_key("KtWzEd4", key, c));
            }
        }
    });
}

struct Setup {
    explicit Setup(bool computed) {
        basic::set_msgbox_handler([](const std::string& text, unsigned style, const std::string&) {
            std::fprintf(stderr, "%s\n", text.c_str());
            return basic::msgbox_default_answer(style);
        });
        fill_full_project(*pd, computed);
        pd->ProjectFile = folder.file("full.sdv");
        if (!sedtrace::WriteProjectFile(*pd).ok()) std::abort();
    }
    BenchFolder folder;
    std::unique_ptr<sedtrace::ProjectData> pd = std::make_unique<sedtrace::ProjectData>();
};

Setup& setup(bool computed) {
    static Setup typed_values(false);
    static Setup computed_values(true);
    return computed ? computed_values : typed_values;
}

void BM_WriteProjectFile(benchmark::State& state, bool computed) {
    sedtrace::ProjectData& pd = *setup(computed).pd;
    for (auto _ : state) {
        if (!sedtrace::WriteProjectFile(pd).ok()) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(pd.ProjectFile)));
}
BENCHMARK_CAPTURE(BM_WriteProjectFile, Typed, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteProjectFile, Computed, true)->Unit(benchmark::kMillisecond);

void BM_WriteProjectTextOnly(benchmark::State& state, bool computed) {
    // The same writer into a file that is never put in place: formatting only.
    sedtrace::ProjectData& pd = *setup(computed).pd;
    const std::string path = setup(computed).folder.file("scratch.sdv");
    for (auto _ : state) {
        basic::OutputFile out(path, basic::OutputFile::kReplace);
        if (!sedtrace::write_project(out, pd).ok()) state.SkipWithError("write failed");
    }
}
BENCHMARK_CAPTURE(BM_WriteProjectTextOnly, Typed, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteProjectTextOnly, Computed, true)->Unit(benchmark::kMillisecond);

void BM_ReadProjectFile(benchmark::State& state, bool computed) {
    auto pd = std::make_unique<sedtrace::ProjectData>();
    sedtrace::InitProjectData(*pd);
    pd->ProjectFile = setup(computed).pd->ProjectFile;
    for (auto _ : state) {
        if (!sedtrace::ReadProjectFile(*pd, false).ok()) state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(pd->ProjectFile)));
}
BENCHMARK_CAPTURE(BM_ReadProjectFile, Typed, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadProjectFile, Computed, true)->Unit(benchmark::kMillisecond);

}  // namespace
