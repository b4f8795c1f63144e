// The system-property page: the wind speed, the enhanced diffusion and
// mixing depth (run parameters: their edits set ModelParametersChanged), and
// the settling, burial and resuspension velocities, of which the solids
// balance (solids_balance.h) derives one from the other two. It runs at
// load, on Recalculate, at Next and at Exit.
#pragma once

#include "app/wizard/wizard_page.h"

class QLabel;
class QPushButton;

namespace sedtrace {

class KtWzEd3 : public WizardPage {
public:
    static constexpr const char* kFormName = "KtWzEd3";
    KtWzEd3();

protected:
    void load_settings() override;
    void Next_Click() override;
    void Exit_Click() override;

private:
    void Recalculate_Click();

    QLabel* Label18;
    QPushButton* Recalculate;
};

}  // namespace sedtrace
