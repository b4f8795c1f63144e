// hk.dat: the run parameters in fixed 8-character columns.
#pragma once

#include <string_view>

#include "engine/outcome.h"

namespace sdv {

struct HkParameters {
    double HKEndTime = 0.0;            // years
    long long HKTimeSteps = 0;         // engine steps between rows of model.dat
    long long HKPrintFreq = 0;         // engine steps between profile blocks
    long long HKPrintLayers = 0;       // depth intervals printed
    double HKEnhancedDiff = 0.0;       // cm2/s
    long long HKEnhancedMixDepth = 0;  // cm
};

// Each field is converted whole: a field holding half a number
// ("1.0000E-" of a 10-character "1.0000E-05") fails instead of being read
// as far as it goes.
Outcome<HkParameters> parse_hk(std::string_view content);

}  // namespace sdv
