// The common arrangement of the start screen's companion pages: pictures
// on the left, a title and a text on the right, a rule above and below,
// and the buttons in a row at the bottom.
#pragma once

#include <QString>
#include <initializer_list>

class QLabel;
class QPushButton;
class QWidget;

namespace sedtrace {

void arrange_text_page(QWidget* page, QLabel* title, QLabel* text, std::initializer_list<QPushButton*> buttons);

}  // namespace sedtrace
