// The disclaimer: shown alone as a timed splash by the start screen's first
// loading, and modal from its Disclaimer button.
#pragma once

#include "platform/ui/form.h"

class QLabel;
class QPushButton;

namespace sedtrace {

// The disclaimer paragraph of LabelDis.
extern const char* const kDisclaimerText;

class VXWzDis : public ui::Form {
public:
    static constexpr const char* kFormName = "VXWzDis";
    VXWzDis();
    void Form_Load() override;
    // However the disclaimer goes (Next, Back, its close box), the start
    // screen's timed wait for it ends.
    void Form_Unload() override;

private:
    void cmdNext_Click();
    void cmdBack_Click();
    void Cancel_Click();

    QLabel* LabelDis;
    QPushButton* cmdBack;
    QPushButton* cmdNext;
};

}  // namespace sedtrace
