// The profile unit dialog: the unit of the profile animation, one of four
// option buttons (Option1_0 .. Option1_3: mg/kg, ug/m^3, mg/L of sediment,
// mg/L of pore water), and whether OK was pressed. OK and Cancel only hide
// it: the animation page reads the chosen option while the run page keeps
// it loaded, and unloads it afterwards.
#pragma once

#include <array>

#include "platform/ui/form.h"

class QPushButton;
class QRadioButton;

namespace sedtrace {

class frmUnits : public ui::Form {
public:
    static constexpr const char* kFormName = "frmUnits";
    frmUnits();
    void Form_Load() override;

    bool OKClicked = false;
    std::array<QRadioButton*, 4> Option1{};
    QPushButton* OKButton;
    QPushButton* CancelButton;

private:
    void OKButton_Click();
    void CancelButton_Click() { hide(); }
};

}  // namespace sedtrace
