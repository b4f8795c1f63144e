#include "app/wizard/input_form.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <stdexcept>

#include "app/shell/frmReferences.h"
#include "app/shell/help_topic.h"
#include "app/shell/select_reference.h"
#include "app/core/references/reference_links.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_registry.h"

namespace sedtrace {

InputForm::InputForm(const char* form_name, const char* help_page, std::vector<FieldSpec> fields)
    : ui::Form(form_name), pd(project_data()), m_help_page(help_page) {
    for (FieldSpec& row : fields) m_fields.push_back(std::make_unique<InputBox>(*this, std::move(row)));
}

InputForm::~InputForm() = default;

InputBox* InputForm::find_field(std::string_view key) {
    for (const auto& f : m_fields)
        if (key == f->key()) return f.get();
    return nullptr;
}

InputBox& InputForm::field(std::string_view key) {
    InputBox* f = find_field(key);
    if (f == nullptr) throw std::logic_error(form_name() + " has no field " + std::string(key));
    return *f;
}

void InputForm::set_save_enabled(bool enabled) {
    if (auto* save = findChild<QPushButton*>("Save")) save->setEnabled(enabled);
}

void InputForm::show_help(const std::string& anchor) { ShowHelpTopic(this, m_help_page + anchor); }

void InputForm::cite_reference_of_current_field() {
    if (pd.CurrentField.empty()) {
        ui::form<frmReferences>().ShowModal(this);
        return;
    }
    InputBox* f = find_field(pd.CurrentField);
    if (f == nullptr || f->reference_label() == nullptr) return;
    f->set_reference_caption(SelectReference(*this, pd.CurrentField, reference_constituent()));
}

bool InputForm::commit_focused_box() {
    const QWidget* focused = focusWidget();
    for (const auto& f : m_fields)
        if (f->box() == focused) return f->commit_for_button();
    return true;
}

bool InputForm::every_text_taken() const {
    return std::none_of(m_fields.begin(), m_fields.end(), [](const auto& f) { return f->holds_text_not_taken(); });
}

bool InputForm::skips_commit(const QWidget* new_focus) const {
    return new_focus != nullptr &&
           std::find(m_skip_commit.begin(), m_skip_commit.end(), new_focus) != m_skip_commit.end();
}

void InputForm::connect_button(QAbstractButton* button, std::function<void()> action, ButtonRole role) {
    if (role.clears_current_field) ui::on_got_focus(button, [this] { pd.CurrentField = ""; });
    if (role.commit == ButtonRole::kSkipCommit) m_skip_commit.push_back(button);
    ui::on_click(button, [this, action = std::move(action), role] {
        if (role.commit == ButtonRole::kCommitFirst && !commit_focused_box()) return;
        action();
    });
}

QGridLayout* InputForm::field_rows(std::initializer_list<const char*> keys) {
    auto* grid = new QGridLayout();
    int row = 0;
    for (const char* key : keys) {
        InputBox& f = field(key);
        if (f.caption_label() != nullptr) grid->addWidget(f.caption_label(), row, 0);
        grid->addWidget(f.box(), row, 1);
        if (f.reference_label() != nullptr) grid->addWidget(f.reference_label(), row, 2);
        ++row;
    }
    // The boxes widen with the page, as the captions do.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return grid;
}

void InputForm::fill_boxes() {
    for (const auto& f : m_fields) f->show_value();
}

void InputForm::fill_reference_labels() {
    for (const auto& f : m_fields)
        if (f->reference_label() != nullptr)
            f->set_reference_caption(GetRefLabel(form_name(), f->key(), reference_constituent()));
}

}  // namespace sedtrace
