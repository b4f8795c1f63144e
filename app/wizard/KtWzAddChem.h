// The compound dialog: adds a compound to the compound database or changes
// the properties of one (AddCompoundMode, SelectedCompound and
// EditCompoundName are set by the database page). Ten boxes -- diffusivity,
// Kow, molecular weight and Henry's constant (the "prop" group) and the six
// decay coefficients (the "coeff" group) -- refuse a value out of range on
// leaving; OK checks the properties again, stores the compound and rewrites
// the database file. Shown modally; the outcome reaches the caller through
// the database fields and CompoundDbChanged.
#pragma once

#include "app/wizard/input_form.h"

class QLabel;
class QPushButton;

namespace sedtrace {

class KtWzAddChem : public InputForm {
public:
    static constexpr const char* kFormName = "KtWzAddChem";
    KtWzAddChem();

    void Form_Load() override;
    // The database is no part of the host's project: its boxes are never coloured.
    bool colours_boxes() const override { return false; }

private:
    void OK_Click();
    void Cancel_Click();
    void Help_Click();

    QLabel* Label1;
    QPushButton* Help;
    QPushButton* Cancel;
    QPushButton* OK;
};

}  // namespace sedtrace
