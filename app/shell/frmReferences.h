// The project's references as a list: pick one (for frmReference's Select)
// or delete one that no field cites. OK and Cancel only hide the dialog, so
// SelectedIndex can be read afterwards; the list is filled from the store
// at every showing and after each deletion.
#pragma once

#include <cstdint>

#include "platform/ui/form.h"

class QListWidget;
class QPushButton;

namespace sedtrace {

class frmReferences : public ui::Form {
public:
    static constexpr const char* kFormName = "frmReferences";
    frmReferences();
    void Form_Load() override;

    int16_t SelectedIndex = -1;  // 0-based index of the chosen item, -1 none
    QListWidget* lstRefs;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillList();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void Help_Click();

    QPushButton* cmdDelete;
};

}  // namespace sedtrace
