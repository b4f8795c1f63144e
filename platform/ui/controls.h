// Building a form's controls: each control is a Qt widget whose objectName
// is the control's name, so pages, tests and help topics find it by that
// name. Control arrays use "name_index" (option_3).
//
// The original's control events that Qt has no signal for are attached
// here: GotFocus, LostFocus and KeyDown (with the original's key codes:
// F1 = 112, F2 = 113, ...; the shift state is passed separately).
#pragma once

#include <QString>
#include <functional>
#include <string>

class QAbstractButton;
class QFrame;
class QLabel;
class QLayout;
class QLineEdit;
class QPixmap;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ui {

QPushButton* command_button(QWidget* parent, const char* name, const QString& caption);
QLabel* label(QWidget* parent, const char* name, const QString& text = {});
QLineEdit* text_box(QWidget* parent, const char* name);
QRadioButton* option_button(QWidget* parent, const std::string& name, const QString& caption);
QLabel* picture(QWidget* parent, const char* name, const QPixmap& image);
QFrame* rule(QWidget* parent, const char* name);  // a horizontal line
// A label that reads as a link: the hand cursor over it, underlined while the
// mouse is over it, handler on a click (with the underline gone when it is done).
QLabel* link_label(QWidget* parent, const char* name, const QString& text, std::function<void()> handler);

// Makes a text box at least wide enough to show text whole.
void make_room_for(QLineEdit* box, const QString& text);

// Sets a form's tab order to the order of its layout: box and grid layouts
// item by item (a grid row by row), a frame's controls where the frame stands.
void set_tab_order_by_layout(QWidget* form);

// Name of element index of a control array.
std::string array_name(const std::string& name, int index);

// The original's key code of a Qt key (0 when it has none).
int vb_key_code(int qt_key);
// Shift state as the original passes it: 1 Shift, 2 Ctrl, 4 Alt.
int vb_shift_state(Qt::KeyboardModifiers modifiers);

void on_click(QAbstractButton* button, std::function<void()> handler);
void on_got_focus(QWidget* control, std::function<void()> handler);
void on_lost_focus(QWidget* control, std::function<void()> handler);
// handler(key_code, shift); the key still reaches the control.
void on_key_down(QWidget* control, std::function<void(int key_code, int shift)> handler);

}  // namespace ui
