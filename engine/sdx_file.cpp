#include "engine/sdx_file.h"

#include <vector>

#include "engine/input_text.h"

namespace sdv {

namespace {

struct LineField {
    const char* key;
    double SdxInput::*member;
};

// Index = line - 1; line 36 is the name.
const LineField kFields[kSdxLines] = {
    {"Q", &SdxInput::Q},
    {"CalcValue1", &SdxInput::CalcValue1},
    {"Aw", &SdxInput::Aw},
    {"Zw", &SdxInput::Zw},
    {"Cw0", &SdxInput::Cw0},
    {"Cin", &SdxInput::Cin},
    {"Cload", &SdxInput::Cload},
    {"L", &SdxInput::L},
    {"Zm", &SdxInput::Zm},
    {"Am", &SdxInput::Am},
    {"Cm0", &SdxInput::Cm0},
    {"Sw", &SdxInput::Sw},
    {"CalcSettlingVel", &SdxInput::CalcSettlingVel},
    {"Vs", &SdxInput::Vs},
    {"Pors", &SdxInput::Pors},
    {"Porm", &SdxInput::Porm},
    {"Pp", &SdxInput::Pp},
    {"Vbu", &SdxInput::Vbu},
    {"Vr", &SdxInput::Vr},
    {"Focw", &SdxInput::Focw},
    {"Focm", &SdxInput::Focm},
    {"Focs", &SdxInput::Focs},
    {"Kwd", &SdxInput::Kwd},
    {"Kwp", &SdxInput::Kwp},
    {"Kmd", &SdxInput::Kmd},
    {"Kmp", &SdxInput::Kmp},
    {"Ksd", &SdxInput::Ksd},
    {"Ksp", &SdxInput::Ksp},
    {"Dm", &SdxInput::Dm},
    {"Uw", &SdxInput::Uw},
    {"Tau", &SdxInput::Tau},
    {"Cs0", &SdxInput::Cs0},
    {"H", &SdxInput::H},
    {"Mw", &SdxInput::Mw},
    {"Kow", &SdxInput::Kow},
    {"ChemName", nullptr},
    {"Pm", &SdxInput::Pm},
    {"Kdw", &SdxInput::Kdw},
    {"Kdm", &SdxInput::Kdm},
    {"Kds", &SdxInput::Kds},
};

}  // namespace

const char* sdx_field_key(int line) { return line >= 1 && line <= kSdxLines ? kFields[line - 1].key : "?"; }

double& sdx_value(SdxInput& input, int line) { return input.*(kFields[line - 1].member); }

double sdx_value(const SdxInput& input, int line) { return input.*(kFields[line - 1].member); }

Outcome<SdxInput> parse_sdx(std::string_view content) {
    const auto lines = split_lines(content);
    if (lines.size() < static_cast<size_t>(kSdxLines))
        return fail("input.sdx has " + std::to_string(lines.size()) + " lines; " + std::to_string(kSdxLines) +
                    " are needed");
    SdxInput input;
    for (int line = 1; line <= kSdxLines; ++line) {
        const std::string_view text = lines[line - 1];
        if (line == kSdxNameLine) {
            input.ChemName = std::string(text);
            continue;
        }
        const auto value = parse_number(text);
        if (!value)
            return fail("input.sdx line " + std::to_string(line) + " (" + kFields[line - 1].key + ") " +
                        quote_for_message(text) + " is not a number");
        sdx_value(input, line) = *value;
    }
    return input;
}

}  // namespace sdv
