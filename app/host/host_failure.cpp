#include "app/host/host_failure.h"

#include "app/core/end_program.h"
#include "app/core/run_log.h"

namespace sedtrace {

void end_host_run(const ProjectData& pd, const basic::Status& failure) {
    // A log that cannot be written leaves the host only the program's end.
    (void)AppendErrorLog(pd, static_cast<int16_t>(failure.number()), failure.description());
    EndProgram(pd);
}

}  // namespace sedtrace
