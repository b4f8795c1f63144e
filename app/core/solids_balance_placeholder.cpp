#include "app/core/not_built.h"
#include "app/core/solids_balance.h"

namespace sedtrace {

void solids_balance(ProjectData& pd) { report_not_built(pd, "The system's solids balance"); }

}  // namespace sedtrace
