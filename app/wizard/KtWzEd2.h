// The mixed-sediment page: the well-mixed surface sediment layer (depth of
// the contaminated sediments, depth and area of the mixed layer, porosity,
// particle specific gravity, organic carbon). The mixed layer's depth is
// entered in metres and held in centimetres.
#pragma once

#include "app/wizard/wizard_page.h"

namespace sedtrace {

class KtWzEd2 : public WizardPage {
public:
    static constexpr const char* kFormName = "KtWzEd2";
    KtWzEd2();

protected:
    bool page_test() override;
};

}  // namespace sedtrace
