#include "platform/basic/input_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/basic/number_parse.h"
#include "platform/basic/run_error.h"

namespace basic {
namespace {

// Files of this program are small; a larger one is refused rather than
// loaded into memory.
constexpr long kMaxFileSize = 256L * 1024 * 1024;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

[[noreturn]] void raise_open_error(const std::string& path, int err) {
    switch (err) {
        case ENOENT: {
            std::error_code ec;
            const std::filesystem::path parent = std::filesystem::path(path).parent_path();
            if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) raise_error(kPathNotFound);
            raise_error(kFileNotFound);
        }
        case ENOTDIR: raise_error(kPathNotFound);
        case EACCES:
        case EPERM: raise_error(kPermissionDenied);
        case EIO: raise_error(kDeviceIOError);
        default: raise_error(kPathFileAccessError);
    }
}

bool is_blank(int c) { return c == ' ' || c == '\t'; }

}  // namespace

InputFile::InputFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) raise_error(kPathFileAccessError);
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) raise_open_error(path, errno);
    char buffer[65536];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        m_data.append(buffer, n);
        if (static_cast<long>(m_data.size()) > kMaxFileSize) raise_error(kOutOfMemory);
        if (n < sizeof buffer) break;
    }
    if (std::ferror(file.get())) raise_error(kDeviceIOError);
}

InputFile InputFile::from_text(std::string content) {
    InputFile in;
    in.m_data = std::move(content);
    return in;
}

bool InputFile::rest_is_blank() const {
    return m_pos >= m_data.size() || m_data.find_first_not_of(" \t\r\n", m_pos) == std::string::npos;
}

void InputFile::skip_blanks() {
    while (is_blank(peek())) ++m_pos;
}

void InputFile::consume_line_end() {
    if (peek() == '\r') {
        ++m_pos;
        if (peek() == '\n') ++m_pos;
    } else if (peek() == '\n') {
        ++m_pos;
    }
}

void InputFile::consume_delimiter() {
    if (peek() == ',') {
        ++m_pos;
    } else {
        consume_line_end();
    }
}

void InputFile::require_data() const {
    if (eof()) raise_error(kInputPastEndOfFile);
}

std::string InputFile::input_item() {
    require_data();
    skip_blanks();
    std::string item;
    if (peek() == '"') {
        const std::size_t start = ++m_pos;
        while (!eof() && peek() != '"' && !at_line_end()) ++m_pos;
        item.assign(m_data, start, m_pos - start);
        if (peek() == '"') ++m_pos;
        while (!eof() && peek() != ',' && !at_line_end()) ++m_pos;
    } else {
        const std::size_t start = m_pos;
        while (!eof() && peek() != ',' && !at_line_end()) ++m_pos;
        std::size_t end = m_pos;
        while (end > start && is_blank(static_cast<unsigned char>(m_data[end - 1]))) --end;
        item.assign(m_data, start, end - start);
    }
    consume_delimiter();
    return item;
}

std::string_view InputFile::number_item() {
    // Before a number, blank lines are passed over like blanks.
    while (is_blank(peek()) || at_line_end()) ++m_pos;
    require_data();
    // The item is taken where it stands; large result files are read this way.
    std::size_t start = m_pos;
    std::size_t end = m_pos;
    if (peek() == '"') {
        start = ++m_pos;
        while (!eof() && peek() != '"' && !at_line_end()) ++m_pos;
        end = m_pos;
        if (peek() == '"') ++m_pos;
        while (!eof() && peek() != ',' && !at_line_end()) ++m_pos;
    } else {
        while (!eof() && peek() != ',' && !is_blank(peek()) && !at_line_end()) ++m_pos;
        end = m_pos;
        skip_blanks();
    }
    // A number ended by a blank keeps the following item for the next read;
    // a comma or line end right after it is its delimiter.
    if (peek() == ',' || at_line_end()) consume_delimiter();
    return std::string_view(m_data).substr(start, end - start);
}

double InputFile::input_number() {
    const std::string_view item = number_item();
    if (item.empty()) return 0;
    return parse_number(item).value();
}

void InputFile::skip_number() { number_item(); }

int16_t InputFile::input_int16() { return to_int16(input_number()).value(); }

std::string InputFile::line_input() {
    require_data();
    const std::size_t start = m_pos;
    while (!eof() && !at_line_end()) ++m_pos;
    std::string line = m_data.substr(start, m_pos - start);
    consume_line_end();
    return line;
}

}  // namespace basic
