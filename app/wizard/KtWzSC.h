// The compound database page: lists the compounds of sedtrace.dbi, finds
// one as its name is typed, adds, modifies and deletes compounds (through
// the compound dialog KtWzAddChem; every change is written to the file at
// once), and takes the selected compounds into the project as constituents.
// OK and Cancel return to the page named by ReturnForm.
#pragma once

#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace sedtrace {

struct ProjectData;

class KtWzSC : public ui::Form {
public:
    static constexpr const char* kFormName = "KtWzSC";
    KtWzSC();

    void Form_Load() override;

protected:
    // The close box leaves as Cancel does.
    void closeEvent(QCloseEvent* event) override;

private:
    void Text1_Change();
    void List1_DblClick();
    void Add_Click();
    void Modify_Click();
    void DeleteCom_Click();
    void OK_Click();
    void Cancel_Click();

    // "No Compound Name" with the focus back in Text1 when it is empty.
    bool has_name();
    std::string typed_name() const;

    ProjectData& pd;
    QPushButton* DeleteCom;
    QLineEdit* Text1;
    QPushButton* Cancel;
    QPushButton* Modify;
    QPushButton* Add;
    QPushButton* OK;
    QListWidget* List1;
    QLabel* Label1;
    QLabel* Label2;
};

}  // namespace sedtrace
