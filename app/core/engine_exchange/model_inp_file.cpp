#include "app/core/engine_exchange/model_inp_file.h"

#include "platform/basic/file_guard.h"

namespace sedtrace {

EngineInputFiles engine_input_files(const ProjectData& pd) {
    return {program_file(pd, "input.sdx"), program_file(pd, "layer.lyr")};
}

std::vector<std::string> model_inp_lines(const ProjectData& pd, int16_t i, const EngineInputFiles& files) {
    std::vector<std::string> lines{files.input, program_file(pd, "model.dat"), files.layer};
    if (!pd.SteadyInflow) {
        const std::string air = program_file(pd, "input.afx");
        const std::string water = program_file(pd, "input.wfx");
        if (pd.FrameworkMode && !pd.AirFluxSource.empty()) lines.push_back(air);
        if (pd.FrameworkMode && !pd.WaterFluxSource.empty()) lines.push_back(water);
        if (pd.AirFlux(i).Count() > 0) lines.push_back(air);
        if (pd.WaterFlux(i).Count() > 0) lines.push_back(water);
    }
    lines.push_back("Version 4.3");
    return lines;
}

basic::Status write_model_inp(const ProjectData& pd, int16_t i, const EngineInputFiles& files,
                              const std::string& path) {
    return basic::write_file_reported(path, "Error Writing model.inp File: ", [&](basic::OutputFile& out) {
        for (const std::string& line : model_inp_lines(pd, i, files)) out.print_line(line);
    });
}

}  // namespace sedtrace
