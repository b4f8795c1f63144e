#include "app/core/not_built.h"
#include "app/core/partition.h"

namespace sedtrace {

void Recalculate(ProjectData& pd) { report_not_built(pd, "Recalculating a constituent's derived values"); }

}  // namespace sedtrace
