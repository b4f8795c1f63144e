// Stand-ins for the functions whose parts are not built yet (the host's
// readers and writers),
// so that a test can see what a road calls and give it the answers of a
// part that is there. They take the place of the placeholders of
// sedtrace_core: a test program compiles pending_parts.cpp into itself, so
// the linker never takes the library's placeholder of the same name.
//
//   shell_test::pending_parts().WriteWcfFile = [](ProjectData&) { /* ... */ };
//
// An empty entry does nothing and gives the failure value (0, false).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/core/project_data.h"

namespace shell_test {

struct PendingParts {
    std::function<void(sedtrace::ProjectData&, const std::string& base, const std::string& source)> ReadWffFile;
    std::function<void(sedtrace::ProjectData&, const std::string& base, const std::string& source)> ReadAtoFile;
    std::function<void(sedtrace::ProjectData&)> WriteWcfFile, WriteScfFile, WriteWffFile;
};

// Emptied before every test of the program.
PendingParts& pending_parts();

}  // namespace shell_test
