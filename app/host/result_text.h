// What the three result files a host run hands back (.wcf, .scf, .wff)
// share: the banner they open with, their comma records and data lines,
// the run's results of each constituent, and how a file is put in place.
//
// Banner: the record 20 and twenty header records -- a rule of 67 "=", the
// program's version and release date, the file's own line, the model's
// description and contact lines (32 characters each), the rule, the run's
// name (CmdArgs(0) + ".GID") and when it was written ("Sat Dec 26 13:17:45
// 2026", local time, from the result clock), and the rule.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/core/project_data.h"

namespace sedtrace {

// The two number patterns of data lines.
inline constexpr const char* kResultPattern = "#.##0E+000";
inline constexpr const char* kSedimentPattern = "#.#####0E+000";

// The clock the banners take their time from; an empty one restores the
// system clock. Returns the previous one.
using ResultClock = std::function<std::time_t()>;
ResultClock set_result_clock(ResultClock clock);

// "Ddd mmm D hh:mm:ss yyyy" of a moment, in local time, English names.
std::string run_date_text(std::time_t when);

// The banner with line3 as the file's own line, each line ended by CR LF.
std::string result_banner(const ProjectData& pd, std::string_view line3);

// One comma record: texts in double quotes, whole numbers in decimal, real
// numbers in the shortest text that reads back the same. A real number
// that is not finite raises 6.
class CommaRecord {
public:
    CommaRecord& text(std::string_view value);
    CommaRecord& whole(long value);
    CommaRecord& real(double value);
    // The record and its CR LF.
    std::string line() const { return m_text + "\r\n"; }

private:
    void comma() {
        if (!m_text.empty()) m_text += ',';
    }
    std::string m_text;
};

// A data line: the values in the pattern, joined by ", ", and CR LF. A value
// that is not finite raises 6.
std::string data_line(std::initializer_list<double> values, const char* pattern);

// Constituent c's results from the engine (model<c>.dat in the project's
// folder): the number of rows, 0 when they cannot be read -- that failure
// then goes to the run log as "<number>: <description>".
int16_t read_results(ProjectData& pd, int16_t c);

// Constituent c's derived fractions (CurContaminant becomes c); a failure
// goes to the run log and the fractions keep what they held.
void derive_fractions(ProjectData& pd, int16_t c);

// Writes CmdArgs(1) + extension from the text body builds; a failure
// (building or writing) goes to the run log and ends the program, and no
// file is left under that name.
void write_result_file(ProjectData& pd, const char* extension, const std::function<std::string()>& body);

}  // namespace sedtrace
