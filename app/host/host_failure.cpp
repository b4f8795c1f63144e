#include "app/host/host_failure.h"

#include <cstdio>

#include "app/core/end_program.h"
#include "app/core/run_log.h"

namespace sedtrace {

void end_host_run(const ProjectData& pd, const basic::Status& failure) {
    // A log that cannot be written (no output base, a folder that is not
    // there) leaves the failure to stderr.
    if (!AppendErrorLog(pd, static_cast<int16_t>(failure.number()), failure.description()))
        std::fprintf(stderr, "sedtrace: %d: %s\n", failure.number(), failure.description().c_str());
    EndProgram(pd);
}

}  // namespace sedtrace
