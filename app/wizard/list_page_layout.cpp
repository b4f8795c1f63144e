#include "app/wizard/list_page_layout.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/controls.h"

namespace sedtrace {

QVBoxLayout* arrange_list_page(QWidget* page, QListWidget* list, std::initializer_list<QPushButton*> beside,
                               std::initializer_list<QPushButton*> below) {
    auto* side = new QVBoxLayout();
    for (QPushButton* button : beside) side->addWidget(button);
    side->addStretch();
    auto* lists = new QHBoxLayout();
    lists->addWidget(list, 1);
    lists->addLayout(side);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    for (QPushButton* button : below) buttons->addWidget(button);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(lists, 1);
    layout->addWidget(ui::rule(page, "Line1"));
    layout->addLayout(buttons);
    return layout;
}

}  // namespace sedtrace
