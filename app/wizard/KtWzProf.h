// The depth-profile editor: a modal dialog over one depth profile of the
// deep sediment (depth_profile.h), up to 11 rows of a cumulative depth and a
// value, worked on in the editor's buffer and written back only on OK.
//
// Open it through EditDepthProfile: the deep-sediment page for porosity, FOC
// and specific gravity, the constituent page for the concentration of
// CurContaminant. Each opener first copies its scalar into point 1 of the
// profile's values and afterwards copies point 1 back as it needs.
#pragma once

#include <cstdint>

#include "app/wizard/input_form.h"

class QLabel;
class QPushButton;

namespace sedtrace {

// Shows the editor modally over owner for profile kind (kConcentrationProfile
// of constituent CurContaminant, kPorosityProfile, kFocProfile,
// kSpecificGravityProfile) and unloads it. The answer is ProfileKind: -1
// when the editor was cancelled or could not open (nothing stored), else the
// kind, with the profile stored and ProjectChanged set; point 1 of the
// profile's values is then its new scalar. Returns ProfileKind != -1.
bool EditDepthProfile(QWidget* owner, int16_t kind);

class KtWzProf : public InputForm {
public:
    static constexpr const char* kFormName = "KtWzProf";
    // Built for the kind in ProfileKind.
    KtWzProf();

    void Form_Load() override;

protected:
    bool colours_boxes() const override { return false; }
    // The close box cancels.
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdOK_Click();
    void Cancel_Click();
    void Help_Click();

    int16_t m_kind;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label5;
    QPushButton* cmdOK;
    QPushButton* Cancel;
    QPushButton* Help;
};

}  // namespace sedtrace
