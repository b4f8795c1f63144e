// Per-constituent data as a whole: resetting one constituent slot and
// removing a constituent from the project.
#pragma once

#include "app/core/project_data.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

// Gives constituent slot c what InitProjectData gives every slot: every
// input and derived value 0, ChemName and ChemCASID "0", NumVarIC 0, the
// profile maxima 0, the water and air series cleared. (The groundwater
// series and the profile points are not touched here.)
void reset_constituent(ProjectData& pd, int c);

// Removes constituent k (1..NumContaminants): each later constituent moves
// down one number with all its data -- every property and derived value,
// name and CAS id, its water, air and groundwater series (point by point),
// NumVarIC and its concentration profile. The freed last slot gets the
// defaults of reset_constituent (name "0", profile count 0, series cleared)
// and a cleared groundwater series; NumContaminants drops by one. The reference bindings are the
// caller's (RemoveConstituentRefs). Error 9, and no change, when k is
// outside 1..NumContaminants.
basic::Status RemoveConstituent(ProjectData& pd, int k);

}  // namespace sedtrace
