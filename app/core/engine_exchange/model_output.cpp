#include "app/core/engine_exchange/model_output.h"

#include <string>

#include "app/core/engine_exchange/project_folder.h"
#include "platform/basic/file_guard.h"

namespace sedtrace {

ResultRow parse_result_row(std::string_view line) {
    basic::InputFile row = basic::InputFile::from_text(std::string(line));
    ResultRow values{};
    for (double& value : values) value = row.input_number();
    if (!row.eof()) basic::raise_error(basic::kTypeMismatch);
    return values;
}

bool is_blank_line(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

std::string model_output_path(const ProjectData& pd, int16_t i) {
    return project_folder(pd) + "model" + std::to_string(i) + ".dat";
}

double bioaccumulation(const ProjectData& pd, double mixed_conc) {
    const double per_mass = (1 - pd.MixedSedPorosity) * pd.MixedSedParticleDen * 1e6;
    if (per_mass == 0 || pd.OrganicCarbon == 0) return 0;
    return mixed_conc / per_mass / pd.OrganicCarbon * pd.PreferenceFactor * pd.LipidContent;
}

basic::Status read_model_output(basic::InputFile& in, ProjectData& pd, int16_t i) {
    return basic::run_guarded([&] {
        pd.MaxConcWater = pd.MaxConcMixed = pd.MaxFlux = pd.MaxVolat = pd.MaxBioacc = 0;
        pd.ResultCount(i) = 0;
        if (pd.OperationMode == 3) in.line_input();
        int n = 0;
        while (!in.eof()) {
            const std::string line = in.line_input();
            if (is_blank_line(line)) continue;
            const auto [time, water, mixed, flux, volat] = parse_result_row(line);
            ++n;
            pd.ResultTime(i, n) = time;  // error 9 past the last row the record holds
            pd.ResultConcWater(i, n) = water;
            pd.ResultConcMixed(i, n) = mixed;
            pd.ResultFlux(i, n) = flux;
            pd.ResultVolat(i, n) = volat;
            const double bioacc = bioaccumulation(pd, mixed);
            pd.ResultBioacc(i, n) = bioacc;
            if (water > pd.MaxConcWater) pd.MaxConcWater = water;
            if (mixed > pd.MaxConcMixed) pd.MaxConcMixed = mixed;
            if (flux > pd.MaxFlux) pd.MaxFlux = flux;
            if (volat > pd.MaxVolat) pd.MaxVolat = volat;
            if (bioacc > pd.MaxBioacc) pd.MaxBioacc = bioacc;
            pd.ResultCount(i) = static_cast<int16_t>(n);
        }
    });
}

basic::Status read_model_output_unattended(ProjectData& pd, int16_t i) {
    return basic::run_guarded([&] {
        basic::InputFile in(model_output_path(pd, i));
        const basic::Status read = read_model_output(in, pd, i);
        if (!read) basic::raise_error(read.error());
    });
}

int16_t read_model_output_file(ProjectData& pd, int16_t i, const std::string& path) {
    const basic::Status st = basic::read_file_reported(
        path, "Error Reading model output File: ", [&](basic::InputFile& in) { return read_model_output(in, pd, i); });
    return st ? pd.ResultCount(i) : int16_t{0};
}

}  // namespace sedtrace
