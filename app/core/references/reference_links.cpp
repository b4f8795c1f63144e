#include "app/core/references/reference_links.h"

#include <vector>

#include "app/core/references/reference_store.h"
#include "platform/basic/number_text.h"
#include "platform/basic/text_trim.h"

namespace sedtrace {
namespace {}  // namespace

std::string GetRefLabel(std::string_view form, std::string_view fieldKey, int16_t constNum) {
    std::string number = "0";
    const fields& bindings = ProjectFields();
    if (bindings.Count() > 0) {
        if (const FieldInfo* b =
                bindings.Item(binding_key(basic::trim_blanks(form), basic::trim_blanks(fieldKey), constNum))) {
            number = basic::number_text(b->refNumber);
        }
    }
    return "Ref: " + number;
}

std::vector<std::string> FillRefList() {
    std::vector<std::string> items;
    for (const Reference& r : ProjectRefs()) {
        items.push_back(basic::number_text(r.num) + " :: " + r.shortName + " :: " + r.Value);
    }
    return items;
}

bool RefInUse(int16_t num) {
    for (const FieldInfo& b : ProjectFields()) {
        if (b.refNumber == num) return true;
    }
    return false;
}

void DeleteReference(ProjectData& pd, int16_t num) {
    ProjectRefs().Remove(reference_key(num));
    pd.ProjectChanged = true;
}

void ClearFieldReference(ProjectData& pd, std::string_view form, std::string_view fieldKey, int16_t constNum) {
    ProjectFields().Remove(binding_key(form, fieldKey, constNum));
    pd.ProjectChanged = true;
}

void RemoveConstituentRefs(int16_t k) {
    fields& bindings = ProjectFields();
    for (int i = bindings.Count(); i >= 1; --i) {
        if (bindings.Item(i)->constNum == k) bindings.Remove(i);
    }
    // Taken out last to first and appended in that order, as the bindings
    // were always re-added behind the scan.
    std::vector<FieldInfo> moved;
    for (int i = bindings.Count(); i >= 1; --i) {
        if (bindings.Item(i)->constNum > k) {
            moved.push_back(*bindings.Item(i));
            bindings.Remove(i);
        }
    }
    for (FieldInfo& b : moved) {
        const int16_t constNum = static_cast<int16_t>(b.constNum - 1);
        const std::string key = binding_key(b.formName, b.fieldName, constNum);
        // Every moved key lies above k-1 and every kept one below k, so a
        // collision is impossible unless the store held duplicates already;
        // such a binding is dropped rather than failing the deletion.
        if (!bindings.Item(key)) bindings.Add(b.formName, b.fieldName, b.refNumber, constNum, key);
    }
}

}  // namespace sedtrace
