#include "app/shell/select_reference.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <array>
#include <string_view>

#include "app/shell/frmReference.h"
#include "app/core/project_data.h"
#include "app/core/references/reference_links.h"
#include "app/core/references/reference_store.h"
#include "platform/basic/number_parse.h"
#include "platform/basic/number_text.h"
#include "platform/ui/form_registry.h"
#include "platform/basic/text_trim.h"

namespace sedtrace {
namespace {

bool one_of(const std::string& key, const std::array<const char*, 3>& keys) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

// The field's description from the page's caption label "lbl" + key.
std::string field_description(const ui::Form& form, const std::string& fieldKey) {
    const QLabel* caption = form.findChild<QLabel*>(QString::fromStdString("lbl" + fieldKey));
    if (caption == nullptr) return {};
    const std::string text = caption->text().toStdString();
    if (one_of(fieldKey, {"Kwd", "Kmd", "Ksd"})) return "Decay Coefficient (1/yr) " + text + ": Dissolved Contaminant";
    if (one_of(fieldKey, {"Kwp", "Kmp", "Ksp"}))
        return "Decay Coefficient (1/yr) " + text + ": Particulate Contaminant";
    return text;
}

QString qtext(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

std::string SelectReference(ui::Form& form, std::string fieldKey, int16_t constNum) {
    ProjectData& pd = project_data();
    fieldKey = std::string(basic::trim_blanks(fieldKey));
    const std::string formName(basic::trim_blanks(form.form_name()));
    const std::string key = binding_key(formName, fieldKey, constNum);
    std::string number = "0";

    QPointer<frmReference> dialog = &ui::form<frmReference>();
    int16_t bound = 0;
    bool had_binding = false;
    if (ProjectFields().Count() > 0) {
        if (const FieldInfo* binding = ProjectFields().Item(key)) {
            had_binding = true;
            bound = binding->refNumber;
            if (const Reference* r = ProjectRefs().Item(reference_key(bound))) {
                dialog->txtNum->setText(qtext(basic::number_text(r->num)));
                dialog->txtName->setText(qtext(r->shortName));
                dialog->txtRef->setText(qtext(r->Value));
            }
            number = basic::number_text(bound);
        }
    }
    if (dialog->txtNum->text().isEmpty()) {
        // Past 32767 there is no next number; the box stays empty.
        basic::run_guarded([&] { dialog->txtNum->setText(qtext(basic::number_text(ProjectRefs().NextNum()))); });
        dialog->NewReference = true;
    }
    dialog->txtCurrField->setText(qtext(field_description(form, fieldKey)));

    dialog->ShowModal(&form);

    // Closed with its close box: unloaded, as a Cancel.
    if (!dialog.isNull() && ui::loaded_form(frmReference::kFormName) == dialog.data()) {
        if (dialog->OKClicked) {
            // The dialog's Ok admits only whole numbers from 1 to 32767.
            const int16_t num = basic::parse_int16(dialog->txtNum->text().trimmed().toStdString()).value_or(0);
            if (!dialog->NewReference) ProjectRefs().Remove(reference_key(num));
            // A number another reference already has is not added again; the
            // field is bound to that reference.
            basic::run_guarded([&] {
                ProjectRefs().Add(num, dialog->txtName->text().toStdString(), dialog->txtRef->text().toStdString(),
                                  reference_key(num));
            });
            if (had_binding && bound != 0) ProjectFields().Remove(key);
            basic::run_guarded([&] { ProjectFields().Add(formName, fieldKey, num, constNum, key); });
            number = basic::number_text(num);
            pd.ProjectChanged = true;
        } else if (dialog->RemoveClicked) {
            ClearFieldReference(pd, formName, fieldKey, constNum);
            number = basic::number_text(int16_t{0});
        }
    }
    ui::unload_form(frmReference::kFormName);

    if (auto* save = form.findChild<QPushButton*>("Save")) save->setEnabled(pd.ProjectChanged);
    return "Ref: " + number;
}

}  // namespace sedtrace
