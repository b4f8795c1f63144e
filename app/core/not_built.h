// What a function does whose part of the program is not built yet: it says
// so and fails, so that no road takes its absence for a success. Each such
// function has its final declaration in its own header and a placeholder
// body in a *_placeholder.cpp of its family, which its part replaces.
#pragma once

#include <string>

#include "app/core/project_data.h"

namespace sedtrace {

// "<what> is not built yet.": in host mode appended to the run log as
// "0: ..." (and noted on stderr), otherwise shown in a message box.
void report_not_built(const ProjectData& pd, const std::string& what);

}  // namespace sedtrace
