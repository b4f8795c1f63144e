#include "app/core/not_built.h"
#include "app/host/result_files.h"

namespace sedtrace {

void WriteWcfFile(ProjectData& pd) { report_not_built(pd, "Writing the host's surface-water concentration file"); }

void WriteScfFile(ProjectData& pd) { report_not_built(pd, "Writing the host's sediment concentration file"); }

}  // namespace sedtrace
