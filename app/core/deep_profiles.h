// Small rules on the deep sediment's depth profiles shared by the project
// file, the layer file, the profile readers and the format conversion.
#pragma once

#include <cstdint>

#include "app/core/project_data.h"

namespace sedtrace {

// Step look-up in a profile of count points (1-based depth and value
// arrays): the value of the first point, in stored order, whose depth is at
// or below z (depth >= z); none_found when no point qualifies.
template <class Depths, class Values>
double step_lookup(double z, const Depths& depths, const Values& values, int count, double none_found) {
    for (int k = 1; k <= count; ++k) {
        if (depths(k) >= z) return values(k);
    }
    return none_found;
}

// Porosity and specific gravity at depth d (m below the top of the deep
// sediment): the layer's scalar when its profile is empty, else the value
// of the first point whose depth is at least d, or of the last point.
double porosity_at(const ProjectData& pd, double d);
double specific_gravity_at(const ProjectData& pd, double d);

// A constituent without concentration-profile points gets one in the
// project itself: depth L - Zm/100 (Zm is held in centimetres), value
// DeepSedInitConc(i). Nothing happens when it has points.
void give_default_concentration_profile(ProjectData& pd, int i);

}  // namespace sedtrace
