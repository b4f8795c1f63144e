#include "app/core/not_built.h"
#include "app/host/ato_file.h"

namespace sedtrace {

void ReadAtoFile(ProjectData& pd, const std::string& /*base*/, const std::string& /*sourceId*/) {
    report_not_built(pd, "Reading the host's air-deposition file");
}

}  // namespace sedtrace
