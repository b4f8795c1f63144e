// A result plot of 15,000 points appearing: the plot page loaded with its
// chart filled from the result arrays and drawn once, offscreen. It should
// take well under 100 ms.
// Run: build/bench/bench_plot
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cmath>

#include "app/core/project_data.h"
#include "app/program_parts.h"
#include "app/shell/KtWzPlot.h"
#include "platform/ui/form_registry.h"
#include "tests/support/sample_projects.h"

namespace {

void fill_results(sedtrace::ProjectData& pd) {
    test_support::fill_lake(pd);
    pd.CurContaminant = 1;
    pd.ResultCount(1) = sedtrace::kMaxResults;
    for (int j = 1; j <= sedtrace::kMaxResults; ++j) {
        const double t = 0.01 * (j - 1);
        pd.ResultTime(1, j) = t;
        pd.ResultConcWater(1, j) = 2000 * (1 - std::exp(-t)) + 100 * std::sin(t);
        pd.ResultConcMixed(1, j) = 5e6 * std::exp(-0.02 * t);
    }
}

void BM_PlotOfFifteenThousandPointsAppears(benchmark::State& state) {
    sedtrace::ProjectData& pd = sedtrace::project_data();
    fill_results(pd);
    pd.PlotKind = static_cast<int16_t>(state.range(0));
    for (auto _ : state) {
        ui::show_form(sedtrace::KtWzPlot::kFormName);
        ui::Form* page = ui::loaded_form(sedtrace::KtWzPlot::kFormName);
        const QImage shown = page->grab().toImage();  // laid out and painted once
        benchmark::DoNotOptimize(shown.constBits());
        state.PauseTiming();
        ui::unload_form(sedtrace::KtWzPlot::kFormName);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlotOfFifteenThousandPointsAppears)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    sedtrace::register_program_parts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
