// The common arrangement of the start screen's companion pages and the
// choice of operation: pictures on the left, the page's own content on the
// right (a title and a text), a rule above and below, and the buttons in a
// row at the bottom right.
#pragma once

#include <QString>
#include <initializer_list>

class QLabel;
class QLayout;
class QPushButton;
class QWidget;

namespace sedtrace {

void arrange_picture_page(QWidget* page, QLayout* content, std::initializer_list<QPushButton*> buttons);
void arrange_text_page(QWidget* page, QLabel* title, QLabel* text, std::initializer_list<QPushButton*> buttons);

}  // namespace sedtrace
