// The water column's three-of-four rule: of the water surface area (m^2),
// the water depth (m), the flow through (m^3/yr) and the residence time
// (years) the user gives three and leaves the fourth 0; the fourth is
// derived into CalcValue1 only, the variable that is 0 stays 0.
#pragma once

#include "app/core/project_data.h"

namespace sedtrace {

struct MorphometryResult {
    enum Kind {
        kDerived,      // value and caption hold the derived quantity
        kAllSet,       // no value is 0: "Only three values should be set"
        kDivisorZero,  // the rule's divisor is 0: "Only one value may be 0"
    };
    Kind kind;
    double value = 0;
    const char* caption = "";
};

// The first rule whose value is exactly 0, tried in the order Tau, Aw, Q, Zw.
MorphometryResult derive_morphometry(const ProjectData& pd);

// The caption naming the derived quantity when a page opens: the last of
// Aw, Zw, Q, Tau (in that order) that is 0; nullptr when none is.
const char* derived_quantity_caption(const ProjectData& pd);

// The water body as the engine, the derived values and the host files see it:
// each quantity is its variable, or, where the variable is 0 and the rule
// derives that quantity, the derived value (what the water-column page shows
// in CalcValue1). Computed from the rule itself, so a road that never shows
// the water-column page gets the same values.
struct EffectiveMorphometry {
    double area = 0;            // m^2
    double depth = 0;           // m
    double flow = 0;            // m^3/yr
    double residence_time = 0;  // years
};
EffectiveMorphometry effective_morphometry(const ProjectData& pd);

inline double effective_water_area(const ProjectData& pd) { return effective_morphometry(pd).area; }
inline double effective_water_depth(const ProjectData& pd) { return effective_morphometry(pd).depth; }
inline double effective_flow_through(const ProjectData& pd) { return effective_morphometry(pd).flow; }
inline double effective_residence_time(const ProjectData& pd) { return effective_morphometry(pd).residence_time; }

}  // namespace sedtrace
