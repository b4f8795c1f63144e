// A form whose numeric input boxes come from a field table: the property
// pages (through WizardPage, wizard_page.h) and the dialogs with input boxes.
// It owns one InputBox per row and the rules its buttons share:
//
//   * a button first lets the focused box commit, and acts only when that
//     commit was not refused with a message; Cancel and Close skip the
//     commit (the box is left as typed);
//   * a button or option taking the focus clears CurrentField, except the
//     buttons that act on the last focused box (Help, References);
//   * the boxes' help topics are help_page() + the row's anchor.
//
//   connect_button(Recalculate, [this] { Recalculate_Click(); });
//   connect_button(Help, [this] { Help_Click(); }, kKeepsFieldButton);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/project_data.h"
#include "app/wizard/field_table.h"
#include "app/wizard/input_box.h"
#include "platform/ui/form.h"

class QAbstractButton;
class QGridLayout;
class QPushButton;
class QWidget;

namespace sedtrace {

// What a button does before its action and when it takes the focus.
struct ButtonRole {
    enum Commit { kCommitFirst, kSkipCommit, kNoCommit };
    bool clears_current_field = true;
    Commit commit = kCommitFirst;
};
inline constexpr ButtonRole kActionButton{};                                     // Back, Next, Save ...
inline constexpr ButtonRole kKeepsFieldButton{false, ButtonRole::kCommitFirst};  // Help, References
inline constexpr ButtonRole kCancelButton{true, ButtonRole::kSkipCommit};        // Cancel, Close
inline constexpr ButtonRole kOptionButton{true, ButtonRole::kNoCommit};          // option buttons

class InputForm : public ui::Form {
public:
    InputForm(const char* form_name, const char* help_page, std::vector<FieldSpec> fields);
    ~InputForm() override;

    ProjectData& pd;

    const std::string& help_page() const { return m_help_page; }
    // The constituent number of the form's references (0: the water body).
    virtual int16_t reference_constituent() const { return 0; }
    // Whether the boxes are coloured (host mode).
    virtual bool colours_boxes() const { return pd.FrameworkMode; }

    InputBox& field(std::string_view key);       // a row of the table (a missing key is a fault)
    InputBox* find_field(std::string_view key);  // nullptr when not a row
    const std::vector<std::unique_ptr<InputBox>>& fields() const { return m_fields; }

    // The form's Save button, when it has one, enabled or not.
    void set_save_enabled(bool enabled);
    // The help topic of the page followed by anchor.
    void show_help(const std::string& anchor);
    // The References button: the reference of the box that had the focus last
    // (CurrentField; a key not of this form does nothing), or with none the
    // list of the project's references.
    void cite_reference_of_current_field();

    // False when the focused box refused its text with a message.
    bool commit_focused_box();
    // False while a box shows a typed number the project did not take.
    bool every_text_taken() const;
    // Whether leaving a box for this widget skips the commit.
    bool skips_commit(const QWidget* new_focus) const;

protected:
    void connect_button(QAbstractButton* button, std::function<void()> action, ButtonRole role = kActionButton);
    // Rows of boxes: caption label, box and reference label of each key.
    QGridLayout* field_rows(std::initializer_list<const char*> keys);

    // Load steps: every box from its variable, every reference label from the store.
    void fill_boxes();
    void fill_reference_labels();

private:
    std::string m_help_page;
    std::vector<std::unique_ptr<InputBox>> m_fields;
    std::vector<const QWidget*> m_skip_commit;
};

}  // namespace sedtrace
