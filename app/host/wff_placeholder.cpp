#include "app/core/not_built.h"
#include "app/host/wff_file.h"

namespace sedtrace {

void ReadWffFile(ProjectData& pd, const std::string& /*base*/, const std::string& /*sourceId*/) {
    report_not_built(pd, "Reading the host's water-flux file");
}

void WriteWffFile(ProjectData& pd) { report_not_built(pd, "Writing the host's water-flux file"); }

}  // namespace sedtrace
