// The project's literature references and the bindings of input fields to
// them. `refs` holds Reference objects under the key "_<num>_", `fields`
// holds FieldInfo objects under "<formName>_<fieldName>_<constNum>"; both
// are KeyedCollections (1-based, case-insensitive keys, error 457 on a
// duplicate key). The program keeps one of each for the open project,
// ProjectRefs() and ProjectFields(); imports use temporary ones.
//
// Invariants the callers keep (not the classes): at most one binding per
// key, a binding cites a reference of the same store, a field without a
// reference has no binding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/core/references/keyed_collection.h"

namespace sedtrace {

struct Reference {
    std::string Value;      // full citation ("Long Description")
    std::string shortName;  // short description shown in lists
    int16_t num = 0;        // 1 and up; shown as "Ref: " and the number
};

struct FieldInfo {
    int16_t refNumber = 0;  // num of the cited reference
    std::string fieldName;  // field key (Aw, Kow, Cs0, ...)
    std::string formName;   // page that edits the field (KtWzEd1, ...)
    int16_t constNum = 0;   // constituent 1..20, 0 for a field of the water body
};

class refs : public KeyedCollection<Reference> {
public:
    // Appends a reference under sKey (no key when empty); error 457 when the
    // key is taken.
    Reference& Add(int16_t num, std::string shortName, std::string Value, std::string_view sKey = {});
    // The largest num plus 1, or 1 when empty; error 6 past 32767.
    int16_t NextNum() const;
};

class fields : public KeyedCollection<FieldInfo> {
public:
    FieldInfo& Add(std::string formName, std::string fieldName, int16_t refNumber, int16_t constNum,
                   std::string_view sKey = {});
};

// Key of the reference numbered num: "_3_".
std::string reference_key(int16_t num);
// Key of a binding: "KtWzEd4_H_2".
std::string binding_key(std::string_view formName, std::string_view fieldName, int16_t constNum);

// The open project's references and bindings, created empty on first use.
refs& ProjectRefs();
fields& ProjectFields();

}  // namespace sedtrace
