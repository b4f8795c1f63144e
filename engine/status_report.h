// The text of status.out.
#pragma once

#include <string>
#include <vector>

#include "engine/model_setup.h"
#include "engine/simulation.h"

namespace sdv {

struct StatusFacts {
    std::vector<std::string> warnings;
    const Model* model = nullptr;
    const HkParameters* hk = nullptr;
    const SimulationSummary* summary = nullptr;
    double base_step = 0;
};

// The settings, the counts, the warnings and the mass budget, ending with
// the line "Model completed successfully".
std::string success_status(const StatusFacts& facts);

// The warnings seen so far and "Model failed: <reason>" as the last line.
// The text never holds the success phrase, whatever the inputs held.
std::string failure_status(const std::vector<std::string>& warnings, const std::string& reason);

}  // namespace sdv
