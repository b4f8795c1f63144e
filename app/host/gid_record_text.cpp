#include "app/host/gid_record_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "app/core/record_text.h"
#include "platform/basic/number_text.h"

namespace sedtrace {
namespace {

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Longest number text: sign, 17 digits, point, "E-308".
constexpr std::size_t kNumberRoom = 32;

// The digits of a magnitude m with at most 15 significant digits -- a number
// as typed -- found without a general conversion: scaled by the power of ten
// that leaves 15 digits before the point, m lies within rounding of a whole
// number n, and n divided back gives m exactly. Decimals of 15 digits lie
// further apart than doubles, so n (without its trailing zeros) is then the
// only short text that reads back as m, which makes it the shortest. False
// when m needs more digits or lies outside 1e-7 .. 1e15.
bool typed_digits(double m, char* digits, int* count, int* exponent) {
    if (!(m >= 1e-7 && m < 1e15)) return false;
    // m lies in [2^e2, 2^(e2+1)), so its first digit stands at 10^e10 or 10^(e10+1)
    // with e10 = floor(e2 log10 2); a wrong pick only sends m to the general conversion.
    const int e2 = static_cast<int>(std::bit_cast<uint64_t>(m) >> 52) - 1023;
    const int e10 = e2 * 1233 >> 12;
    const int places = 14 - e10 - (e10 + 1 >= 0 ? m >= kPowersOfTen[e10 + 1] : m * kPowersOfTen[-e10 - 1] >= 1);
    if (places < 0 || places > 22) return false;
    const double scaled = m * kPowersOfTen[places];
    if (!(scaled < 1e15)) return false;
    const auto n = static_cast<int64_t>(scaled + 0.5);
    if (static_cast<double>(n) / kPowersOfTen[places] != m) return false;
    char text[24];
    int length = static_cast<int>(std::to_chars(text, text + sizeof text, n).ptr - text);
    *exponent = length - 1 - places;
    while (length > 1 && text[length - 1] == '0') --length;
    std::memcpy(digits, text, static_cast<std::size_t>(length));
    *count = length;
    return true;
}

// The shortest digits of m (finite, not 0) and the exponent of the first.
int shortest_digits(double m, char* digits, int* exponent) {
    int count = 0;
    if (typed_digits(m, digits, &count, exponent)) return count;
    char sci[40];
    const auto r = std::to_chars(sci, sci + sizeof sci, m, std::chars_format::scientific);
    const char* p = sci;
    for (; p != r.ptr && *p != 'e'; ++p) {
        if (*p != '.') digits[count++] = *p;
    }
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, *exponent);
    return count;
}

// Lays the digits out as the default printed form does: exponent form below
// 1E-4 and from 1E+15, no 0 before the point.
char* put_number(char* out, double value) {
    if (value == 0) {
        *out++ = '0';
        return out;
    }
    if (!std::isfinite(value)) {
        const std::string text = basic::number_text(value);
        return std::copy(text.begin(), text.end(), out);
    }
    char digits[24];
    int exponent = 0;
    const int n = shortest_digits(std::fabs(value), digits, &exponent);
    if (value < 0) *out++ = '-';
    if (exponent < -4 || exponent >= 15) {
        *out++ = digits[0];
        if (n > 1) {
            *out++ = '.';
            out = std::copy(digits + 1, digits + n, out);
        }
        *out++ = 'E';
        *out++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
        *out++ = static_cast<char>('0' + magnitude / 10 % 10);
        *out++ = static_cast<char>('0' + magnitude % 10);
    } else if (exponent < 0) {
        *out++ = '.';
        out = std::fill_n(out, -exponent - 1, '0');
        out = std::copy(digits, digits + n, out);
    } else {
        for (int i = 0; i <= exponent; ++i) *out++ = i < n ? digits[i] : '0';
        if (n > exponent + 1) {
            *out++ = '.';
            out = std::copy(digits + exponent + 1, digits + n, out);
        }
    }
    return out;
}

char* put_whole(char* out, long value) {
    if (value >= 0 && value < 10) {  // most index fields
        *out = static_cast<char>('0' + value);
        return out + 1;
    }
    return std::to_chars(out, out + 24, value).ptr;
}

char* put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

}  // namespace

std::string gid_number_text(double value) {
    char text[kNumberRoom];
    return std::string(text, put_number(text, value));
}

GidRecordWriter::GidRecordWriter(std::size_t expected_size) { m_text.resize(expected_size); }

char* GidRecordWriter::head(std::string_view name, std::string_view unit, long i4, long i5, long i6,
                            std::size_t value_room) {
    const std::size_t room = name.size() + 2 * unit.size() + 3 * 24 + 20 + value_room;
    if (m_text.size() - m_used < room) m_text.resize(std::max(2 * m_text.size(), m_used + room));
    char* p = m_text.data() + m_used;
    *p++ = '"';
    p = put(p, name);
    p = put(p, "\",1,1,");
    p = put_whole(p, i4);
    *p++ = ',';
    p = put_whole(p, i5);
    *p++ = ',';
    p = put_whole(p, i6);
    p = put(p, ",0,0,\"");
    p = put(p, unit);
    p = put(p, "\",\"");
    p = put(p, unit);
    return put(p, "\",");
}

void GidRecordWriter::end_line(char* p) {
    *p++ = '\r';
    *p++ = '\n';
    m_used = static_cast<std::size_t>(p - m_text.data());
}

void GidRecordWriter::number(std::string_view name, std::string_view unit, double value, long i4, long i5) {
    end_line(put_number(head(name, unit, i4, i5, 0, kNumberRoom), value));
}

void GidRecordWriter::whole(std::string_view name, std::string_view unit, long value, long i4, long i5, long i6) {
    end_line(put_whole(head(name, unit, i4, i5, i6, kNumberRoom), value));
}

void GidRecordWriter::text(std::string_view name, std::string_view unit, std::string_view value, long i4, long i5,
                           long i6) {
    const std::string safe = record_text(value);
    char* p = head(name, unit, i4, i5, i6, safe.size() + 2);
    *p++ = '"';
    p = put(p, safe);
    *p++ = '"';
    end_line(p);
}

std::string GidRecordWriter::take() {
    m_text.resize(m_used);
    return std::move(m_text);
}

}  // namespace sedtrace
