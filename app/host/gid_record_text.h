// Writing .gid records: the line of one record and the texts of its
// numbers.
//
//   "rMW",1,1,3,0,0,0,0,"g/mole","g/mole",128.17
//
// The name, 1 and 1, the first three index fields, 0 and 0, the unit twice
// and the value, joined by commas without blanks, ended by CR LF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sedtrace {

// A double in the shortest text that reads back as the same double, in the
// runtime's printed style (".5", "-1.25", "1E-05", "1.5E+15"): values with
// at most 15 significant digits print exactly as the default printed form.
std::string gid_number_text(double value);

// Collects records into one text.
class GidRecordWriter {
public:
    explicit GidRecordWriter(std::size_t expected_size);

    // A number value, a whole-number value, and a text value in quotes
    // (a quote inside it written as "'", line breaks as blanks).
    void number(std::string_view name, std::string_view unit, double value, long i4 = 0, long i5 = 0);
    void whole(std::string_view name, std::string_view unit, long value, long i4 = 0, long i5 = 0, long i6 = 0);
    void text(std::string_view name, std::string_view unit, std::string_view value, long i4 = 0, long i5 = 0,
              long i6 = 0);

    std::string take();

private:
    // Writes the record up to its value, with room for `value_room` more
    // characters; returns where the value goes.
    char* head(std::string_view name, std::string_view unit, long i4, long i5, long i6, std::size_t value_room);
    void end_line(char* p);

    std::string m_text;
    std::size_t m_used = 0;
};

}  // namespace sedtrace
