#include "app/core/references/reference_records.h"

#include <map>

#include "app/core/constituent_data.h"
#include "app/core/record_text.h"
#include "platform/basic/text_records.h"

namespace sedtrace {
namespace {

void read_records(basic::InputFile& in, refs& refsIn, fields& fieldsIn, int& record) {
    while (!in.rest_is_blank()) {
        const std::string item = in.input_item();
        if (item == "Field" || item == "Reference") ++record;
        if (item == "Field") {
            std::string formName = in.input_item();
            std::string fieldName = in.input_item();
            const int16_t refNumber = in.input_int16();
            const int16_t constNum = in.input_int16();
            const std::string key = binding_key(formName, fieldName, constNum);
            fieldsIn.Add(std::move(formName), std::move(fieldName), refNumber, constNum, key);
        } else if (item == "Reference") {
            const int16_t num = in.input_int16();
            std::string shortName = in.input_item();
            std::string value = in.input_item();
            refsIn.Add(num, std::move(shortName), std::move(value), reference_key(num));
        }
    }
}

void merge_import(refs& refsIn, fields& fieldsIn) {
    refs& project_refs = ProjectRefs();
    fields& project_fields = ProjectFields();
    std::map<int16_t, int16_t> renumbered;  // incoming num -> number in the project
    for (const Reference& r : refsIn) {
        const int16_t num = project_refs.NextNum();
        project_refs.Add(num, r.shortName, r.Value, reference_key(num));
        renumbered.emplace(r.num, num);
    }
    for (const FieldInfo& b : fieldsIn) {
        const auto found = renumbered.find(b.refNumber);
        if (found == renumbered.end()) continue;
        const std::string key = binding_key(b.formName, b.fieldName, b.constNum);
        project_fields.Remove(key);
        project_fields.Add(b.formName, b.fieldName, found->second, b.constNum, key);
    }
}

}  // namespace

basic::Status WriteReferences(basic::OutputFile& out) {
    return basic::run_guarded([&] {
        for (const Reference& r : ProjectRefs()) {
            out.print_line("Reference");
            out.print_line(basic::record_line({r.num, record_text(r.shortName), record_text(r.Value)}));
        }
        for (const FieldInfo& b : ProjectFields()) {
            out.print_line("Field");
            out.print_line(
                basic::record_line({record_text(b.formName), record_text(b.fieldName), b.refNumber, b.constNum}));
        }
    });
}

basic::Status ReadReferences(basic::InputFile& in, bool importMode, int& failed_record) {
    int record = 0;
    const auto read = [&](refs& refsIn, fields& fieldsIn) {
        const basic::Status st = basic::run_guarded([&] { read_records(in, refsIn, fieldsIn, record); });
        failed_record = st ? 0 : record;
        return st;
    };
    if (!importMode) {
        ProjectRefs().Clear();
        ProjectFields().Clear();
        return read(ProjectRefs(), ProjectFields());
    }
    refs refsIn;
    fields fieldsIn;
    const basic::Status st = read(refsIn, fieldsIn);
    if (!st) return st;
    return basic::run_guarded([&] {
        StripConstituentRefs(refsIn, fieldsIn);
        merge_import(refsIn, fieldsIn);
    });
}

bool IsConstituentField(std::string_view fieldKey) {
    for (const ConstituentValue& value : kConstituentValues) {
        if (value.key == fieldKey) return true;
    }
    return false;
}

bool RefSharedByOtherField(int16_t num, std::string_view fieldKey, const fields& fieldsIn) {
    for (const FieldInfo& b : fieldsIn) {
        if (b.refNumber == num && b.fieldName != fieldKey) return true;
    }
    return false;
}

void StripConstituentRefs(refs& refsIn, fields& fieldsIn) {
    for (int j = fieldsIn.Count(); j >= 1; --j) {
        const FieldInfo b = *fieldsIn.Item(j);
        if (!IsConstituentField(b.fieldName)) continue;
        if (!RefSharedByOtherField(b.refNumber, b.fieldName, fieldsIn)) refsIn.Remove(reference_key(b.refNumber));
        fieldsIn.Remove(j);
    }
}

}  // namespace sedtrace
