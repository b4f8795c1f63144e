// The constituent list, the first page of the wizard: the names of the
// project's constituents, Add Contaminants to take more from the compound
// database (KtWzSC, which comes back here), Delete Contaminant to remove
// the selected one with all its data and references, Back to the choice of
// operation, Next to the water-column page, Exit to end the program.
#pragma once

#include "platform/ui/form.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace sedtrace {

struct ProjectData;

class KtWzCont : public ui::Form {
public:
    static constexpr const char* kFormName = "KtWzCont";
    KtWzCont();

    void Form_Load() override;

private:
    void List1_Click();
    void AddCont_Click();
    void Delete_Click();
    void Back_Click();
    void NextButton_Click();
    void Exit_Click();

    ProjectData& pd;
    QPushButton* Delete;
    QPushButton* AddCont;
    QListWidget* List1;
    QPushButton* Back;
    QPushButton* Exit;
    QPushButton* NextButton;
    QLabel* Label1;
};

}  // namespace sedtrace
