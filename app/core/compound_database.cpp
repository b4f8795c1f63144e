#include "app/core/compound_database.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/basic/file_guard.h"
#include "platform/basic/format_pattern.h"
#include "platform/basic/number_parse.h"

namespace sedtrace {
namespace {

constexpr const char* kReadFailure = "An error occurred while reading the database: ";
constexpr const char* kWriteFailure = "An error occurred while writing the database: ";
constexpr const char* kFieldPattern = "  0.000E+000";

bool continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Field n (0-based) of a record line: its 12 columns, or what the line holds of them.
std::string_view field_of(std::string_view line, std::size_t n) {
    const std::size_t first = kCompoundNameWidth + n * kCompoundFieldWidth;
    if (first >= line.size()) return {};
    return line.substr(first, kCompoundFieldWidth);
}

void read_record(const std::string& line, ProjectData& pd, int c) {
    CompoundValues values{};
    for (std::size_t n = 0; n < values.size(); ++n) values[n] = basic::parse_number(field_of(line, n)).value();
    pd.CompoundName(c) = line.substr(0, kCompoundNameWidth);
    for (std::size_t n = 0; n < values.size(); ++n) (pd.*kCompoundValues[n])(c) = values[n];
}

}  // namespace

std::string fixed_compound_name(std::string_view name) {
    std::string fixed(name.substr(0, std::min(name.size(), kCompoundNameWidth)));
    if (name.size() > kCompoundNameWidth) {
        // A character cut in two would leave bytes that are no text.
        std::size_t end = kCompoundNameWidth;
        while (end > 0 && continuation_byte(name[end])) --end;
        fixed.resize(end);
    }
    fixed.resize(kCompoundNameWidth, ' ');
    return fixed;
}

std::string compound_name_to_store(std::string_view typed) {
    std::string upper(typed);
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return fixed_compound_name(upper);
}

std::string compound_field_text(double value) {
    // Values come from number conversions, which give finite numbers only.
    if (!std::isfinite(value)) value = 0;
    if (!std::signbit(value) || value == 0) return basic::format_pattern(value, kFieldPattern);
    // The pattern puts the sign in front of its blanks; keep it inside the field.
    std::string text = basic::format_pattern(-value, kFieldPattern);
    text[1] = '-';
    return text;
}

std::string compound_record_line(const ProjectData& pd, int c) {
    std::string line = fixed_compound_name(pd.CompoundName(c));
    for (auto field : kCompoundValues) line += compound_field_text((pd.*field)(c));
    return line;
}

std::string compound_database_file(const ProjectData& pd) { return pd.ProgramDir + "/sedtrace.dbi"; }

basic::Status read_compound_records(basic::InputFile& in, ProjectData& pd) {
    return basic::run_guarded([&] {
        std::string header1 = in.line_input();
        std::string header2 = in.line_input();
        pd.DbHeader1 = std::move(header1);
        pd.DbHeader2 = std::move(header2);
        pd.CompoundCount = 0;
        while (!in.rest_is_blank()) {
            // A record counts once it is read whole, so the next write never
            // carries a half-read one.
            if (pd.CompoundCount >= kMaxCompounds) basic::raise_error(basic::kSubscriptOutOfRange);
            read_record(in.line_input(), pd, pd.CompoundCount + 1);
            ++pd.CompoundCount;
        }
    });
}

basic::Status read_compound_database(ProjectData& pd, const std::string& path) {
    return basic::read_file_reported(path, kReadFailure,
                                     [&](basic::InputFile& in) { return read_compound_records(in, pd); });
}

basic::Status write_compound_database(const ProjectData& pd, const std::string& path) {
    return basic::write_file_reported(path, kWriteFailure, [&](basic::OutputFile& out) {
        out.print_line(pd.DbHeader1);
        out.print_line(pd.DbHeader2);
        for (int c = 1; c <= pd.CompoundCount; ++c) out.print_line(compound_record_line(pd, c));
    });
}

basic::Status ReadCompoundDatabase(ProjectData& pd) {
    pd.DatabaseFile = compound_database_file(pd);
    return read_compound_database(pd, pd.DatabaseFile);
}

basic::Status WriteCompoundDatabase(ProjectData& pd) {
    pd.DatabaseFile = compound_database_file(pd);
    return write_compound_database(pd, pd.DatabaseFile);
}

}  // namespace sedtrace
