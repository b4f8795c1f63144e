// The run page's calculator of the theoretical bioaccumulation potential:
// the organism concentration (mg/kg wet weight) that a sediment
// concentration supports, SedimentConc / OrganicCarbon x PreferenceFactor x
// LipidContent, without a unit conversion.
#pragma once

#include <optional>

#include "app/core/project_data.h"

namespace sedtrace {

// nullopt when the organic carbon is 0 (nothing to divide by).
std::optional<double> bioaccumulation_potential(const ProjectData& pd);

inline constexpr const char* kNoOrganicCarbon =
    "Total Organic Carbon must be greater than 0 to calculate the organism concentration.";

}  // namespace sedtrace
