// The arrangement of the wizard's list pages (the constituent list, the
// compound database): the list with a column of buttons beside it, a rule,
// and a row of buttons at the bottom right. The page puts its headings
// above by inserting them at the front of the returned layout.
#pragma once

#include <initializer_list>

class QListWidget;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace sedtrace {

QVBoxLayout* arrange_list_page(QWidget* page, QListWidget* list, std::initializer_list<QPushButton*> beside,
                               std::initializer_list<QPushButton*> below);

}  // namespace sedtrace
