// The frame of a property page of the wizard around its input boxes: the
// caption, the loading order, and the buttons Back, Next, Exit, Save, Help
// and References. A page declares its field table and frame, builds its own
// controls into body(), and overrides only where it departs:
//
//   class KtWzEd2 : public WizardPage {
//       KtWzEd2() : WizardPage(kFormName, {.help_page = "files/ms_info.htm#",
//                                          .previous = "KtWzEd1", .next = "KtWzEd2a"}, fields()) {...}
//       bool page_test() override { return mixed_sediment_complete(pd); }
//   };
//
// Form_Load: caption, FormLoading set, before_fill(), every box from its
// variable (coloured in host mode), every reference label, load_settings(),
// Save enabled = ProjectChanged, FormLoading cleared.
// Next: page_test() and no box holding a typed number the project did not
// take; passed -> unload and show the next page, else "One or more values
// are invalid.". The tab order follows the layout. Exit asks to save when ProjectChanged or
// ModelParametersChanged is set and ends after Yes only when the save
// cleared both; the window's close box does the same. A page change goes
// through the page registry.
#pragma once

#include <string>
#include <vector>

#include "app/wizard/input_form.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace sedtrace {

struct PageFrame {
    const char* help_page = "";  // "files/wc_info.htm#"
    bool references = true;      // the References button
    const char* previous = "";   // page of Back
    const char* next = "";       // page of Next
};

class WizardPage : public InputForm {
public:
    WizardPage(const char* form_name, PageFrame frame, std::vector<FieldSpec> fields);

    void Form_Load() override;

protected:
    virtual void before_fill() {}
    virtual void load_settings() {}
    // The page's test of the stored values at Next.
    virtual bool page_test() { return true; }

    virtual void Back_Click();
    virtual void Next_Click();
    virtual void Exit_Click();
    virtual void Save_Click();
    virtual void Help_Click();
    virtual void cmdRefs_Click();

    // Unloads this page and shows another one.
    void go_to(const std::string& page);
    // "One or more values are invalid." with the exclamation icon.
    void report_invalid_values();

    void showEvent(QShowEvent* event) override;
    // The window's close box leaves the program as Exit does.
    void closeEvent(QCloseEvent* event) override;

    QVBoxLayout* body() const { return m_body; }
    // A bold heading label of the page.
    QLabel* heading(const char* name, const char* text);

    QPushButton* Back;
    QPushButton* Next;
    QPushButton* Exit;
    QPushButton* Save;
    QPushButton* Help;
    QPushButton* cmdRefs = nullptr;

private:
    PageFrame m_frame;
    QVBoxLayout* m_body;
    bool m_tab_order_set = false;
};

}  // namespace sedtrace
