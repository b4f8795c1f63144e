#include "app/shell/text_page_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/shell_pictures.h"
#include "platform/ui/controls.h"

namespace sedtrace {

void arrange_picture_page(QWidget* page, QLayout* content, std::initializer_list<QPushButton*> buttons) {
    auto* pictures = new QVBoxLayout();
    pictures->addWidget(ui::picture(page, "Picture1", family_picture(96, 48)));
    pictures->addWidget(ui::picture(page, "Picture2", water_body_picture(140, 200)));
    pictures->addStretch();
    auto* top = new QHBoxLayout();
    top->addLayout(pictures);
    top->addSpacing(12);
    top->addLayout(content, 1);

    auto* row = new QHBoxLayout();
    row->addStretch();
    for (QPushButton* b : buttons) row->addWidget(b);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(ui::rule(page, "Line1"));
    layout->addLayout(top, 1);
    layout->addWidget(ui::rule(page, "Line2"));
    layout->addLayout(row);
    page->resize(620, 420);
}

void arrange_text_page(QWidget* page, QLabel* title, QLabel* text, std::initializer_list<QPushButton*> buttons) {
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    title->setFont(big);
    text->setWordWrap(true);

    auto* texts = new QVBoxLayout();
    texts->addWidget(title);
    texts->addWidget(text);
    texts->addStretch();
    arrange_picture_page(page, texts, buttons);
}

}  // namespace sedtrace
