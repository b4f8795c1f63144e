#include "app/core/run_log.h"

#include "platform/basic/output_file.h"

namespace sedtrace {

basic::Result<std::string> run_log_path(const ProjectData& pd) {
    // Without an output base there is no log: ".err" would land in the working folder.
    if (pd.CmdArgs.upper() < 1 || pd.CmdArgs(1).empty()) return basic::RunError::of(basic::kSubscriptOutOfRange);
    return pd.CmdArgs(1) + ".err";
}

basic::Status create_error_log(const std::string& path) {
    return basic::write_file_replacing(path, "Sedtrace Error Log\r\n\r\n");
}

basic::Status append_error_log(const std::string& path, int16_t code, const std::string& message) {
    return basic::run_guarded([&] {
        basic::OutputFile log(path, basic::OutputFile::kAppend);
        log.print_line(std::to_string(code) + ": " + message);
        log.close();
    });
}

basic::Status CreateErrorLog(const ProjectData& pd) {
    const basic::Result<std::string> path = run_log_path(pd);
    return path ? create_error_log(path.value()) : path.status();
}

basic::Status AppendErrorLog(const ProjectData& pd, int16_t code, const std::string& message) {
    const basic::Result<std::string> path = run_log_path(pd);
    return path ? append_error_log(path.value(), code, message) : path.status();
}

}  // namespace sedtrace
