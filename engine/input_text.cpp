#include "engine/input_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace sdv {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<double> parse_number(std::string_view text) {
    text = trim_blanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    // from_chars takes "inf" and "nan" spellings; no input means them.
    const char first = text.front() == '-' && text.size() > 1 ? text[1] : text.front();
    if (first != '.' && (first < '0' || first > '9')) return std::nullopt;

    double value = 0.0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is no number we can use.
        if (ptr != end) return std::nullopt;
        const auto exp_pos = text.find_first_of("eE");
        if (exp_pos != std::string_view::npos && exp_pos + 1 < text.size() && text[exp_pos + 1] == '-') return 0.0;
        return std::nullopt;
    }
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long long> parse_whole_number(std::string_view text) {
    const auto value = parse_number(text);
    if (!value || *value != std::floor(*value)) return std::nullopt;
    if (*value > 2147483647.0 || *value < -2147483648.0) return std::nullopt;
    return static_cast<long long>(*value);
}

std::vector<std::string_view> split_lines(std::string_view content) {
    std::vector<std::string_view> lines;
    while (!content.empty()) {
        const auto nl = content.find('\n');
        std::string_view line = content.substr(0, nl);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (nl == std::string_view::npos) break;
        content.remove_prefix(nl + 1);
    }
    return lines;
}

std::vector<std::string_view> split_items(std::string_view line) {
    std::vector<std::string_view> items;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (is_blank(line[i]) || line[i] == ',')) ++i;
        const size_t start = i;
        while (i < line.size() && !is_blank(line[i]) && line[i] != ',') ++i;
        if (i > start) items.push_back(line.substr(start, i - start));
    }
    return items;
}

std::string format_number(double value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value == 0.0 ? 0.0 : value, std::chars_format::scientific, 9);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

std::string quote_for_message(std::string_view text) {
    constexpr size_t kMax = 60;
    std::string shown = "\"";
    for (size_t i = 0; i < text.size() && i < kMax; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        shown += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    }
    if (text.size() > kMax) shown += "...";
    shown += '"';
    return shown;
}

}  // namespace sdv
