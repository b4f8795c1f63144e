#include "app/wizard/input_box.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>

#include "app/shell/select_reference.h"
#include "app/wizard/input_form.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_box.h"

namespace sedtrace {
namespace {

constexpr int kKeyF1 = 112;
constexpr int kKeyF2 = 113;

QColor platform_colour(uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace

InputBox::InputBox(InputForm& form, FieldSpec row) : QObject(&form), m_form(form), m_row(std::move(row)) {
    m_box = ui::text_box(&form, m_row.box);
    ui::make_room_for(m_box, QString::fromStdString(m_row.display.longest_text()));
    if (*m_row.caption != '\0') {
        m_caption = ui::label(&form, m_row.caption_label().c_str(), QString::fromUtf8(m_row.caption));
        m_caption->setBuddy(m_box);
    }
    if (m_row.references && !m_row.display_only)
        m_reference = ui::label(&form, m_row.reference_label().c_str(), "Ref: 0");

    QObject::connect(m_box, &QLineEdit::textChanged, this, [this] { Change(); });
    if (m_row.display_only) {
        // Shown in normal text: the value is there, only not for typing.
        m_box->setReadOnly(true);
        return;
    }
    QObject::connect(m_box, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    ui::on_got_focus(m_box, [this] { GotFocus(); });
    ui::on_key_down(m_box, [this](int key_code, int shift) { KeyDown(key_code, shift); });
    ui::on_lost_focus(m_box, [this] { LostFocus(); });
}

void InputBox::show_value() {
    if (m_row.variable.read) set_text(field_text(m_row, m_form.pd));
}

void InputBox::set_text(const std::string& text) {
    m_edited = false;
    m_refused = false;
    m_not_held = false;
    m_box->setText(QString::fromStdString(text));
}

std::string InputBox::text() const { return m_box->text().toStdString(); }

void InputBox::set_reference_caption(const std::string& caption) {
    if (m_reference != nullptr) m_reference->setText(QString::fromStdString(caption));
}

void InputBox::GotFocus() {
    m_box->selectAll();
    // A mouse click places the cursor after the focus arrived; select again after it.
    QTimer::singleShot(0, m_box, [box = m_box] {
        if (box->hasFocus()) box->selectAll();
    });
    if (m_row.sets_current_field) m_form.pd.CurrentField = m_row.focus_key != nullptr ? m_row.focus_key : m_row.key;
}

void InputBox::KeyDown(int key_code, int /*shift*/) {
    if (key_code == kKeyF1) {
        m_form.show_help(m_row.anchor());
    } else if (key_code == kKeyF2 && m_row.references) {
        set_reference_caption(SelectReference(m_form, m_row.key, m_form.reference_constituent()));
    }
}

void InputBox::Change() {
    ProjectData& pd = m_form.pd;
    if (!m_row.display_only && !pd.FormLoading) {
        switch (m_row.change_flag) {
            case ChangeFlag::kProjectChanged: pd.ProjectChanged = true; break;
            case ChangeFlag::kModelParametersChanged: pd.ModelParametersChanged = true; break;
            case ChangeFlag::kNone: break;
        }
        if (m_row.change_flag != ChangeFlag::kNone) m_form.set_save_enabled(true);
    }
    if (m_row.coloured && m_form.colours_boxes()) paint(field_colour(m_row, text()));
}

void InputBox::LostFocus() {
    if (m_leaving || m_form.is_unloading() || !m_form.isVisible()) return;
    if (m_form.skips_commit(QApplication::focusWidget())) return;
    commit();
}

bool InputBox::holds_text_not_taken() const {
    if (!m_edited) return false;
    if (m_not_held) return true;
    const LeaveOutcome::Kind kind = judge_leave(m_row, text()).kind;
    return kind == LeaveOutcome::kOutsideLimit || kind == LeaveOutcome::kUnconverted;
}

bool InputBox::commit_for_button() {
    if (m_refused && m_box->text() == m_refused_text) return false;
    return commit();
}

bool InputBox::commit() {
    if (!m_edited || m_leaving) return true;
    struct Leaving {
        bool& flag;
        explicit Leaving(bool& f) : flag(f) { flag = true; }
        ~Leaving() { flag = false; }
    } leaving(m_leaving);

    const LeaveOutcome outcome = judge_leave(m_row, text());
    switch (outcome.kind) {
        case LeaveOutcome::kInvalidInput: refuse("Invalid Input"); return false;
        case LeaveOutcome::kUnconverted: return true;
        case LeaveOutcome::kOutsideLimit:
            if (m_row.refusal == nullptr) return true;
            refuse(m_row.refusal);
            return false;
        case LeaveOutcome::kStore: break;
    }
    m_not_held = m_row.variable.store && !m_row.variable.store(m_form.pd, outcome.value * m_row.scale);
    if (m_not_held) return true;
    if (m_row.rewrite_from_stored)
        show_value();
    else
        set_text(m_row.display.text(outcome.value));
    return true;
}

void InputBox::refuse(const std::string& message) {
    m_refused = true;
    m_refused_text = m_box->text();
    m_box->setFocus(Qt::OtherFocusReason);
    ui::MsgBox(message);
}

void InputBox::paint(uint32_t colour) {
    m_colour = colour;
    QPalette palette = m_box->palette();
    palette.setColor(QPalette::Base, platform_colour(colour));
    m_box->setPalette(palette);
}

}  // namespace sedtrace
