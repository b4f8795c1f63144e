// The deep-sediment page: the bulk porosity, particle specific gravity and
// carbon fraction of the deep contaminated sediment below the mixed layer,
// and the depth profile of each of them in the profile editor. A scalar and
// its profile move together: point 1 of the profile is the scalar.
#pragma once

#include "app/wizard/wizard_page.h"

class QPushButton;

namespace sedtrace {

class KtWzEd2a : public WizardPage {
public:
    static constexpr const char* kFormName = "KtWzEd2a";
    KtWzEd2a();

protected:
    void before_fill() override;
    bool page_test() override;

private:
    // index: the profile kind (1 porosity, 2 FOC, 3 specific gravity).
    void profile_Click(int index);

    QPushButton* profile[4] = {};  // the control array profile(1..3)
};

}  // namespace sedtrace
