// Line builders for the two ways the runtime writes numbers and texts into
// a line (the caller writes the line with OutputFile::print_line):
//
//   record_line: comma records -- texts in double quotes, numbers in the
//     default printed form without a leading blank, fields joined by ",":
//       record_line({"Reference", int16_t{3}, 0.5})  ->  "Reference",3,.5
//     A text is written as it is; it must not hold a double quote.
//
//   print_zones: items laid out in print zones of 14 characters. The first
//     item starts in column 1, each further one at the first zone boundary
//     (column 15, 29, 43, ...) after the end of the one before. A number is
//     printed with its sign place (a blank when not negative) and one blank
//     after it, so two numbers always stay apart; a text is printed as it is:
//       print_zones({" 1 ", int16_t{5}})  ->  " 1 " + 11 blanks + " 5 "
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace basic {

// One field of a line: a text or a number of a given kind. Implicit from
// those kinds only (a bool or a long does not convert).
class LineField {
public:
    LineField(const char* text) : m_value(std::string(text)) {}       // NOLINT
    LineField(std::string text) : m_value(std::move(text)) {}         // NOLINT
    LineField(std::string_view text) : m_value(std::string(text)) {}  // NOLINT
    LineField(double number) : m_value(number) {}                     // NOLINT
    LineField(float number) : m_value(number) {}                      // NOLINT
    LineField(int16_t number) : m_value(number) {}                    // NOLINT
    LineField(int32_t number) : m_value(number) {}                    // NOLINT
    template <class T>
    LineField(T) = delete;

    bool is_text() const { return m_value.index() == 0; }
    const std::string& text() const { return std::get<0>(m_value); }
    std::string number_text() const;       // default printed form, no blank
    std::string file_number_text() const;  // with the sign place

private:
    std::variant<std::string, double, float, int16_t, int32_t> m_value;
};

std::string record_line(std::initializer_list<LineField> fields);
std::string print_zones(std::initializer_list<LineField> items);

// Width of one print zone.
inline constexpr int kPrintZoneWidth = 14;

}  // namespace basic
