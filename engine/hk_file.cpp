#include "engine/hk_file.h"

#include <string>
#include <vector>

#include "engine/engine_constants.h"
#include "engine/input_text.h"

namespace sdv {

namespace {

constexpr size_t kFieldWidth = 8;

std::string field_name(size_t line, size_t column, const char* name) {
    return "hk.dat line " + std::to_string(line) + " columns " + std::to_string(column + 1) + "-" +
           std::to_string(column + kFieldWidth) + " (" + name + ")";
}

std::string_view field_text(std::string_view line, size_t column) {
    return column < line.size() ? line.substr(column, kFieldWidth) : std::string_view();
}

Outcome<double> read_real(const std::vector<std::string_view>& lines, size_t line, size_t column, const char* name) {
    const std::string_view text = field_text(lines[line - 1], column);
    if (trim_blanks(text).empty()) return fail(field_name(line, column, name) + " is empty");
    const auto value = parse_number(text);
    if (!value) return fail(field_name(line, column, name) + " " + quote_for_message(text) + " is not a number");
    return *value;
}

Outcome<long long> read_whole(const std::vector<std::string_view>& lines, size_t line, size_t column,
                              const char* name) {
    const std::string_view text = field_text(lines[line - 1], column);
    if (trim_blanks(text).empty()) return fail(field_name(line, column, name) + " is empty");
    const auto value = parse_whole_number(text);
    if (!value) return fail(field_name(line, column, name) + " " + quote_for_message(text) + " is not a whole number");
    return *value;
}

}  // namespace

Outcome<HkParameters> parse_hk(std::string_view content) {
    const auto lines = split_lines(content);
    if (lines.size() < 4) return fail("hk.dat has " + std::to_string(lines.size()) + " lines; 4 are needed");

    HkParameters hk;
    auto end_time = read_real(lines, 1, 0, "HKEndTime");
    if (!end_time) return end_time.failure();
    auto time_steps = read_whole(lines, 2, 0, "HKTimeSteps");
    if (!time_steps) return time_steps.failure();
    auto print_freq = read_whole(lines, 3, 0, "HKPrintFreq");
    if (!print_freq) return print_freq.failure();
    auto print_layers = read_whole(lines, 3, kFieldWidth, "HKPrintLayers");
    if (!print_layers) return print_layers.failure();
    auto diff = read_real(lines, 4, 0, "HKEnhancedDiff");
    if (!diff) return diff.failure();
    auto mix = read_whole(lines, 4, kFieldWidth, "HKEnhancedMixDepth");
    if (!mix) return mix.failure();

    hk.HKEndTime = *end_time;
    hk.HKTimeSteps = *time_steps;
    hk.HKPrintFreq = *print_freq;
    hk.HKPrintLayers = *print_layers;
    hk.HKEnhancedDiff = *diff;
    hk.HKEnhancedMixDepth = *mix;

    if (!(hk.HKEndTime > 0.0)) return fail("hk.dat HKEndTime must be greater than 0");
    if (hk.HKEndTime > kMaxEndTime)
        return fail("hk.dat HKEndTime exceeds the engine's limit of " + format_number(kMaxEndTime) + " years");
    if (hk.HKTimeSteps <= 0) return fail("hk.dat HKTimeSteps must be greater than 0");
    if (hk.HKPrintFreq <= 0) return fail("hk.dat HKPrintFreq must be greater than 0");
    if (hk.HKPrintLayers <= 0) return fail("hk.dat HKPrintLayers must be greater than 0");
    if (hk.HKEnhancedDiff < 0.0) return fail("hk.dat HKEnhancedDiff must not be negative");
    if (hk.HKEnhancedMixDepth < 0) return fail("hk.dat HKEnhancedMixDepth must not be negative");
    return hk;
}

}  // namespace sdv
