// The compound database at its largest, 300 compounds: reading the file,
// writing it (formatting only, and to disk through the temporary file, the
// flush to disk and the rename), and the search one keystroke runs over the
// names (a prefix found at the end, a text that starts no name, and a
// pattern with a leading "*"). Each should stay well under 5 ms.
// Run: build/bench/bench_compound_database
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "app/core/compound_database.h"
#include "app/wizard/compound_selection.h"
#include "platform/basic/msgbox.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

struct Setup {
    Setup() {
        basic::set_msgbox_handler([](const std::string& text, unsigned style, const std::string&) {
            std::fprintf(stderr, "%s\n", text.c_str());
            return basic::msgbox_default_answer(style);
        });
        pd->DbHeader1 = "SEDTRACE compound database";
        pd->DbHeader2 = "Columns: name, MW, Kow, H, Dm, decay";
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> exponent(-9, 7);
        for (int c = 1; c <= sedtrace::kMaxCompounds; ++c) {
            sedtrace::CompoundValues values{};
            for (double& v : values) v = std::pow(10.0, exponent(rng));
            // Distinct names that share their first letters, as chemical names do.
            const std::string name = "CHLORO COMPOUND " + std::to_string(1000 + c);
            sedtrace::add_compound(*pd, sedtrace::fixed_compound_name(name), values);
        }
        path = folder.file("sedtrace.dbi");
        if (!sedtrace::write_compound_database(*pd, path).ok()) std::abort();
    }
    test_support::TempDir folder;
    std::string path;
    std::unique_ptr<sedtrace::ProjectData> pd = test_support::new_project();
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_ReadCompoundDatabase(benchmark::State& state) {
    Setup& s = setup();
    auto pd = test_support::new_project();
    for (auto _ : state) {
        if (!sedtrace::read_compound_database(*pd, s.path).ok()) state.SkipWithError("read failed");
    }
    if (pd->CompoundCount != 300) state.SkipWithError("not every compound read");
}
BENCHMARK(BM_ReadCompoundDatabase)->Unit(benchmark::kMicrosecond);

void BM_FormatCompoundRecords(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        std::string text;
        for (int c = 1; c <= s.pd->CompoundCount; ++c) text += sedtrace::compound_record_line(*s.pd, c) + "\r\n";
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatCompoundRecords)->Unit(benchmark::kMicrosecond);

void BM_WriteCompoundDatabase(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        if (!sedtrace::write_compound_database(*s.pd, s.path).ok()) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteCompoundDatabase)->Unit(benchmark::kMicrosecond);

void BM_SearchKeystroke(benchmark::State& state, const char* typed) {
    Setup& s = setup();
    for (auto _ : state) benchmark::DoNotOptimize(sedtrace::search_compound(*s.pd, typed));
}
BENCHMARK_CAPTURE(BM_SearchKeystroke, FoundLast, "chloro compound 130")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke, NotFound, "chloro compound x")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke, LeadingStar, "*compound 1300")->Unit(benchmark::kMicrosecond);

}  // namespace
