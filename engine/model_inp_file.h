// model.inp: the list of the engine's input files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/outcome.h"

namespace sdv {

struct ModelInp {
    std::string input_path;                // line 1, input.sdx
    std::string results_path;              // line 2, model.dat; its folder takes every output
    std::string layer_path;                // line 3, layer.lyr
    std::vector<std::string> air_paths;    // ".afx" lines, each path once
    std::vector<std::string> water_paths;  // ".wfx" lines, each path once
    std::string version;                   // the line that begins with "Version"
    bool version_expected = false;
};

Outcome<ModelInp> parse_model_inp(std::string_view content);

}  // namespace sdv
