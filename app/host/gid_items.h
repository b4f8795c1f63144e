// The items of a host .gid file, read the way the runtime's list input
// reads them (basic::InputFile), over a text held in memory: the reader
// goes back over the file's sections and hands most items on unconverted,
// so it works on views and can return to a remembered position.
//
//   * text_item: blanks before the item are skipped; an item in double
//     quotes is taken without them and keeps its commas, and anything after
//     the closing quote up to the delimiter is dropped; an unquoted item
//     ends at a comma or a line end, its trailing blanks dropped; the
//     delimiter (a comma or one line end: CR LF, LF or CR) is consumed; an
//     empty line is one empty item.
//   * number_item: blanks and line ends before it are skipped; an unquoted
//     number also ends at a blank; a comma or line end right after it is its
//     delimiter. int16_item converts it (an empty item is 0) rounding half to
//     even: error 13 for text, 6 outside -32768..32767; int32_item likewise.
//   * every read at the end of the text raises 62 (Input past end of file).
//
// Errors are raised (basic::RunErrorException); use inside run_guarded.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sedtrace {

// A record: the name, seven 16-bit number fields, two unit texts and the value.
inline constexpr std::size_t kGidFieldCount = 11;
using GidFields = std::array<std::string_view, kGidFieldCount>;

class GidItems {
public:
    explicit GidItems(std::string_view text) : m_text(text) {}

    // True when only blanks and line ends are left: a file that ends in
    // blank lines ends there.
    bool at_end() const;

    std::string_view text_item();
    std::string_view number_item();
    int16_t int16_item();
    int32_t int32_item();  // the same for 32 bits
    // One record, item by item as above: the number fields are checked as
    // int16_item checks them and handed on as their text ("0" for an empty
    // one).
    void record(GidFields& fields);

    std::size_t position() const { return m_pos; }
    void seek(std::size_t pos) { m_pos = pos; }

private:
    void require_data() const {
        if (m_pos >= m_text.size()) raise_past_end();
    }
    [[noreturn]] static void raise_past_end();
    // The record as the program and the host write it -- quoted texts, short
    // whole numbers, no blanks, one record a line -- read in one go; false
    // (nothing read) for any other form.
    bool plain_record(GidFields& fields);

    std::string_view m_text;
    std::size_t m_pos = 0;
};

namespace detail {
int16_t gid_int16_general(std::string_view item);
}  // namespace detail

// A number item's text as a 16-bit whole number, as int16_item converts it.
inline int16_t gid_int16(std::string_view item) {
    // Index fields are short runs of digits; anything else takes the
    // runtime's conversion.
    if (item.empty() || item.size() > 4) return detail::gid_int16_general(item);
    int value = 0;
    for (const char c : item) {
        if (c < '0' || c > '9') return detail::gid_int16_general(item);
        value = value * 10 + (c - '0');
    }
    return static_cast<int16_t>(value);
}

}  // namespace sedtrace
