#include "app/host/gid_items.h"

#include <algorithm>
#include <cstring>

#include "platform/basic/number_parse.h"
#include "platform/basic/run_error.h"

namespace sedtrace {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_line_end(char c) { return c == '\r' || c == '\n'; }

// Past the delimiter at p: a comma or one line end (CR LF, LF or CR).
const char* after_delimiter(const char* p, const char* end) {
    if (p == end) return p;
    if (*p == ',' || *p == '\n') return p + 1;
    if (*p == '\r') return p + 1 != end && p[1] == '\n' ? p + 2 : p + 1;
    return p;
}

// From an opening quote at p: the text up to the closing quote (or the line
// end), and p moved past what follows it up to the delimiter.
std::string_view quoted(const char*& p, const char* end) {
    const char* const start = ++p;
    while (p != end && *p != '"' && !is_line_end(*p)) ++p;
    const std::string_view text(start, static_cast<std::size_t>(p - start));
    while (p != end && *p != ',' && !is_line_end(*p)) ++p;
    return text;
}

}  // namespace

bool GidItems::at_end() const {
    for (std::size_t p = m_pos; p < m_text.size(); ++p) {
        if (!is_blank(m_text[p]) && !is_line_end(m_text[p])) return false;
    }
    return true;
}

void GidItems::raise_past_end() { basic::raise_error(basic::kInputPastEndOfFile); }

std::string_view GidItems::text_item() {
    require_data();
    const char* p = m_text.data() + m_pos;
    const char* const end = m_text.data() + m_text.size();
    while (p != end && is_blank(*p)) ++p;
    std::string_view item;
    if (p != end && *p == '"') {
        item = quoted(p, end);
    } else {
        const char* const start = p;
        while (p != end && *p != ',' && !is_line_end(*p)) ++p;
        const char* stop = p;
        while (stop != start && is_blank(stop[-1])) --stop;
        item = std::string_view(start, static_cast<std::size_t>(stop - start));
    }
    m_pos = static_cast<std::size_t>(after_delimiter(p, end) - m_text.data());
    return item;
}

std::string_view GidItems::number_item() {
    const char* p = m_text.data() + m_pos;
    const char* const end = m_text.data() + m_text.size();
    while (p != end && (is_blank(*p) || is_line_end(*p))) ++p;
    m_pos = static_cast<std::size_t>(p - m_text.data());
    require_data();
    std::string_view item;
    if (*p == '"') {
        item = quoted(p, end);
    } else {
        const char* const start = p;
        while (p != end && *p != ',' && !is_blank(*p) && !is_line_end(*p)) ++p;
        item = std::string_view(start, static_cast<std::size_t>(p - start));
        while (p != end && is_blank(*p)) ++p;
    }
    // A number ended by a blank leaves what follows for the next read.
    if (p != end && (*p == ',' || is_line_end(*p))) p = after_delimiter(p, end);
    m_pos = static_cast<std::size_t>(p - m_text.data());
    return item;
}

bool GidItems::plain_record(GidFields& fields) {
    const char* p = m_text.data() + m_pos;
    const char* const end = m_text.data() + m_text.size();
    const auto text = [&](std::string_view& field) {
        if (p == end || *p != '"') return false;
        const char* const start = ++p;
        // Longer texts take the item-by-item road.
        const std::size_t window = std::min<std::size_t>(static_cast<std::size_t>(end - p), 256);
        const char* const close = static_cast<const char*>(std::memchr(p, '"', window));
        if (!close) return false;
        bool line_end = false;
        for (; p != close; ++p) line_end |= is_line_end(*p);
        if (line_end) return false;
        field = std::string_view(start, static_cast<std::size_t>(p - start));
        ++p;
        return true;
    };
    const auto comma = [&] { return p != end && *p++ == ','; };
    if (!text(fields[0]) || !comma()) return false;
    for (std::size_t k = 1; k <= 7; ++k) {
        const char* const start = p;
        while (p != end && *p >= '0' && *p <= '9') ++p;
        if (p == start || p - start > 4 || !comma()) return false;
        fields[k] = std::string_view(start, static_cast<std::size_t>(p - start - 1));
    }
    if (!text(fields[8]) || !comma() || !text(fields[9]) || !comma()) return false;
    if (p != end && *p == '"') {
        if (!text(fields[10])) return false;
    } else {
        const char* const start = p;
        while (p != end && *p != ',' && *p != '"' && !is_blank(*p) && !is_line_end(*p)) ++p;
        if (p == start) return false;
        fields[10] = std::string_view(start, static_cast<std::size_t>(p - start));
    }
    if (p != end && !is_line_end(*p)) return false;
    m_pos = static_cast<std::size_t>(after_delimiter(p, end) - m_text.data());
    return true;
}

void GidItems::record(GidFields& fields) {
    if (plain_record(fields)) return;
    fields[0] = text_item();
    for (std::size_t k = 1; k <= 7; ++k) {
        const std::string_view number = number_item();
        (void)gid_int16(number);
        fields[k] = number.empty() ? std::string_view("0") : number;
    }
    for (std::size_t k = 8; k < kGidFieldCount; ++k) fields[k] = text_item();
}

int16_t GidItems::int16_item() { return gid_int16(number_item()); }

int32_t GidItems::int32_item() {
    const std::string_view item = number_item();
    if (item.empty()) return 0;
    return basic::to_int32(basic::parse_number(item).value()).value();
}

int16_t gid_int16_slow(std::string_view item) {
    if (item.empty()) return 0;
    return basic::parse_int16(item).value();
}

}  // namespace sedtrace
