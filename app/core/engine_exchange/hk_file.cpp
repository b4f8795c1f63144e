#include "app/core/engine_exchange/hk_file.h"

#include <cmath>
#include <filesystem>
#include <string_view>

#include "platform/basic/format_pattern.h"
#include "platform/basic/format_value.h"
#include "platform/basic/file_guard.h"
#include "platform/basic/number_parse.h"

namespace sedtrace {
namespace {

std::string right_aligned(std::string text) {
    if (text.size() < kHkFieldWidth) text.insert(0, kHkFieldWidth - text.size(), ' ');
    return text;
}

std::string fixed_pattern(int decimals) { return decimals > 0 ? "0." + std::string(decimals, '0') : "0"; }
std::string exponent_pattern(int decimals) { return (decimals > 0 ? "0." + std::string(decimals, '0') : "0") + "E+00"; }

// The most digits of one form that still fit the field; "" when none fits.
template <class MakePattern>
std::string widest_fitting(double value, int most_decimals, MakePattern make_pattern) {
    for (int d = most_decimals; d >= 0; --d) {
        std::string text = basic::format_pattern(value, make_pattern(d));
        if (text.size() <= kHkFieldWidth) return text;
    }
    return "";
}

double loss(double value, const std::string& text) {
    const basic::Result<double> back = basic::parse_number(text);
    return back ? std::fabs(back.value() - value) : INFINITY;
}

std::string_view column(const std::string& line, std::size_t first) {
    if (first >= line.size()) return {};
    return std::string_view(line).substr(first, kHkFieldWidth);
}

double real_field(const std::string& line, std::size_t first) {
    return basic::parse_number(column(line, first)).value();
}

int16_t whole_field(const std::string& line, std::size_t first) {
    return basic::parse_int16(column(line, first)).value();
}

}  // namespace

std::string hk_field_text(double value, int decimals) {
    std::string text = basic::FormatValue(value, kHkFieldWidth, decimals);
    if (text.size() <= kHkFieldWidth) return text;

    const std::string fixed = widest_fitting(value, decimals, fixed_pattern);
    const std::string exponent = widest_fitting(value, kHkFieldWidth, exponent_pattern);
    // On equal loss keep the family FormatValue itself chose for the value.
    const bool exponent_family = !(value == 0 || value >= 0.0001);
    const double fixed_loss = fixed.empty() ? INFINITY : loss(value, fixed);
    const double exponent_loss = exponent.empty() ? INFINITY : loss(value, exponent);
    if (fixed.empty() && exponent.empty()) return text;
    if (exponent_loss < fixed_loss || (exponent_loss == fixed_loss && exponent_family)) return right_aligned(exponent);
    return right_aligned(fixed);
}

std::array<std::string, 4> hk_lines(const ProjectData& pd) {
    using basic::FormatValue;
    return {
        hk_field_text(pd.HKEndTime, 2) + std::string(15, ' ') + pd.HkComment1,
        FormatValue(pd.HKTimeSteps, kHkFieldWidth, 0) + std::string(15, ' ') + pd.HkComment2,
        FormatValue(pd.HKPrintFreq, kHkFieldWidth, 0) + FormatValue(pd.HKPrintLayers, kHkFieldWidth, 0) +
            std::string(7, ' ') + pd.HkComment3,
        hk_field_text(pd.HKEnhancedDiff, 6) + FormatValue(pd.HKEnhancedMixDepth, kHkFieldWidth, 0) +
            std::string(6, ' ') + pd.HkComment4,
    };
}

basic::Status write_hk_file(const ProjectData& pd, const std::string& path) {
    return basic::write_file_reported(path,
                                      "Error Writing model parameter File (hk.dat): ", [&](basic::OutputFile& out) {
                                          for (const std::string& line : hk_lines(pd)) out.print_line(line);
                                      });
}

std::string hk_file_to_read(const ProjectData& pd) {
    const std::string own = project_folder(pd) + "hk.dat";
    std::error_code ec;
    if (std::filesystem::is_regular_file(own, ec)) return own;
    return program_file(pd, "hk.dat");
}

basic::Status read_hk(basic::InputFile& in, ProjectData& pd) {
    return basic::run_guarded([&] {
        std::string line = in.line_input();
        pd.HKEndTime = real_field(line, 0);
        line = in.line_input();
        pd.HKTimeSteps = whole_field(line, 0);
        line = in.line_input();
        pd.HKPrintFreq = whole_field(line, 0);
        pd.HKPrintLayers = whole_field(line, kHkFieldWidth);
        line = in.line_input();
        pd.HKEnhancedDiff = real_field(line, 0);
        pd.HKEnhancedMixDepth = whole_field(line, kHkFieldWidth);
    });
}

basic::Status read_hk_file(ProjectData& pd, const std::string& path) {
    return basic::read_file_reported(
        path, "Error Reading model parameter File (hk.dat): ", [&](basic::InputFile& in) { return read_hk(in, pd); });
}

}  // namespace sedtrace
