// The runtime's Trim: leading and trailing blanks removed (blanks only; tabs
// and line breaks stay, as they did there).
#pragma once

#include <string_view>

namespace basic {

constexpr std::string_view trim_blanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace basic
