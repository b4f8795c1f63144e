#include "app/core/not_built.h"

#include <cstdio>

#include "app/core/run_log.h"
#include "platform/basic/msgbox.h"

namespace sedtrace {

void report_not_built(const ProjectData& pd, const std::string& what) {
    const std::string message = what + " is not built yet.";
    if (!pd.FrameworkMode) {
        basic::MsgBox(message, basic::OKOnly | basic::Exclamation);
        return;
    }
    (void)AppendErrorLog(pd, 0, message);
    std::fprintf(stderr, "sedtrace: %s\n", message.c_str());
}

}  // namespace sedtrace
