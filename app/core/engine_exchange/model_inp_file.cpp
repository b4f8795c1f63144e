#include "app/core/engine_exchange/model_inp_file.h"

#include "app/core/engine_exchange/project_folder.h"
#include "platform/basic/msgbox.h"
#include "platform/basic/output_file.h"

namespace sedtrace {

std::vector<std::string> model_inp_lines(const ProjectData& pd, int16_t i) {
    std::vector<std::string> lines{pd.ProjectFile, program_file(pd, "model.dat"), pd.LayerFile};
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

basic::Status WriteModelInp(const ProjectData& pd, int16_t i) {
    const basic::Status st = basic::run_guarded([&] {
        const std::vector<std::string> lines = model_inp_lines(pd, i);
        basic::OutputFile out(program_file(pd, "model.inp"), basic::OutputFile::kReplace);
        for (const std::string& line : lines) out.print_line(line);
        out.close();
    });
    if (!st) basic::MsgBox("Error Writing model.inp File: " + st.description(), basic::OKOnly);
    return st;
}

}  // namespace sedtrace
