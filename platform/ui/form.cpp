#include "platform/ui/form.h"

#include <QCloseEvent>

#include "platform/ui/form_registry.h"

namespace ui {

void mark_unloading(Form& form) { form.m_unloading = true; }

Form::Form(const char* form_name) : QDialog(nullptr), m_form_name(form_name) {
    setObjectName(QString::fromStdString(m_form_name));
    // A page is a top-level window of its own with the usual window buttons.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
}

Form::~Form() = default;

void Form::set_caption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

std::string Form::caption() const { return windowTitle().toStdString(); }

void Form::Show() { show_form(m_form_name); }

void Form::ShowModal(QWidget* owner) { show_modal(m_form_name, owner); }

void Form::Unload() { unload_form(m_form_name); }

void Form::closeEvent(QCloseEvent* event) {
    if (m_unloading) {
        event->accept();
        return;
    }
    // The close box: unload the form; it is destroyed later by the registry.
    event->ignore();
    close_form_by_user(m_form_name);
}

}  // namespace ui
