// Whether a property page's stored values are complete: the checks its Next
// applies to the project (not to the boxes' texts).
#pragma once

#include "app/core/project_data.h"

namespace sedtrace {

// Suspended solids and their carbon fraction above 0, and at least three of
// Aw, Zw, Q, Tau above 0 (the fourth is derived).
bool water_column_complete(const ProjectData& pd);

// All six values of the mixed layer above 0 and the contaminated sediments
// deeper than 0.01 m. No relation between the values is tested.
bool mixed_sediment_complete(const ProjectData& pd);

// The deep sediment's porosity, specific gravity and carbon fraction above 0.
bool deep_sediment_complete(const ProjectData& pd);

// At least two of the entered settling, burial and resuspension velocities
// above 0 (the derived one does not count).
bool velocities_complete(const ProjectData& pd);

// The stored properties of constituent CurContaminant that the constituent
// page edits: a molecular weight above 0, every other one 0 or more (a
// molecular diffusivity of 0 included). The partition coefficients are not
// tested here.
bool constituent_complete(const ProjectData& pd);

}  // namespace sedtrace
