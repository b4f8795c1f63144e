// The one seam through which the core shows a message box. The program
// installs a handler at start-up (the GUI a real box, tests a recorder with
// scripted answers); without one, the text goes to stderr and the box's
// default answer is returned, so nothing ever waits for a user.
#pragma once

#include <functional>
#include <string>

namespace basic {

// Buttons, icon and default button, combined with "|" (the runtime's values).
enum MsgBoxStyle : unsigned {
    OKOnly = 0,
    OKCancel = 1,
    YesNoCancel = 3,
    YesNo = 4,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};

enum class MsgBoxAnswer { OK = 1, Cancel = 2, Yes = 6, No = 7 };

// The title used when a box is shown without one: the program's name as
// its captions write it.
inline constexpr const char* kProgramTitle = "SEDTRACE";

unsigned msgbox_buttons(unsigned style);  // OKOnly, OKCancel, YesNoCancel or YesNo
unsigned msgbox_icon(unsigned style);     // 0, Critical, Question, Exclamation or Information

// The answer of the box's default button (the first one unless
// DefaultButton2/3 says otherwise).
MsgBoxAnswer msgbox_default_answer(unsigned style);

using MsgBoxHandler = std::function<MsgBoxAnswer(const std::string& text, unsigned style, const std::string& title)>;

// Installs handler (an empty one restores the default); returns the previous one.
MsgBoxHandler set_msgbox_handler(MsgBoxHandler handler);

// Shows a box through the installed handler. An empty title means kProgramTitle.
MsgBoxAnswer MsgBox(const std::string& text, unsigned style = OKOnly, const std::string& title = "");

// Installs a handler for the life of a scope (tests).
class ScopedMsgBoxHandler {
public:
    explicit ScopedMsgBoxHandler(MsgBoxHandler handler) : m_previous(set_msgbox_handler(std::move(handler))) {}
    ~ScopedMsgBoxHandler() { set_msgbox_handler(std::move(m_previous)); }
    ScopedMsgBoxHandler(const ScopedMsgBoxHandler&) = delete;
    ScopedMsgBoxHandler& operator=(const ScopedMsgBoxHandler&) = delete;

private:
    MsgBoxHandler m_previous;
};

}  // namespace basic
