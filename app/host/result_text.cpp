#include "app/host/result_text.h"

#include <cmath>
#include <cstdio>

#include "app/core/engine_exchange/model_output.h"
#include "app/core/partition.h"
#include "app/core/record_text.h"
#include "app/core/run_log.h"
#include "app/host/gid_record_text.h"
#include "app/host/host_failure.h"
#include "platform/basic/format_pattern.h"
#include "platform/basic/output_file.h"
#include "platform/basic/run_error.h"

namespace sedtrace {
namespace {

ResultClock& result_clock() {
    static ResultClock clock;
    return clock;
}

std::time_t now() {
    const ResultClock& clock = result_clock();
    return clock ? clock() : std::time(nullptr);
}

const std::string kRule(67, '=');

// A header line of 32 characters: a blank, the text, blanks.
std::string column(std::string_view text) {
    std::string line = " " + std::string(text);
    if (line.size() < 32) line.resize(32, ' ');
    return line;
}

void log_failure(const ProjectData& pd, const basic::Status& failure) {
    (void)AppendErrorLog(pd, static_cast<int16_t>(failure.number()), failure.description());
}

void check_finite(double value) {
    if (!std::isfinite(value)) basic::raise_error(basic::kOverflow);
}

}  // namespace

ResultClock set_result_clock(ResultClock clock) {
    ResultClock previous = std::move(result_clock());
    result_clock() = std::move(clock);
    return previous;
}

std::string run_date_text(std::time_t when) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm t{};
    localtime_r(&when, &t);
    char text[40];
    std::snprintf(text, sizeof text, "%s %s %d %02d:%02d:%02d %d", kDays[t.tm_wday % 7], kMonths[t.tm_mon % 12],
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_year + 1900);
    return text;
}

std::string result_banner(const ProjectData& pd, std::string_view line3) {
    const std::string run_name = (pd.CmdArgs.upper() >= 0 ? pd.CmdArgs(0) : std::string()) + ".GID";
    const std::string version = std::string(" SEDTRACE Version ") + kProgramVersion + " (" + kReleaseDate + ")";
    const std::string lines[] = {
        kRule,
        version,
        std::string(line3),
        column(""),
        column("Simulates the temporal response"),
        column("of the surface water to contaminated"),
        column("sediment."),
        column(""),
        column("For questions on the model or"),
        column("its results, contact the"),
        column("maintainers of sedtrace through"),
        column("the project's issue tracker."),
        column(""),
        column("The help pages beside the"),
        column("program describe the inputs"),
        column("and the results."),
        kRule,
    };
    std::string text = CommaRecord().whole(20).line();
    for (const std::string& line : lines) text += CommaRecord().text(line).line();
    text += CommaRecord().text(" Run Name: ").text(run_name).line();
    text += CommaRecord().text(" Run Performed: ").text(run_date_text(now())).line();
    text += CommaRecord().text(kRule).line();
    return text;
}

CommaRecord& CommaRecord::text(std::string_view value) {
    comma();
    m_text += '"';
    m_text += record_text(value);
    m_text += '"';
    return *this;
}

CommaRecord& CommaRecord::whole(long value) {
    comma();
    m_text += std::to_string(value);
    return *this;
}

CommaRecord& CommaRecord::real(double value) {
    check_finite(value);
    comma();
    m_text += gid_number_text(value);
    return *this;
}

std::string data_line(std::initializer_list<double> values, const char* pattern) {
    std::string line;
    for (const double value : values) {
        check_finite(value);
        if (!line.empty()) line += ", ";
        line += basic::format_pattern(value, pattern);
    }
    return line + "\r\n";
}

int16_t read_results(ProjectData& pd, int16_t c) {
    const basic::Status st = read_model_output_unattended(pd, c);
    if (st) return pd.ResultCount(c);
    log_failure(pd, st);
    return 0;
}

void derive_fractions(ProjectData& pd, int16_t c) {
    pd.CurContaminant = c;
    const basic::Status st = derive_constituent_values(pd, c);
    if (!st) log_failure(pd, st);
}

void write_result_file(ProjectData& pd, const char* extension, const std::function<std::string()>& body) {
    std::string path;
    std::string text;
    basic::Status st = basic::run_guarded([&] {
        if (pd.CmdArgs(1).empty()) basic::raise_error(basic::kSubscriptOutOfRange);  // not in the working folder
        path = pd.CmdArgs(1) + extension;
        text = body();
    });
    if (st) st = basic::write_file_replacing(path, text);
    if (st) return;
    // The host must not take an earlier run's file for this run's.
    if (!path.empty()) std::remove(path.c_str());
    end_host_run(pd, st);
}

}  // namespace sedtrace
