#include "app/core/references/reference_file.h"

#include <filesystem>

#include "app/core/end_program.h"
#include "app/core/record_text.h"
#include "app/core/run_log.h"
#include "platform/basic/number_parse.h"
#include "platform/basic/output_file.h"
#include "platform/basic/text_records.h"

namespace sedtrace {
namespace {

[[noreturn]] void log_and_end(const ProjectData& pd, const basic::Status& failure, const std::string& message) {
    (void)AppendErrorLog(pd, static_cast<int16_t>(failure.number()), message);
    EndProgram(pd);
}

// The run's reference file; without one the program ends as after a failure of the file.
std::string run_ref_file(const ProjectData& pd) {
    const basic::Result<std::string> path = ref_file_path(pd);
    if (!path) log_and_end(pd, path.status(), path.status().description());
    return path.value();
}

}  // namespace

basic::Result<std::string> ref_file_path(const ProjectData& pd) {
    if (pd.CmdArgs.upper() < 0) return basic::RunError::of(basic::kSubscriptOutOfRange);
    return pd.CmdArgs(0) + ".ref";
}

void scan_ref_row(std::string_view line, refs& into) {
    std::size_t start = 0;
    int index = 0;
    bool in_quotes = false;
    bool was_quoted = false;
    int16_t num = 0;
    std::string short_text;
    const auto field_until = [&](std::size_t end) {
        std::size_t length = end > start ? end - start : 0;
        if (was_quoted && length > 0) --length;  // the closing quote
        return line.substr(start, length);
    };
    for (std::size_t p = 0; p < line.size(); ++p) {
        const char c = line[p];
        if (c == '"') {
            in_quotes = !in_quotes;
            if (in_quotes) {
                was_quoted = true;
                start = p + 1;
            }
        } else if (c == ',' && !in_quotes) {
            const std::string_view field = field_until(p);
            if (index == 0) {
                num = basic::parse_int16(field).value();
            } else if (index == 1) {
                short_text = std::string(field);
            } else if (index == 2) {
                into.Add(num, short_text, std::string(field), reference_key(num));
            }
            ++index;
            start = p + 1;
            was_quoted = false;
        }
    }
    if (index == 2) {
        std::string_view rest = line.substr(std::min(start, line.size()));
        if (was_quoted && !rest.empty() && rest.back() == '"') rest.remove_suffix(1);
        into.Add(num, short_text, std::string(rest), reference_key(num));
    }
}

basic::Status read_ref_rows(basic::InputFile& in, refs& into) {
    return basic::run_guarded([&] {
        (void)in.line_input();  // the header row
        while (!in.rest_is_blank()) {
            const std::string line = in.line_input();
            const int16_t first = basic::parse_int16(std::string_view(line).substr(0, 1)).value();
            if (first < 1) continue;
            scan_ref_row(line, into);
        }
    });
}

bool read_ref_file(const ProjectData& pd, const std::string& path) {
    const basic::Status st = basic::run_guarded([&] {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return;
        basic::InputFile in(path);
        const basic::Status read = read_ref_rows(in, ProjectRefs());
        if (!read) basic::raise_error(read.error());
    });
    if (!st) {
        std::string message = st.description();
        if (st.number() == basic::kFileNotFound) message += " ( " + path + " )";
        log_and_end(pd, st, message);
    }
    return true;
}

void write_ref_file(const ProjectData& pd, const std::string& path) {
    const basic::Status st = basic::run_guarded([&] {
        basic::OutputFile out(path, basic::OutputFile::kReplace);
        out.print_line(basic::record_line({"Reference", "Short Description", "Long Description"}));
        out.print_line(basic::record_line({int16_t{0}, "No Value", "No Value"}));
        for (const Reference& r : ProjectRefs()) {
            out.print_line(basic::record_line({r.num, record_text(r.shortName), record_text(r.Value)}));
        }
        out.close();
    });
    if (!st) log_and_end(pd, st, st.description());
}

bool ReadRefFile(const ProjectData& pd) { return read_ref_file(pd, run_ref_file(pd)); }

void WriteRefFile(const ProjectData& pd) { write_ref_file(pd, run_ref_file(pd)); }

}  // namespace sedtrace
