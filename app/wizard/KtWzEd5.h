// The partition-coefficient page, a modal dialog over the constituent page:
// the current constituent's three partition coefficients (shown and entered
// in L/kg, held / 1,000,000) and the values derived from them. Editable only
// when the constituent has no octanol-water partition coefficient (Kow 0);
// otherwise the coefficients come from Kow and the dialog only shows them
// (narrower, without OK and references, its Cancel reading "Close").
// OKClicked tells the opener that OK stored the coefficients.
#pragma once

#include <set>
#include <string>

#include "app/wizard/input_form.h"

class QLabel;
class QPushButton;

namespace sedtrace {

class KtWzEd5 : public InputForm {
public:
    static constexpr const char* kFormName = "KtWzEd5";
    KtWzEd5();
    void Form_Load() override;

    int16_t reference_constituent() const override { return pd.CurContaminant; }
    // Only the coefficients typed by hand are coloured.
    bool colours_boxes() const override { return pd.FrameworkMode && editable(); }

    bool OKClicked = false;

private:
    bool editable() const { return pd.Kow(pd.CurContaminant) == 0; }
    void OK_Click();
    void Cancel_Click();
    void cmdRefs_Click();
    void Help_Click();

    QLabel* Label1;
    QPushButton* OK;
    QPushButton* Cancel;
    QPushButton* Help;
    QPushButton* cmdRefs;
    std::set<std::string> m_typed;  // coefficient boxes the user typed into
};

}  // namespace sedtrace
