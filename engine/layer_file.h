// layer.lyr: the depth profiles of the deep sediment.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/outcome.h"

namespace sdv {

// Rows "z v" in stored order; z in m below the top of the deep sediment.
struct DepthProfile {
    std::vector<double> z;
    std::vector<double> v;
    size_t size() const { return z.size(); }
};

struct LayerData {
    DepthProfile concentration;            // block 1, ug/m3 bulk
    std::optional<DepthProfile> porosity;  // block 2
    std::optional<DepthProfile> foc;       // block 3
    std::optional<DepthProfile> sg;        // block 4
};

// Blocks of a header "b n", a caption line, a rule line and n rows.  Block 0
// or the end of the file ends the reading; blocks of other numbers are
// skipped whole.  Block 1 must be present; a block may appear only once.
Outcome<LayerData> parse_layer(std::string_view content);

}  // namespace sdv
