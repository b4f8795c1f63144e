// The model-parameter page, the last page of the wizard before the run
// page: the period of simulation and the engine's print intervals and
// layer count, which with the enhanced diffusion and mixing depth make up
// hk.dat. Its edits mark the run parameters changed (ModelParametersChanged),
// which Next turns into a change of the project.
#pragma once

#include "app/wizard/wizard_page.h"

namespace sedtrace {

class KtWzParm : public WizardPage {
public:
    static constexpr const char* kFormName = "KtWzParm";
    KtWzParm();

protected:
    void before_fill() override;
    bool page_test() override;
    void Back_Click() override;
    void Next_Click() override;
    void Help_Click() override;
};

}  // namespace sedtrace
