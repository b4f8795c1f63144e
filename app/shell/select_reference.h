// Citing a reference for one input field of a page: F2 in an input box and
// the page's References button while a box has the focus. Shows the
// reference dialog frmReference filled from the store, applies the user's
// choice to ProjectRefs and ProjectFields, enables the page's Save button
// by ProjectChanged, and returns the label beside the field: "Ref: " and
// the number now bound, or "Ref: 0".
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/form.h"

namespace sedtrace {

// form: the calling page (its name forms the binding key; its label "lbl" +
// fieldKey describes the field); constNum: the constituent 1..20 of a
// per-constituent field, else 0.
std::string SelectReference(ui::Form& form, std::string fieldKey, int16_t constNum);

}  // namespace sedtrace
