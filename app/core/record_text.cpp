#include "app/core/record_text.h"

namespace sedtrace {

std::string single_line_text(std::string_view text) {
    std::string safe(text);
    for (char& c : safe) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return safe;
}

std::string record_text(std::string_view text) {
    std::string safe = single_line_text(text);
    for (char& c : safe) {
        if (c == '"') c = '\'';
    }
    return safe;
}

}  // namespace sedtrace
