#include "engine/file_access.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include "engine/engine_constants.h"

namespace sdv {

namespace fs = std::filesystem;

Outcome<std::string> read_input_file(const fs::path& path, std::string_view label) {
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return fail("cannot open " + std::string(label) + " (" + path.string() + "): it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const int err = errno;
        return fail("cannot open " + std::string(label) + " (" + path.string() + "): " + std::strerror(err));
    }
    std::string content;
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        content.append(buffer, static_cast<size_t>(in.gcount()));
        if (static_cast<long long>(content.size()) > kMaxInputFileBytes)
            return fail(std::string(label) + " (" + path.string() + ") is larger than any valid input");
    }
    if (in.bad()) return fail("cannot read " + std::string(label) + " (" + path.string() + ")");
    return content;
}

Outcome<void> write_file_whole(const fs::path& path, std::string_view content) {
    fs::path temp = path;
    temp += ".tmp" + std::to_string(static_cast<long>(::getpid()));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return fail("cannot create " + temp.string() + ": " + std::strerror(errno));
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.close();
        if (!out) {
            remove_if_present(temp);
            return fail("cannot write " + temp.string());
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        remove_if_present(temp);
        return fail("cannot rename " + temp.string() + " to " + path.string() + ": " + ec.message());
    }
    return {};
}

fs::path resolve_listed_path(const fs::path& base, std::string_view listed, bool for_output) {
    const auto anchor = [&](const fs::path& p) { return p.is_absolute() ? p : base / p; };
    const fs::path literal = anchor(fs::path(std::string(listed)));
    if (listed.find('\\') == std::string_view::npos) return literal;

    std::string converted(listed);
    for (char& c : converted)
        if (c == '\\') c = '/';
    const fs::path with_slashes = anchor(fs::path(converted));
    std::error_code ec;
    if (for_output) {
        const fs::path folder = with_slashes.parent_path();
        return folder.empty() || fs::is_directory(folder, ec) ? with_slashes : literal;
    }
    return fs::exists(literal, ec) ? literal : with_slashes;
}

void remove_if_present(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

}  // namespace sdv
