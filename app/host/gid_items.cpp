#include "app/host/gid_items.h"

#include <algorithm>
#include <bit>
#include <cstddef>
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

// Searching the short spans of a record eight bytes at a time: a call of
// memchr costs more than these spans take.
constexpr uint64_t kOnes = 0x0101010101010101u;

// High bit of each byte of x equal to b; the lowest one set is exact (a
// borrow can only mark bytes above a true match).
uint64_t bytes_equal(uint64_t x, unsigned char b) {
    const uint64_t v = x ^ (kOnes * b);
    return (v - kOnes) & ~v & (kOnes << 7);
}

// The first closing quote or line end in [p, end), or end.
const char* text_end(const char* p, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        for (; end - p >= 8; p += 8) {
            uint64_t x;
            std::memcpy(&x, p, 8);
            const uint64_t m = bytes_equal(x, '"') | bytes_equal(x, '\r') | bytes_equal(x, '\n');
            if (m != 0) return p + (std::countr_zero(m) >> 3);
        }
    }
    while (p != end && *p != '"' && !is_line_end(*p)) ++p;
    return p;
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
    // Longer records take the item-by-item road.
    const char* const limit = p + std::min<std::ptrdiff_t>(end - p, 256);
    const auto text = [&](std::string_view& field) {
        if (p == limit || *p != '"') return false;
        const char* const start = ++p;
        p = text_end(p, limit);
        if (p == limit || *p != '"') return false;
        field = std::string_view(start, static_cast<std::size_t>(p - start));
        ++p;
        return true;
    };
    const auto comma = [&] { return p != limit && *p++ == ','; };
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!text(fields[0]) || !comma()) return false;
    for (std::size_t k = 1; k <= 7; ++k) {
        const char* const start = p;
        if (limit - p >= 2 && is_digit(p[0]) && p[1] == ',') {  // most index fields are one digit
            fields[k] = std::string_view(p, 1);
            p += 2;
            continue;
        }
        while (p != limit && is_digit(*p)) ++p;
        if (p == start || p - start > 4 || !comma()) return false;
        fields[k] = std::string_view(start, static_cast<std::size_t>(p - start - 1));
    }
    if (!text(fields[8]) || !comma() || !text(fields[9]) || !comma()) return false;
    if (p != limit && *p == '"') {
        if (!text(fields[10])) return false;
    } else {
        const char* const start = p;
        while (p != limit && *p != ',' && *p != '"' && !is_blank(*p) && !is_line_end(*p)) ++p;
        if (p == start) return false;
        fields[10] = std::string_view(start, static_cast<std::size_t>(p - start));
    }
    // The record ends its line (or the text).
    if (p == end) {
        m_pos = m_text.size();
        return true;
    }
    if (p == limit || !is_line_end(*p)) return false;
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

int16_t detail::gid_int16_general(std::string_view item) {
    if (item.empty()) return 0;
    return basic::parse_int16(item).value();
}

}  // namespace sedtrace
