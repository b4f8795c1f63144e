// Texts typed by the user (names, reference texts) made safe for the
// program's line-oriented files: a line break inside a value would split
// its line, and a double quote inside a quoted field would end it early,
// so either would make the file unreadable.
#pragma once

#include <string>
#include <string_view>

namespace sedtrace {

// For a quoted field: '"' becomes '\'', CR and LF become blanks.
std::string record_text(std::string_view text);

// For a value that stands alone on its line: CR and LF become blanks.
std::string single_line_text(std::string_view text);

}  // namespace sedtrace
