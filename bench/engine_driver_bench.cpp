// The engine driver's own share of a whole interactive run: a project of
// 20 constituents run through run_engine (inputs written, the engine started
// and waited for, outputs moved) and its results read back as the plots and
// the bundle read them, against the same 20 engine runs alone on inputs
// written beforehand. The engine should take at least 90% of the time.
// Run: build/bench/bench_engine_driver
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/core/engine_driver.h"
#include "app/core/engine_exchange/hk_file.h"
#include "app/core/engine_exchange/model_inp_file.h"
#include "app/core/engine_exchange/model_output.h"
#include "app/core/engine_exchange/profile_files.h"
#include "app/core/layer_file.h"
#include "app/core/old_project_file.h"
#include "platform/basic/msgbox.h"
#include "platform/basic/output_file.h"
#include "platform/win/process.h"
#include "tests/support/engine_folder.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The lake with its two constituents repeated to 20, each a little apart.
void fill_twenty(sedtrace::ProjectData& pd) {
    test_support::fill_lake(pd);
    pd.NumContaminants = 20;
    for (int c = 3; c <= 20; ++c) {
        const int k = 1 + (c % 2);
        pd.ChemName(c) = "CONSTITUENT " + std::to_string(c);
        pd.MolecularDiffusivity(c) = pd.MolecularDiffusivity(k);
        pd.HLC(c) = pd.HLC(k) * (1 + 0.05 * c);
        pd.MW(c) = pd.MW(k) + c;
        pd.Kow(c) = pd.Kow(k) * (1 + 0.1 * c);
        pd.DecayCoeffDissContInH2O(c) = pd.DecayCoeffPartContInH2O(c) = pd.DecayCoeffDissContInH2O(k);
        pd.DecayCoeffDissContInMixed(c) = pd.DecayCoeffPartContInMixed(c) = pd.DecayCoeffDissContInMixed(k);
        pd.DecayCoeffDissContInDeepSed(c) = pd.DecayCoeffPartContInDeepSed(c) = pd.DecayCoeffDissContInDeepSed(k);
        pd.WaterInflowConc(c) = pd.WaterInflowConc(k);
        pd.InitconcMixedLyr(c) = pd.InitconcMixedLyr(k);
        pd.DeepSedInitConc(c) = pd.DeepSedInitConc(k) + c;
    }
}

struct Setup {
    test_support::TempDir dir;
    test_support::EngineFolder program;
    std::unique_ptr<sedtrace::ProjectData> pd = test_support::new_project();
    Setup() {
        basic::set_msgbox_handler(
            [](const std::string&, unsigned style, const std::string&) { return basic::msgbox_default_answer(style); });
        program.install_real_engine();
        fill_twenty(*pd);
        pd->ProgramDir = program.path();
        pd->ProjectFile = dir.file("lake.sdv");
        pd->LayerFile = dir.file("lake.lyr");
    }
};

double cpu_seconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// One engine run in folder, started and waited for as the driver does.
void run_engine_in(const std::string& folder) {
    const win::HANDLE h = win::StartProcess(test_support::EngineFolder::real_engine(), folder);
    win::WaitForSingleObject(h, win::INFINITE);
    win::CloseHandle(h);
}

void BM_InteractiveRunOfTwentyConstituents(benchmark::State& state) {
    Setup s;
    sedtrace::ProjectData& pd = *s.pd;

    // The engine alone: each constituent's inputs in a folder of its own.
    std::vector<std::string> folders;
    for (int16_t i = 1; i <= 20; ++i) {
        const std::string folder = s.dir.file("engine" + std::to_string(i));
        fs::create_directory(folder);
        sedtrace::ProjectData& p = pd;
        const std::string keep = p.ProgramDir;
        p.ProgramDir = folder;
        const sedtrace::EngineInputFiles files = sedtrace::engine_input_files(p);
        sedtrace::WriteHkFile(p);
        sedtrace::write_old_format_input(p, files.input, i);
        sedtrace::write_layer_file(p, files.layer, i);
        sedtrace::write_model_inp(p, i, files, sedtrace::program_file(p, "model.inp"));
        p.ProgramDir = keep;
        folders.push_back(folder);
    }

    // Wall time: the engine alone and the whole run, one right after the
    // other, their difference taken per pair and its median kept (the
    // engine's own time varies more than the driver takes). Processor time:
    // the program's own against its children's (the engine's) during the run.
    std::vector<double> engine_walls, run_walls, differences;
    double own_cpu = 0, engine_cpu = 0;
    for (auto _ : state) {
        const auto a = Clock::now();
        for (const std::string& folder : folders) run_engine_in(folder);
        const auto b = Clock::now();
        const double own_before = cpu_seconds(RUSAGE_SELF), engine_before = cpu_seconds(RUSAGE_CHILDREN);
        const bool ok = sedtrace::run_engine(pd, {{}, true});
        for (int16_t i = 1; i <= 20; ++i) {
            sedtrace::ReadModelOutput(pd, i);
            std::string profile, porewater;
            sedtrace::ReadProfileFile(pd, i, profile);
            sedtrace::ReadPorewaterProfileFile(pd, i, porewater);
        }
        const auto c = Clock::now();
        own_cpu += cpu_seconds(RUSAGE_SELF) - own_before;
        engine_cpu += cpu_seconds(RUSAGE_CHILDREN) - engine_before;
        if (!ok) state.SkipWithError("the run failed");
        engine_walls.push_back(std::chrono::duration<double>(b - a).count());
        run_walls.push_back(std::chrono::duration<double>(c - b).count());
        differences.push_back(run_walls.back() - engine_walls.back());
        state.SetIterationTime(run_walls.back());
    }
    const double run = median(run_walls), driver = median(differences);
    state.counters["run_ms"] = 1000 * run;
    state.counters["engine_ms"] = 1000 * median(engine_walls);
    state.counters["driver_ms"] = 1000 * driver;
    state.counters["engine_share"] = 1 - driver / run;
    state.counters["cpu_engine_share"] = engine_cpu / (engine_cpu + own_cpu);
    state.counters["cpu_driver_ms"] = 1000 * own_cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_InteractiveRunOfTwentyConstituents)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// The inputs of one constituent as the driver writes them (scratch files,
// not waited onto the disk) and as a saved file would be (waited for).
void BM_WriteOneConstituentsInputs(benchmark::State& state) {
    Setup s;
    sedtrace::ProjectData& pd = *s.pd;
    const sedtrace::EngineInputFiles files = sedtrace::engine_input_files(pd);
    std::optional<basic::ScratchFiles> scratch;
    if (state.range(0) == 1) scratch.emplace();
    for (auto _ : state) {
        sedtrace::write_old_format_input(pd, files.input, 1);
        sedtrace::write_layer_file(pd, files.layer, 1);
        sedtrace::write_model_inp(pd, 1, files, sedtrace::program_file(pd, "model.inp"));
    }
}
BENCHMARK(BM_WriteOneConstituentsInputs)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
