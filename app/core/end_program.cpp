#include "app/core/end_program.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/core/run_log.h"
#include "platform/basic/input_file.h"

namespace sedtrace {
namespace {

EndProgramHook& installed_hook() {
    static EndProgramHook hook;
    return hook;
}

// Deletes the run log when it holds only its header (two items).
void remove_unused_run_log(const ProjectData& pd) {
    std::string path;
    int items = 0;
    const basic::Status read = basic::run_guarded([&] {
        path = run_log_path(pd).value();
        basic::InputFile log(path);
        while (!log.eof() && items <= 2) {
            log.input_item();
            ++items;
        }
    });
    if (read.ok() && items <= 2) std::remove(path.c_str());
}

}  // namespace

EndProgramHook set_end_program_hook(EndProgramHook hook) {
    EndProgramHook previous = std::move(installed_hook());
    installed_hook() = std::move(hook);
    return previous;
}

void EndProgram(const ProjectData& pd) {
    if (pd.FrameworkMode) {
        remove_unused_run_log(pd);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (installed_hook()) installed_hook()();
    std::exit(0);
}

}  // namespace sedtrace
