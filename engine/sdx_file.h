// input.sdx: one constituent's 40 input lines in the old project layout.
#pragma once

#include <string>
#include <string_view>

#include "engine/outcome.h"

namespace sdv {

// Field names are the program's field keys; units as the program writes them.
struct SdxInput {
    double Q = 0;                // 1  m3/yr flow through (0: taken from CalcValue1)
    double CalcValue1 = 0;       // 2  the derived one of Q, Aw, Zw
    double Aw = 0;               // 3  m2
    double Zw = 0;               // 4  m
    double Cw0 = 0;              // 5  ug/m3
    double Cin = 0;              // 6  ug/m3
    double Cload = 0;            // 7  kg/yr
    double L = 0;                // 8  m, contaminated depth from the sediment surface
    double Zm = 0;               // 9  cm
    double Am = 0;               // 10 m2
    double Cm0 = 0;              // 11 ug/m3 bulk
    double Sw = 0;               // 12 g/m3
    double CalcSettlingVel = 0;  // 13 m/yr, already substituted into 14/18/19
    double Vs = 0;               // 14 m/yr
    double Pors = 0;             // 15
    double Porm = 0;             // 16
    double Pp = 0;               // 17 deep specific gravity
    double Vbu = 0;              // 18 m/yr
    double Vr = 0;               // 19 m/yr
    double Focw = 0;             // 20
    double Focm = 0;             // 21
    double Focs = 0;             // 22
    double Kwd = 0;              // 23 1/yr
    double Kwp = 0;              // 24
    double Kmd = 0;              // 25
    double Kmp = 0;              // 26
    double Ksd = 0;              // 27
    double Ksp = 0;              // 28
    double Dm = 0;               // 29 cm2/s
    double Uw = 0;               // 30 m/s
    double Tau = 0;              // 31 yr
    double Cs0 = 0;              // 32 ug/m3 bulk (the profile comes from the layer file)
    double H = 0;                // 33 atm m3/mol
    double Mw = 0;               // 34 g/mol
    double Kow = 0;              // 35
    std::string ChemName;        // 36, the whole line
    double Pm = 0;               // 37 mixed specific gravity
    double Kdw = 0;              // 38 m3/g
    double Kdm = 0;              // 39
    double Kds = 0;              // 40
};

inline constexpr int kSdxLines = 40;
inline constexpr int kSdxNameLine = 36;

// The field key of a value line (1..40), for messages and writers.
const char* sdx_field_key(int line);
// The value of a line (1..40 except 36).
double& sdx_value(SdxInput& input, int line);
double sdx_value(const SdxInput& input, int line);

// The first 40 lines; any further groups are not this run's.
Outcome<SdxInput> parse_sdx(std::string_view content);

}  // namespace sdv
