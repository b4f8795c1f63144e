// What the pages and dialogs do with the open project's references
// (ProjectRefs) and field bindings (ProjectFields): the "Ref: " label of a
// field, the reference list, the in-use test, deleting a reference, clearing
// a field's binding and renumbering after a constituent is deleted.
// form is the calling page's form name ("KtWzEd1"); fieldKey the field key
// ("Aw"); constNum the constituent number, 0 for a field of the water body.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/project_data.h"

namespace sedtrace {

// "Ref: " and the number of the reference bound to the field; "Ref: 0" when
// it has none.
std::string GetRefLabel(std::string_view form, std::string_view fieldKey, int16_t constNum);

// The reference list's items in store order: num & " :: " & shortName &
// " :: " & Value.
std::vector<std::string> FillRefList();

// True when a binding cites reference num.
bool RefInUse(int16_t num);

// Removes reference num (when present) and sets ProjectChanged.
void DeleteReference(ProjectData& pd, int16_t num);

// Removes the field's binding (when present) and sets ProjectChanged.
void ClearFieldReference(ProjectData& pd, std::string_view form, std::string_view fieldKey, int16_t constNum);

// After constituent k was deleted: drops the bindings of constituent k and
// moves those of the constituents after it down one number (re-keyed).
// All new keys are formed after the old ones are gone, so moving _3 to _2
// never collides with a _2 that is itself about to move.
void RemoveConstituentRefs(int16_t k);

}  // namespace sedtrace
