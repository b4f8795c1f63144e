// The reference of one input field: attach, edit, replace or remove it.
// SelectReference (select_reference.h) fills it from the store, shows it
// modally and reads its flags after it has hidden itself.
#pragma once

#include "platform/ui/form.h"

class QLineEdit;

namespace sedtrace {

class frmReference : public ui::Form {
public:
    static constexpr const char* kFormName = "frmReference";
    frmReference();
    void Form_Load() override;

    // Read by SelectReference after the dialog closed; false when loaded.
    bool NewReference = false;  // the number shown is a new one (NextNum)
    bool RemoveClicked = false;
    bool OKClicked = false;

    QLineEdit* txtCurrField;
    QLineEdit* txtNum;
    QLineEdit* txtName;
    QLineEdit* txtRef;

private:
    void btnSelect_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdRemove_Click();
    void Help_Click();
};

}  // namespace sedtrace
