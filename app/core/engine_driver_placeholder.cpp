#include "app/core/engine_driver.h"
#include "app/core/not_built.h"

namespace sedtrace {

void RunPELIX(ProjectData& pd) { report_not_built(pd, "Running the engine"); }

}  // namespace sedtrace
