// The field table of a page with numeric input boxes: one row per box,
// saying which project variable it edits and how it is shown, stored,
// coloured and referenced. Pages declare their table; the input-box
// component (input_box.h) does the rest. This part has no Qt, so the rules
// of a row are tested on their own.
//
//   FieldSpec("Zm", "Text2", "z = Depth of Mixed Sediments Layer (m)",
//             variable(&ProjectData::Z_depthOfMixedLayer)).scaled(100)
//
// A box shows variable / scale in its display form; leaving it stores the
// typed value x scale when the value passes the store limit. Text is
// converted with "." as the decimal point whatever the locale, as in files.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/project_data.h"

namespace sedtrace {

enum class ValueTest { kAny, kNonNegative, kPositive };  // any, >= 0, > 0
bool passes(ValueTest test, double value);

// How a box writes a value.
struct DisplayForm {
    enum Kind { kFormatValue, kPattern, kDefault, kWholeNumber };
    Kind kind = kFormatValue;
    int width = 15;
    int decimals = 4;
    const char* pattern = "";
    // The text, blanks trimmed.
    std::string text(double value) const;
    // The longest text this form gives a value below 1e15 (15 digits before
    // the point), for the width of a box.
    std::string longest_text() const;
};
DisplayForm format_value_form(int width, int decimals);
DisplayForm pattern_form(const char* pattern);  // "0.00000000E+00"
DisplayForm default_form();                     // the default printed form
DisplayForm whole_number_form(int width);       // FormatValue of a whole-number variable: digits only

// The project variable behind a box.
struct FieldVariable {
    std::function<double(const ProjectData&)> read;
    // Stores a held value; false when the variable cannot hold it (a 16-bit
    // count beyond its range), and then nothing is stored. Empty: the box
    // stores nothing when it is left (its form stores it later).
    std::function<bool(ProjectData&, double)> store;
};
FieldVariable variable(double ProjectData::*member);
FieldVariable variable(PerConstituent<double> ProjectData::*member);  // of CurContaminant
FieldVariable rounded_variable(int16_t ProjectData::*member);         // nearest, half to even

// The changed-flag a user's edit of a box sets.
enum class ChangeFlag { kProjectChanged, kModelParametersChanged, kNone };

struct FieldSpec {
    FieldSpec(const char* key, const char* box, const char* caption, FieldVariable variable)
        : key(key), box(box), caption(caption), variable(std::move(variable)) {}

    const char* key;      // field key: help anchor, reference binding, CurrentField
    const char* box;      // the text box control
    const char* caption;  // text of the caption label "lbl" + key ("": no caption label)
    FieldVariable variable;
    double scale = 1;  // held value = typed value x scale
    ValueTest store_limit = ValueTest::kNonNegative;
    double lowest = -HUGE_VAL, highest = HUGE_VAL;  // a range the store limit also asks for (bounds included)
    const char* refusal = nullptr;                  // message when the limit fails; none: kept silently
    ValueTest colour_test = ValueTest::kPositive;   // green in host mode
    DisplayForm display;
    ChangeFlag change_flag = ChangeFlag::kProjectChanged;
    bool references = true;             // reference label "ref" + key, F2
    bool sets_current_field = true;     // focus sets CurrentField
    const char* help_anchor = nullptr;  // F1 anchor; the key when not given
    const char* focus_key = nullptr;    // CurrentField on focus; the key when not given
    bool display_only = false;          // a derived value: read-only, only coloured
    bool rewrite_from_stored = false;   // leaving rewrites the stored value (else the typed one)
    bool coloured = true;               // coloured in host mode

    // Settings of a row, chained: FieldSpec(...).scaled(100).limit(ValueTest::kPositive).
    FieldSpec& scaled(double factor) {
        scale = factor;
        return *this;
    }
    FieldSpec& limit(ValueTest test) {
        store_limit = test;
        return *this;
    }
    FieldSpec& between(double low, double high) {
        lowest = low;
        highest = high;
        return *this;
    }
    FieldSpec& refused_with(const char* message) {
        refusal = message;
        return *this;
    }
    FieldSpec& coloured_when(ValueTest test) {
        colour_test = test;
        return *this;
    }
    FieldSpec& shown_as(DisplayForm form) {
        display = form;
        return *this;
    }
    FieldSpec& marks(ChangeFlag flag) {
        change_flag = flag;
        return *this;
    }
    FieldSpec& without_references() {
        references = false;
        return *this;
    }
    FieldSpec& keeps_current_field() {
        sets_current_field = false;
        return *this;
    }
    FieldSpec& help(const char* anchor) {
        help_anchor = anchor;
        return *this;
    }
    // One of a group of boxes sharing a help anchor and the CurrentField they set ("prop").
    FieldSpec& in_group(const char* group) {
        help_anchor = group;
        focus_key = group;
        return *this;
    }
    FieldSpec& shown_only() {
        display_only = true;
        change_flag = ChangeFlag::kNone;
        references = false;
        return *this;
    }
    FieldSpec& rewritten_from_stored() {
        rewrite_from_stored = true;
        return *this;
    }
    FieldSpec& uncoloured() {
        coloured = false;
        return *this;
    }

    std::string caption_label() const { return std::string("lbl") + key; }
    std::string reference_label() const { return std::string("ref") + key; }
    std::string anchor() const { return help_anchor != nullptr ? help_anchor : key; }
};

// Platform colour values (blue-green-red) of a box in host mode.
inline constexpr uint32_t kValidColour = 0xC0FFC0;    // light green
inline constexpr uint32_t kInvalidColour = 0x8080FF;  // light red

// The box's text for the variable's value (variable / scale).
std::string field_text(const FieldSpec& row, const ProjectData& pd);

// Host-mode colour of a box showing text: green when it converts and passes
// the colour test, red otherwise (empty text and letters included).
uint32_t field_colour(const FieldSpec& row, std::string_view text);

// What leaving a box with this text does.
struct LeaveOutcome {
    enum Kind {
        kInvalidInput,  // not a number: "Invalid Input", focus back
        kUnconverted,   // a number beyond a double's range: nothing
        kOutsideLimit,  // the store limit fails: refusal message, or kept silently
        kStore,         // store value x scale, rewrite the box
    };
    Kind kind;
    double value = 0;  // as typed
};
LeaveOutcome judge_leave(const FieldSpec& row, std::string_view text);

}  // namespace sedtrace
