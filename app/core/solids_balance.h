// The system page's solids balance between the water column and the mixed
// sediment layer: what settles equals what is buried plus what is
// resuspended, so one velocity follows from the other two.
#pragma once

#include "app/core/project_data.h"

namespace sedtrace {

// The system page's Recalculate: derives the velocity into CalcSettlingVel
// and names it in CalcVelocityName ("Vs", "Vbu", "Vr", "" after a failure).
void solids_balance(ProjectData& pd);

}  // namespace sedtrace
