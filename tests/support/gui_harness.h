// Headless driving of the program's real forms in GoogleTest.
//
// A GuiHarness lives for one test. It makes sure a QApplication exists on
// Qt's offscreen platform, and installs scripted services for the test's
// duration: message boxes and file dialogs answer from the test's script
// and are recorded, help requests are recorded, the clock is a FakeClock
// the test drives, and modal forms run the action the test gave for them.
// Anything unscripted fails the test and never blocks: an unexpected
// message box gets its default answer, an unexpected file dialog is
// cancelled, an unexpected modal form is hidden again. At the end every
// form is unloaded and the services are restored; scripted answers left
// unused fail the test.
//
//   test_support::GuiHarness gui;
//   gui.expect_message("Overwrite Existing File?", basic::MsgBoxAnswer::No);
//   gui.expect_file_dialog("/tmp/x/lake.sdv");
//   gui.on_modal("VXWzAbt", [&](ui::Form&) { gui.click("VXWzAbt", "Back"); });
//   gui.click("frmMain", "AboutVX");
//   EXPECT_TRUE(gui.is_shown("frmMain"));
//
// A page a test does not build can be stood in for by add_stub_form(name), so a test
// sees where a road leads.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/basic/msgbox.h"
#include "platform/ui/clock.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help_window.h"
#include "platform/ui/print_form.h"
#include "tests/support/fake_clock.h"
#include "tests/support/message_recorder.h"

namespace test_support {

struct HelpRequest {
    std::string file;
    std::string anchor;
};

using FileDialogAnswer = std::function<std::optional<std::string>(const ui::FileDialogRequest&)>;

class GuiHarness {
public:
    GuiHarness();
    ~GuiHarness();
    GuiHarness(const GuiHarness&) = delete;
    GuiHarness& operator=(const GuiHarness&) = delete;

    // --- Message boxes: expected in order, matched on their exact text ---
    void expect_message(const std::string& text, basic::MsgBoxAnswer answer = basic::MsgBoxAnswer::OK);
    // ... and runs while_shown while the box is up (to look at the pages then).
    void expect_message(const std::string& text, basic::MsgBoxAnswer answer, std::function<void()> while_shown);
    const std::vector<ShownMessage>& messages() const { return m_messages.shown; }

    // --- File dialogs: answered in order; nullopt cancels ---
    void expect_file_dialog(std::optional<std::string> answer);
    void expect_file_dialog(FileDialogAnswer answer);
    const std::vector<ui::FileDialogRequest>& file_dialogs() const { return m_file_dialogs; }

    // --- Printing: answered in order with the PDF file the dialog's file
    // output writes, or nullopt (cancelled); whether the system has a printer
    // is the test's choice ---
    void expect_print(std::optional<std::string> pdf, bool printer_present = false);
    // The output file preset in each print dialog shown ("" with a printer).
    const std::vector<std::string>& print_dialogs() const { return m_print_dialogs; }

    // --- Help ---
    const std::vector<HelpRequest>& help_requests() const { return m_help; }

    // --- Modal forms: the action runs inside the modal showing ---
    void on_modal(const std::string& form, std::function<void(ui::Form&)> action);
    const std::vector<std::string>& modal_forms_shown() const { return m_modals_shown; }

    // --- Time ---
    FakeClock& clock() { return m_clock; }

    // --- Forms ---
    void add_stub_form(const std::string& name);
    bool is_loaded(const std::string& form) const;
    bool is_shown(const std::string& form) const;
    ui::Form& form(const std::string& name);  // a loaded form; fails the test when not

    // A control of a loaded form by its name and type.
    template <class W>
    W& control(const std::string& form_name, const std::string& name) {
        W* w = find<W>(form_name, name);
        if (w == nullptr) throw_missing(form_name, name);
        return *w;
    }
    template <class W>
    W* find(const std::string& form_name, const std::string& name) {
        return form(form_name).findChild<W*>(QString::fromStdString(name));
    }

    // --- Acting as the user ---
    // Moves the focus to the control, then presses it; a hidden or disabled
    // button fails the test and is not pressed.
    void click(const std::string& form, const std::string& name);
    void focus(const std::string& form, const std::string& name);
    // Focuses the box and types text into it key by key.
    void type(const std::string& form, const std::string& name, const std::string& text);
    void key(const std::string& form, const std::string& name, int qt_key,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Processes pending events, including deferred deletes of unloaded forms.
    void settle();

private:
    [[noreturn]] void throw_missing(const std::string& form, const std::string& name);
    basic::MsgBoxAnswer answer_message(const ShownMessage& shown);
    std::optional<std::string> answer_file_dialog(const ui::FileDialogRequest& request);
    void run_modal(ui::Form& form);

    struct ExpectedMessage {
        std::string text;
        basic::MsgBoxAnswer answer;
        std::function<void()> while_shown;
    };
    std::deque<ExpectedMessage> m_expected_messages;
    std::deque<FileDialogAnswer> m_expected_dialogs;
    std::vector<ui::FileDialogRequest> m_file_dialogs;
    struct ExpectedPrint {
        std::optional<std::string> pdf;
        bool printer_present;
    };
    std::deque<ExpectedPrint> m_expected_prints;
    std::vector<std::string> m_print_dialogs;
    ui::PrintService m_saved_print;
    std::vector<HelpRequest> m_help;
    std::map<std::string, std::deque<std::function<void(ui::Form&)>>> m_modal_actions;
    std::vector<std::string> m_modals_shown;
    std::vector<std::string> m_stubs;
    FakeClock m_clock;

    ui::FileDialogHandler m_saved_file_dialog;
    ui::HelpHandler m_saved_help;
    ui::Clock* m_saved_clock = nullptr;
    ui::ModalObserver m_saved_modal;
    // Last, so that it is the first to go: its answers read the script above.
    MessageRecorder m_messages{[this](const ShownMessage& shown) { return answer_message(shown); }};
};

}  // namespace test_support
