// The one guard around a reader or writer of a whole file: open the file,
// run the body on it, (output) put the file in place, and turn a run-time
// error raised anywhere in that into the returned Status, shown once in a
// message box as failure_text followed by the error's description.
//
//   Status ReadHkFile(...) {
//       return read_file_reported(path, "Error Reading model parameter File (hk.dat): ",
//                                 [&](InputFile& in) { return read_hk(in, pd); });
//   }
//
// The body may return void or a Status; a failed Status counts as raised.
// A replaced output file is only put in place when the body succeeded, so a
// failed write leaves the old file as it was.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/basic/input_file.h"
#include "platform/basic/msgbox.h"
#include "platform/basic/output_file.h"
#include "platform/basic/run_error.h"

namespace basic {

namespace detail {

template <class Body, class... Args>
void run_body(Body&& body, Args&... args) {
    if constexpr (std::is_same_v<std::invoke_result_t<Body, Args&...>, void>) {
        std::forward<Body>(body)(args...);
    } else {
        const Status done = std::forward<Body>(body)(args...);
        if (!done) raise_error(done.error());
    }
}

}  // namespace detail

// run_guarded, and a failure shown once as failure_text + description.
template <class Body>
Status run_reported(std::string_view failure_text, Body&& body) {
    const Status st = run_guarded([&] { detail::run_body(std::forward<Body>(body)); });
    if (!st) MsgBox(std::string(failure_text) + st.description(), OKOnly);
    return st;
}

// Reads path with body(InputFile&).
template <class Body>
Status read_file_reported(const std::string& path, std::string_view failure_text, Body&& body) {
    return run_reported(failure_text, [&] {
        InputFile in(path);
        detail::run_body(std::forward<Body>(body), in);
    });
}

// Writes path with body(OutputFile&), replacing it (or appending to it).
template <class Body>
Status write_file_reported(const std::string& path, std::string_view failure_text, Body&& body,
                           OutputFile::Mode mode = OutputFile::kReplace) {
    return run_reported(failure_text, [&] {
        OutputFile out(path, mode);
        detail::run_body(std::forward<Body>(body), out);
        out.close();
    });
}

}  // namespace basic
