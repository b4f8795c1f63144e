// The constituent's derived values: partition coefficients, dissolved and
// particulate fractions and the volatilization rate.
#pragma once

#include "app/core/project_data.h"

namespace sedtrace {

// The constituent-property page's Recalculate for CurContaminant.
void Recalculate(ProjectData& pd);

}  // namespace sedtrace
