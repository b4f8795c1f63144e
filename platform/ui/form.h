// A page or dialog of the program. Every form is a class named as the form
// (frmMain, KtWzEd1) deriving from ui::Form, with one program-wide instance
// kept by the form registry (form_registry.h): it is created when first
// shown or used, Form_Load runs right after its controls are built, and an
// unload destroys it, so its controls start from their designed state at
// every loading.
//
//   class VXWzAbt : public ui::Form {
//   public:
//       static constexpr const char* kFormName = "VXWzAbt";
//       VXWzAbt();                     // builds the controls (objectName = control name)
//       void Form_Load() override;     // fills them
//   private:
//       void Back_Click() { Unload(); }
//   };
//
// Controls carry the system's control names as objectName; handlers are
// members named after control and event (cmdNext_Click, Text1_LostFocus).
#pragma once

#include <QDialog>
#include <string>

namespace ui {

class Form : public QDialog {
    Q_OBJECT

public:
    explicit Form(const char* form_name);
    ~Form() override;

    const std::string& form_name() const { return m_form_name; }

    // Runs once when the form is loaded, after the constructor.
    virtual void Form_Load() {}
    // Runs when the form is unloaded, before it is hidden and destroyed.
    virtual void Form_Unload() {}

    // The window caption (Caption of the original).
    void set_caption(const std::string& caption);
    std::string caption() const;

    // Shorthands for the registry's operations on this form.
    void Show();                               // modeless
    void ShowModal(QWidget* owner = nullptr);  // waits until the form is hidden or unloaded
    void Unload();
    bool is_unloading() const { return m_unloading; }

protected:
    // The window's close box unloads the form, as the original's did.
    void closeEvent(QCloseEvent* event) override;
    // Escape does not close a form behind the page's back.
    void reject() override {}

private:
    friend void mark_unloading(Form& form);
    std::string m_form_name;
    bool m_unloading = false;
};

}  // namespace ui
