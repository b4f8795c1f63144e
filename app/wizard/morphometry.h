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

}  // namespace sedtrace
