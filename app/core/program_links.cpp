#include "app/core/program_links.h"

#include <cstdio>

namespace sedtrace {

ProgramLinks& program_links() {
    static ProgramLinks links;
    return links;
}

void report_missing_link(const char* name) {
    std::fprintf(stderr, "sedtrace: %s is not available in this build\n", name);
}

}  // namespace sedtrace
