// The one way out of the program.
//
// EndProgram ends the process; in host mode it first deletes the run log
// when it holds no more than its two header items (nothing was appended)
// and waits 100 ms. Its failures are passed over, so the program always
// ends.
//
// The last step is an installable hook. The default exits the process
// (status 0); the GUI may install one that closes its windows first. A test
// installs one that throws, to observe that the program ended and what the
// run log then holds:
//
//   struct Ended {};
//   ScopedEndProgramHook hook([] { throw Ended{}; });
//   EXPECT_THROW(EndProgram(pd), Ended);
//
// A hook that returns is followed by the default exit.
#pragma once

#include <functional>

#include "app/core/project_data.h"

namespace sedtrace {

using EndProgramHook = std::function<void()>;

// Installs hook (an empty one restores the default); returns the previous one.
EndProgramHook set_end_program_hook(EndProgramHook hook);

[[noreturn]] void EndProgram(const ProjectData& pd);

class ScopedEndProgramHook {
public:
    explicit ScopedEndProgramHook(EndProgramHook hook) : m_previous(set_end_program_hook(std::move(hook))) {}
    ~ScopedEndProgramHook() { set_end_program_hook(std::move(m_previous)); }
    ScopedEndProgramHook(const ScopedEndProgramHook&) = delete;
    ScopedEndProgramHook& operator=(const ScopedEndProgramHook&) = delete;

private:
    EndProgramHook m_previous;
};

}  // namespace sedtrace
