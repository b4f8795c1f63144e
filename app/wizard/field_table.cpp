#include "app/wizard/field_table.h"

#include <algorithm>
#include <cmath>

#include "platform/basic/format_pattern.h"
#include "platform/basic/format_value.h"
#include "platform/basic/number_parse.h"
#include "platform/basic/number_text.h"
#include "platform/basic/text_trim.h"

namespace sedtrace {

bool passes(ValueTest test, double value) {
    switch (test) {
        case ValueTest::kAny: return true;
        case ValueTest::kNonNegative: return value >= 0;
        case ValueTest::kPositive: return value > 0;
    }
    return false;
}

std::string DisplayForm::text(double value) const {
    switch (kind) {
        case kFormatValue: return std::string(basic::trim_blanks(basic::FormatValue(value, width, decimals)));
        case kPattern: return std::string(basic::trim_blanks(basic::format_pattern(value, pattern)));
        case kDefault: return basic::number_text(value);
        case kWholeNumber: {
            // The variable is a whole number; a value beyond 32 bits never comes from one.
            const double whole = std::clamp(std::round(value), -2147483648.0, 2147483647.0);
            return std::string(basic::trim_blanks(basic::FormatValue(static_cast<int32_t>(whole), width, 0)));
        }
    }
    return {};
}

std::string DisplayForm::longest_text() const {
    // Fixed forms are widest with 15 digits before the point, exponent forms
    // with a sign and a three-digit exponent; the widest digit is taken.
    const double fixed = 888888888888888;
    const double exponent = -8.88888888888888e-100;
    const std::string a = text(fixed + 0.8);
    const std::string b = text(exponent);
    return a.size() >= b.size() ? a : b;
}

DisplayForm format_value_form(int width, int decimals) {
    return DisplayForm{DisplayForm::kFormatValue, width, decimals, ""};
}

DisplayForm pattern_form(const char* pattern) { return DisplayForm{DisplayForm::kPattern, 0, 0, pattern}; }

DisplayForm default_form() { return DisplayForm{DisplayForm::kDefault, 0, 0, ""}; }

DisplayForm whole_number_form(int width) { return DisplayForm{DisplayForm::kWholeNumber, width, 0, ""}; }

FieldVariable variable(double ProjectData::*member) {
    return FieldVariable{[member](const ProjectData& pd) { return pd.*member; },
                         [member](ProjectData& pd, double value) {
                             pd.*member = value;
                             return true;
                         }};
}

FieldVariable variable(PerConstituent<double> ProjectData::*member) {
    return FieldVariable{[member](const ProjectData& pd) { return (pd.*member)(pd.CurContaminant); },
                         [member](ProjectData& pd, double value) {
                             (pd.*member)(pd.CurContaminant) = value;
                             return true;
                         }};
}

FieldVariable rounded_variable(int16_t ProjectData::*member) {
    return FieldVariable{[member](const ProjectData& pd) { return static_cast<double>(pd.*member); },
                         [member](ProjectData& pd, double value) {
                             const basic::Result<int16_t> whole = basic::to_int16(value);
                             if (!whole.ok()) return false;
                             pd.*member = whole.value();
                             return true;
                         }};
}

std::string field_text(const FieldSpec& row, const ProjectData& pd) {
    return row.display.text(row.variable.read(pd) / row.scale);
}

uint32_t field_colour(const FieldSpec& row, std::string_view text) {
    const basic::Result<double> value = basic::parse_number(text);
    return value.ok() && passes(row.colour_test, value.value()) ? kValidColour : kInvalidColour;
}

LeaveOutcome judge_leave(const FieldSpec& row, std::string_view text) {
    const basic::Result<double> value = basic::parse_number(text);
    if (!value.ok()) {
        return LeaveOutcome{value.number() == basic::kTypeMismatch ? LeaveOutcome::kInvalidInput
                                                                   : LeaveOutcome::kUnconverted};
    }
    if (!passes(row.store_limit, value.value()) || value.value() < row.lowest || value.value() > row.highest)
        return LeaveOutcome{LeaveOutcome::kOutsideLimit, value.value()};
    return LeaveOutcome{LeaveOutcome::kStore, value.value()};
}

}  // namespace sedtrace
