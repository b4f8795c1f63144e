#include "tests/support/gui_harness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QFileInfo>
#include <QPrinter>
#include <stdexcept>

#include "platform/ui/clock.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help_window.h"

namespace test_support {
namespace {

void ensure_application() {
    if (QApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives for the whole test program
    QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace

GuiHarness::GuiHarness() {
    ensure_application();
    m_saved_file_dialog =
        ui::set_file_dialog_handler([this](const ui::FileDialogRequest& r) { return answer_file_dialog(r); });
    m_saved_help = ui::set_help_handler([this](QWidget*, const std::string& file, const std::string& anchor) {
        m_help.push_back(HelpRequest{file, anchor});
        return QFileInfo(QString::fromStdString(file)).isFile();
    });
    m_saved_clock = ui::set_clock(&m_clock);
    m_saved_print = ui::set_print_service(
        {[this] { return !m_expected_prints.empty() && m_expected_prints.front().printer_present; },
         [this](QPrinter& printer, QWidget*) {
             m_print_dialogs.push_back(printer.outputFileName().toStdString());
             if (m_expected_prints.empty()) {
                 ADD_FAILURE() << "unexpected print dialog";
                 return false;
             }
             const ExpectedPrint expected = m_expected_prints.front();
             m_expected_prints.pop_front();
             if (!expected.pdf) return false;
             printer.setOutputFormat(QPrinter::PdfFormat);
             printer.setOutputFileName(QString::fromStdString(*expected.pdf));
             return true;
         }});
    m_saved_modal = ui::set_modal_observer([this](ui::Form& f) { run_modal(f); });
}

GuiHarness::~GuiHarness() {
    ui::unload_all_forms();
    settle();
    for (const std::string& stub : m_stubs) ui::unregister_form(stub);
    ui::set_unattended(false);
    ui::set_modal_observer(std::move(m_saved_modal));
    ui::set_clock(m_saved_clock);
    ui::set_print_service(std::move(m_saved_print));
    ui::set_help_handler(std::move(m_saved_help));
    ui::set_file_dialog_handler(std::move(m_saved_file_dialog));
    for (const ExpectedMessage& m : m_expected_messages)
        ADD_FAILURE() << "expected message box never shown: \"" << m.text << "\"";
    if (!m_expected_dialogs.empty())
        ADD_FAILURE() << m_expected_dialogs.size() << " expected file dialog(s) never shown";
    if (!m_expected_prints.empty())
        ADD_FAILURE() << m_expected_prints.size() << " expected print dialog(s) never shown";
    for (const auto& [form, actions] : m_modal_actions)
        if (!actions.empty()) ADD_FAILURE() << "expected modal form never shown: " << form;
}

void GuiHarness::expect_message(const std::string& text, basic::MsgBoxAnswer answer) {
    m_expected_messages.push_back(ExpectedMessage{text, answer, {}});
}

void GuiHarness::expect_message(const std::string& text, basic::MsgBoxAnswer answer,
                                std::function<void()> while_shown) {
    m_expected_messages.push_back(ExpectedMessage{text, answer, std::move(while_shown)});
}

basic::MsgBoxAnswer GuiHarness::answer_message(const ShownMessage& shown) {
    const auto& [text, style, title] = shown;
    if (m_expected_messages.empty()) {
        ADD_FAILURE() << "unexpected message box: \"" << text << "\" (title \"" << title << "\")";
        return basic::msgbox_default_answer(style);
    }
    const ExpectedMessage expected = m_expected_messages.front();
    m_expected_messages.pop_front();
    if (expected.text != text) {
        ADD_FAILURE() << "message box \"" << text << "\" shown where \"" << expected.text << "\" was expected";
        return basic::msgbox_default_answer(style);
    }
    if (expected.while_shown) expected.while_shown();
    return expected.answer;
}

void GuiHarness::expect_file_dialog(std::optional<std::string> answer) {
    m_expected_dialogs.push_back([answer](const ui::FileDialogRequest&) { return answer; });
}

void GuiHarness::expect_file_dialog(FileDialogAnswer answer) { m_expected_dialogs.push_back(std::move(answer)); }

std::optional<std::string> GuiHarness::answer_file_dialog(const ui::FileDialogRequest& request) {
    m_file_dialogs.push_back(request);
    if (m_expected_dialogs.empty()) {
        ADD_FAILURE() << "unexpected file dialog (filter \"" << request.filter << "\")";
        return std::nullopt;
    }
    FileDialogAnswer answer = std::move(m_expected_dialogs.front());
    m_expected_dialogs.pop_front();
    return answer(request);
}

void GuiHarness::expect_print(std::optional<std::string> pdf, bool printer_present) {
    m_expected_prints.push_back(ExpectedPrint{std::move(pdf), printer_present});
}

void GuiHarness::on_modal(const std::string& form, std::function<void(ui::Form&)> action) {
    m_modal_actions[form].push_back(std::move(action));
}

void GuiHarness::run_modal(ui::Form& shown) {
    QPointer<ui::Form> form = &shown;
    const std::string name = shown.form_name();
    m_modals_shown.push_back(name);
    auto& actions = m_modal_actions[name];
    if (actions.empty()) {
        ADD_FAILURE() << "unexpected modal form: " << name;
        form->hide();
        return;
    }
    std::function<void(ui::Form&)> action = std::move(actions.front());
    actions.pop_front();
    try {
        action(*form);
    } catch (...) {
        ui::defer_exception(std::current_exception());
        return;
    }
    if (form && form->isVisible()) {
        ADD_FAILURE() << "modal form " << name << " was left open by the test's action";
        form->hide();
    }
}

void GuiHarness::add_stub_form(const std::string& name) {
    ui::register_form(name, [name] { return new ui::Form(name.c_str()); });
    m_stubs.push_back(name);
}

bool GuiHarness::is_loaded(const std::string& form) const { return ui::loaded_form(form) != nullptr; }

bool GuiHarness::is_shown(const std::string& form) const {
    const ui::Form* f = ui::loaded_form(form);
    return f != nullptr && f->isVisible();
}

ui::Form& GuiHarness::form(const std::string& name) {
    ui::Form* f = ui::loaded_form(name);
    if (f == nullptr) {
        ADD_FAILURE() << "form " << name << " is not loaded";
        throw std::logic_error("form not loaded: " + name);
    }
    return *f;
}

void GuiHarness::throw_missing(const std::string& form, const std::string& name) {
    ADD_FAILURE() << "form " << form << " has no control " << name << " of that type";
    throw std::logic_error("missing control: " + form + "." + name);
}

void GuiHarness::focus(const std::string& form_name, const std::string& name) {
    QWidget& w = control<QWidget>(form_name, name);
    if (!w.isVisible() || !w.isEnabled()) {
        ADD_FAILURE() << form_name << "." << name << " cannot take the focus (hidden or disabled)";
        return;
    }
    QWidget* window = w.window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    w.setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}

void GuiHarness::click(const std::string& form_name, const std::string& name) {
    QPointer<QAbstractButton> button = &control<QAbstractButton>(form_name, name);
    if (!button->isVisible() || !button->isEnabled()) {
        ADD_FAILURE() << form_name << "." << name << " cannot be pressed (hidden or disabled)";
        return;
    }
    if (button->focusPolicy() & Qt::ClickFocus) focus(form_name, name);
    if (button && button->isVisible() && button->isEnabled()) button->click();
}

void GuiHarness::type(const std::string& form_name, const std::string& name, const std::string& text) {
    focus(form_name, name);
    QTest::keyClicks(&control<QWidget>(form_name, name), QString::fromStdString(text));
}

void GuiHarness::key(const std::string& form_name, const std::string& name, int qt_key,
                     Qt::KeyboardModifiers modifiers) {
    focus(form_name, name);
    QTest::keyClick(&control<QWidget>(form_name, name), static_cast<Qt::Key>(qt_key), modifiers);
}

void GuiHarness::settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace test_support
