// One keystroke in the name box of the compound database page over a
// database of 300 compounds, as the user sees it: the search, the list's
// current item moved and scrolled to, and the repaint of the page (Qt's
// offscreen platform). It should stay well under 5 ms.
// Run: build/bench/bench_compound_search
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/core/compound_database.h"
#include "app/core/project_data.h"
#include "app/wizard/KtWzSC.h"
#include "app/wizard/compound_selection.h"
#include "platform/basic/msgbox.h"
#include "platform/ui/form_registry.h"
#include "tests/support/temp_dir.h"

namespace {

struct Page {
    Page() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_compound_search";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
        basic::set_msgbox_handler([](const std::string& text, unsigned style, const std::string&) {
            std::fprintf(stderr, "%s\n", text.c_str());
            return basic::msgbox_default_answer(style);
        });
        sedtrace::ProjectData& pd = sedtrace::project_data();
        sedtrace::InitProjectData(pd);
        pd.ProgramDir = folder.path().string();
        for (int c = 1; c <= sedtrace::kMaxCompounds; ++c) {
            const std::string name = "CHLORO COMPOUND " + std::to_string(1000 + c);
            sedtrace::add_compound(pd, sedtrace::fixed_compound_name(name), {78.11, 134.9, 5.55e-3, 9.8e-6});
        }
        if (!sedtrace::WriteCompoundDatabase(pd).ok()) std::abort();
        ui::register_form<sedtrace::KtWzSC>();
        ui::show_form(sedtrace::KtWzSC::kFormName);
        QApplication::processEvents();
        sedtrace::KtWzSC* page = static_cast<sedtrace::KtWzSC*>(ui::loaded_form(sedtrace::KtWzSC::kFormName));
        text = page->findChild<QLineEdit*>("Text1");
        list = page->findChild<QListWidget*>("List1");
        if (text == nullptr || list == nullptr || list->count() != 300) std::abort();
    }
    QApplication* app;
    test_support::TempDir folder;
    QLineEdit* text = nullptr;
    QListWidget* list = nullptr;
};

Page& page() {
    static Page p;
    return p;
}

// Alternates between two names far apart, so every keystroke moves the
// current item and scrolls; with the repaint, or the page's own work only.
void BM_KeystrokeInNameBox(benchmark::State& state, bool repaint) {
    Page& p = page();
    const QString names[] = {"chloro compound 1299", "chloro compound 1002"};
    int i = 0;
    for (auto _ : state) {
        p.text->setText(names[i ^= 1]);
        if (repaint) QApplication::processEvents();
    }
    QApplication::processEvents();
    if (p.list->currentRow() != 1 && p.list->currentRow() != 298) state.SkipWithError("search did not move");
}
BENCHMARK_CAPTURE(BM_KeystrokeInNameBox, WithRepaint, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeystrokeInNameBox, SearchAndList, false)->Unit(benchmark::kMicrosecond);

}  // namespace
