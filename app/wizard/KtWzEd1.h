// The water-column page, the first property page of the wizard: the
// morphometry and hydrology of the water body (three of Aw, Zw, Q, Tau
// given, the fourth derived by Recalculate into CalcValue1), the suspended
// solids and their carbon, the type of the inflow concentration, and in
// host mode the import of an existing project file.
#pragma once

#include "app/wizard/wizard_page.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace sedtrace {

class KtWzEd1 : public WizardPage {
public:
    static constexpr const char* kFormName = "KtWzEd1";
    KtWzEd1();

protected:
    void load_settings() override;
    bool page_test() override;
    void Next_Click() override;

private:
    void Recalculate_Click();
    void optSS_Click();
    void optTV_Click();
    void btnImport_Click();
    void import_project(const std::string& file);

    QLabel* Label14;
    QPushButton* Recalculate;
    QRadioButton* optSS;
    QRadioButton* optTV;
    QPushButton* btnImport;
};

}  // namespace sedtrace
