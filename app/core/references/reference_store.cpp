#include "app/core/references/reference_store.h"

#include <algorithm>

#include "platform/basic/number_parse.h"
#include "platform/basic/number_text.h"

namespace sedtrace {

Reference& refs::Add(int16_t num, std::string shortName, std::string Value, std::string_view sKey) {
    return KeyedCollection<Reference>::Add(Reference{std::move(Value), std::move(shortName), num}, sKey);
}

int16_t refs::NextNum() const {
    if (Count() == 0) return 1;
    int32_t largest = begin()->num;
    for (const Reference& r : *this) largest = std::max<int32_t>(largest, r.num);
    return basic::to_int16(largest + 1.0).value();
}

FieldInfo& fields::Add(std::string formName, std::string fieldName, int16_t refNumber, int16_t constNum,
                       std::string_view sKey) {
    return KeyedCollection<FieldInfo>::Add(FieldInfo{refNumber, std::move(fieldName), std::move(formName), constNum},
                                           sKey);
}

std::string reference_key(int16_t num) { return "_" + basic::number_text(num) + "_"; }

std::string binding_key(std::string_view formName, std::string_view fieldName, int16_t constNum) {
    std::string key(formName);
    key += '_';
    key += fieldName;
    key += '_';
    key += basic::number_text(constNum);
    return key;
}

refs& ProjectRefs() {
    static refs store;
    return store;
}

fields& ProjectFields() {
    static fields store;
    return store;
}

}  // namespace sedtrace
