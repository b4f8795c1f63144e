// About the application family the program belongs to, modal from the
// start screen.
#pragma once

#include "platform/ui/form.h"

class QLabel;

namespace sedtrace {

// The About paragraph of LabelVX: its pieces are separated by single
// carriage returns.
extern const char* const kAboutText;

class VXWzAbt : public ui::Form {
public:
    static constexpr const char* kFormName = "VXWzAbt";
    VXWzAbt();
    void Form_Load() override;

private:
    void Back_Click();
    void Cancel_Click();

    QLabel* LabelVX;
};

}  // namespace sedtrace
