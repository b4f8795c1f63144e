// The start screen: program, version and purpose, the credits, and the way
// to the choice of operation. Its first loading in a run shows the
// disclaimer alone for ten seconds.
#pragma once

#include "platform/ui/form.h"

class QLabel;

namespace sedtrace {

class frmMain : public ui::Form {
public:
    static constexpr const char* kFormName = "frmMain";
    frmMain();
    void Form_Load() override;

private:
    void AboutVX_Click();
    void Disclaimer_Click();
    void Next_Click();
    void Exit_Click();

    QLabel* lblUpdate;
    QLabel* lblSummary;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
};

}  // namespace sedtrace
