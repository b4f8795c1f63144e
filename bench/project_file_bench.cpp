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

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/core/project_data.h"
#include "app/core/project_file.h"
#include "platform/basic/msgbox.h"
#include "platform/basic/output_file.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kSeriesPoints = 1000;

struct Setup {
    explicit Setup(bool computed) {
        basic::set_msgbox_handler([](const std::string& text, unsigned style, const std::string&) {
            std::fprintf(stderr, "%s\n", text.c_str());
            return basic::msgbox_default_answer(style);
        });
        test_support::fill_largest_project(*pd, !computed, kSeriesPoints);
        pd->ProjectFile = folder.file("full.sdv");
        if (!sedtrace::WriteProjectFile(*pd).ok()) std::abort();
    }
    test_support::TempDir folder;
    std::unique_ptr<sedtrace::ProjectData> pd = test_support::new_project();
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
