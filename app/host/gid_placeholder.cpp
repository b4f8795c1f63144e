#include "app/core/not_built.h"
#include "app/host/gid_file.h"

namespace sedtrace {

int16_t ReadGidFile(ProjectData& pd, const std::string& /*base*/) {
    report_not_built(pd, "Reading the host's global input data");
    return 0;
}

bool WriteGidFile(ProjectData& pd) {
    report_not_built(pd, "Writing the host's global input data");
    return false;
}

}  // namespace sedtrace
