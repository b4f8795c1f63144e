// The constituent-property page: one constituent at a time (CurContaminant),
// its chemical properties, decay coefficients, initial and inflow
// concentrations and constant external loading. Previous and Next Compound
// go round the constituents; the page opens the constituent's deep-sediment
// concentration profile (the profile editor KtWzProf), its derived partition
// coefficients (KtWzEd5) and its time-varying loading (frmInput). Leaving the
// page by Back, Next or Save recalculates every constituent's derived values
// (partition.h); references are bound per constituent.
#pragma once

#include "app/wizard/wizard_page.h"

class QLabel;
class QPushButton;

namespace sedtrace {

class KtWzEd4 : public WizardPage {
public:
    static constexpr const char* kFormName = "KtWzEd4";
    KtWzEd4();

    int16_t reference_constituent() const override { return pd.CurContaminant; }

protected:
    void before_fill() override;
    void load_settings() override;
    bool page_test() override;
    void Back_Click() override;
    void Next_Click() override;
    void Save_Click() override;

private:
    // Fills the page for CurContaminant.
    void ShowConstituent();
    void inflow_layout();
    void PrevComp_Click();
    void NextComp_Click();
    void viewcalc_Click();
    void btnLoads_Click();
    void ConcProfile_Click();
    void ConMsg_Click();

    QLabel* Label1;
    QLabel* ConMsg;
    QPushButton* viewcalc;
    QPushButton* PrevComp;
    QPushButton* NextComp;
    QPushButton* btnLoads;
    QPushButton* ConcProfile;
};

}  // namespace sedtrace
