#include "platform/ui/message_box.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>

namespace ui {
namespace {

struct ButtonSet {
    std::vector<QMessageBox::StandardButton> buttons;  // in the order the style counts them
    QMessageBox::StandardButton escape;
};

ButtonSet button_set(unsigned style) {
    switch (basic::msgbox_buttons(style)) {
        case basic::OKCancel: return {{QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Cancel};
        case basic::YesNoCancel: return {{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, QMessageBox::Cancel};
        case basic::YesNo: return {{QMessageBox::Yes, QMessageBox::No}, QMessageBox::NoButton};
        default: return {{QMessageBox::Ok}, QMessageBox::Ok};
    }
}

QMessageBox::Icon icon_of(unsigned style) {
    switch (basic::msgbox_icon(style)) {
        case basic::Critical: return QMessageBox::Critical;
        case basic::Question: return QMessageBox::Question;
        case basic::Exclamation: return QMessageBox::Warning;
        case basic::Information: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

MsgBoxAnswer answer_of(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Cancel: return MsgBoxAnswer::Cancel;
        case QMessageBox::Yes: return MsgBoxAnswer::Yes;
        case QMessageBox::No: return MsgBoxAnswer::No;
        default: return MsgBoxAnswer::OK;
    }
}

}  // namespace

std::unique_ptr<QMessageBox> make_message_box(const std::string& text, unsigned style, const std::string& title) {
    auto box = std::make_unique<QMessageBox>();
    const QString shown_title = QString::fromStdString(title.empty() ? std::string(basic::kProgramTitle) : title);
    box->setWindowTitle(shown_title);
    box->setTextFormat(Qt::PlainText);
    box->setText(QString::fromStdString(text).replace("\r\n", "\n").replace('\r', '\n'));
    box->setIcon(icon_of(style));
    const ButtonSet set = button_set(style);
    QMessageBox::StandardButtons buttons;
    for (QMessageBox::StandardButton b : set.buttons) buttons |= b;
    box->setStandardButtons(buttons);
    const std::size_t default_index = (style & 0x300u) >> 8;
    box->setDefaultButton(set.buttons[default_index < set.buttons.size() ? default_index : 0]);
    if (set.escape != QMessageBox::NoButton) box->setEscapeButton(set.escape);
    // A box sizes itself to its text; a short text would leave too narrow a
    // title bar for the title beside the window's icon and buttons. (Last:
    // setting the icon lays the box out anew.)
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const QFontMetrics metrics(box->font());
        const int title_width = metrics.horizontalAdvance(shown_title) + 8 * metrics.height();
        grid->addItem(new QSpacerItem(title_width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return box;
}

MsgBoxAnswer message_box_answer(const QMessageBox& box) {
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == nullptr)
        return answer_of(box.escapeButton() ? box.standardButton(box.escapeButton()) : QMessageBox::Ok);
    return answer_of(box.standardButton(clicked));
}

void install_message_boxes() {
    basic::set_msgbox_handler([](const std::string& text, unsigned style, const std::string& title) {
        std::unique_ptr<QMessageBox> box = make_message_box(text, style, title);
        box->exec();
        return message_box_answer(*box);
    });
}

}  // namespace ui
