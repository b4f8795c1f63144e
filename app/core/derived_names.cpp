#include "app/core/derived_names.h"

#include <cctype>

namespace sedtrace {

std::string derived_file_name(std::string_view path, std::string_view extension) {
    const std::size_t slash = path.rfind('/');
    const std::size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    std::string_view stem = path;
    if (dot != std::string_view::npos && dot > name_start) stem = path.substr(0, dot);
    std::string derived(stem);
    derived += '.';
    derived += extension;
    return derived;
}

bool is_old_layout_name(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    std::string name(path.substr(slash == std::string_view::npos ? 0 : slash + 1));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.find(".sdx") != std::string::npos;
}

}  // namespace sedtrace
