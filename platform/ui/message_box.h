// Message boxes of the program: the core's MsgBox seam (platform/basic/
// msgbox.h) shown as a QMessageBox with the icon, buttons and default button
// the style asks for. Pages call ui::MsgBox (the same seam), so a test's
// scripted handler sees every box, whoever shows it.
#pragma once

#include <memory>
#include <string>

#include "platform/basic/msgbox.h"

class QMessageBox;

namespace ui {

using basic::MsgBoxAnswer;

inline MsgBoxAnswer MsgBox(const std::string& text, unsigned style = basic::OKOnly, const std::string& title = "") {
    return basic::MsgBox(text, style, title);
}

// The box for a style, not yet shown (CR LF in the text become line breaks),
// wide enough for its whole title.
std::unique_ptr<QMessageBox> make_message_box(const std::string& text, unsigned style, const std::string& title);
// The answer of the button the user pressed (the box closed without one:
// its escape answer, Cancel or No, else OK).
MsgBoxAnswer message_box_answer(const QMessageBox& box);

// Installs the QMessageBox handler as the core's MsgBox handler.
void install_message_boxes();

}  // namespace ui
