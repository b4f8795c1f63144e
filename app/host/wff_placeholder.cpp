#include "app/core/not_built.h"
#include "app/host/wff_file.h"

namespace sedtrace {

void WriteWffFile(ProjectData& pd) { report_not_built(pd, "Writing the host's water-flux file"); }

}  // namespace sedtrace
