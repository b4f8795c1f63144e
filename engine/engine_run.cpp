#include "engine/engine_run.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "engine/file_access.h"
#include "engine/flux_file.h"
#include "engine/hk_file.h"
#include "engine/layer_file.h"
#include "engine/model_inp_file.h"
#include "engine/model_setup.h"
#include "engine/output_files.h"
#include "engine/sdx_file.h"
#include "engine/status_report.h"

namespace sdv {

namespace fs = std::filesystem;

namespace {

struct RunState {
    fs::path folder;
    // The program folder's names until model.inp says where the results go.
    OutputPaths outputs;
    std::vector<std::string> warnings;
};

template <class T, class Parse>
Outcome<T> read_and_parse(const fs::path& path, std::string_view label, Parse parse) {
    auto content = read_input_file(path, label);
    if (!content) return content.failure();
    return parse(*content);
}

Outcome<std::vector<FluxSeries>> read_series(const fs::path& folder, const std::vector<std::string>& listed,
                                             const char* kind) {
    std::vector<FluxSeries> series;
    for (const auto& entry : listed) {
        const fs::path path = resolve_listed_path(folder, entry, false);
        auto file = read_and_parse<FluxFile>(path, kind, [&](std::string_view text) { return parse_flux(text, kind); });
        if (!file) return file.failure();
        series.push_back(std::move(file->series));
    }
    return series;
}

std::string run_and_write(RunState& state, const RunSettings& settings, std::string& status) {
    // A status left by an earlier run must not speak for this one.
    remove_if_present(state.outputs.status);
    auto inp = read_and_parse<ModelInp>(state.folder / "model.inp", "model.inp", parse_model_inp);
    if (!inp) return inp.reason();
    if (!inp->version_expected)
        state.warnings.push_back("model.inp names \"" + inp->version + "\"; this engine reads " + kExpectedVersion);

    const fs::path results = resolve_listed_path(state.folder, inp->results_path, true);
    fs::path out_folder = results.parent_path();
    if (out_folder.empty()) out_folder = state.folder;
    std::error_code ec;
    // Without its folder the failure goes to the program folder's status.out.
    if (!fs::is_directory(out_folder, ec)) return "the results folder " + out_folder.string() + " does not exist";
    state.outputs = output_paths(out_folder, results);
    remove_if_present(state.outputs.status);

    auto hk = read_and_parse<HkParameters>(state.folder / "hk.dat", "hk.dat", parse_hk);
    if (!hk) return hk.reason();
    auto sdx =
        read_and_parse<SdxInput>(resolve_listed_path(state.folder, inp->input_path, false), "input.sdx", parse_sdx);
    if (!sdx) return sdx.reason();
    auto layer =
        read_and_parse<LayerData>(resolve_listed_path(state.folder, inp->layer_path, false), "layer.lyr", parse_layer);
    if (!layer) return layer.reason();
    auto water = read_series(state.folder, inp->water_paths, "input.wfx");
    if (!water) return water.reason();
    auto air = read_series(state.folder, inp->air_paths, "input.afx");
    if (!air) return air.reason();

    auto model = build_model(*sdx, *layer, *hk, *water, *air, settings.cells);
    if (!model) return model.reason();

    FileOutputs files;
    if (auto r = files.open(state.outputs, model->name, hk->HKEndTime, hk->HKPrintLayers, model->cells, model->dz); !r)
        return r.reason();
    auto summary = simulate(*model, *hk, settings, files);
    if (!summary) return summary.reason();
    if (auto r = files.close(); !r) return r.reason();

    StatusFacts facts{state.warnings, &model.value(), &hk.value(), &summary.value(), settings.base_step};
    status = success_status(facts);
    if (auto r = write_file_whole(state.outputs.status, status); !r) return r.reason();
    return {};
}

}  // namespace

RunOutcome run_engine(const fs::path& folder, const RunSettings& settings) {
    RunState state;
    state.folder = folder;
    state.outputs = output_paths(folder, folder / "model.dat");
    std::string reason;
    std::string status;
    try {
        reason = run_and_write(state, settings, status);
    } catch (const std::exception& e) {
        reason = std::string("internal error: ") + e.what();
    } catch (...) {
        reason = "internal error";
    }

    RunOutcome outcome;
    outcome.status_path = state.outputs.status;
    if (reason.empty()) {
        outcome.exit_code = 0;
        outcome.status = std::move(status);
        return outcome;
    }
    remove_results(state.outputs);
    outcome.status = failure_status(state.warnings, reason);
    if (auto r = write_file_whole(outcome.status_path, outcome.status); !r)
        std::fprintf(stderr, "%s: %s\n%s", kEngineName, r.reason().c_str(), outcome.status.c_str());
    return outcome;
}

}  // namespace sdv
