#include "platform/ui/controls.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <set>
#include <vector>

namespace ui {
namespace {

// Delivers one kind of event of a control to a handler.
class EventHook : public QObject {
public:
    EventHook(QWidget* control, QEvent::Type type, std::function<void(QEvent*)> handler)
        : QObject(control), m_type(type), m_handler(std::move(handler)) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == m_type) m_handler(event);
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void(QEvent*)> m_handler;
};

// Focus moving between windows (a message box, the help window, another
// program) is no GotFocus or LostFocus of a control: a box that shows a
// message when it loses the focus would otherwise see its own message box as
// another loss. The first focus of a newly shown form does count.
bool window_change(QEvent* event) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

class GotFocusHook : public QObject {
public:
    GotFocusHook(QWidget* control, std::function<void()> handler) : QObject(control), m_handler(std::move(handler)) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            if (window_change(event) && m_has_focus) return false;  // back from another window
            m_has_focus = true;
            m_handler();
        } else if (event->type() == QEvent::FocusOut && !window_change(event)) {
            m_has_focus = false;
        }
        return false;
    }

private:
    std::function<void()> m_handler;
    bool m_has_focus = false;
};

}  // namespace

QPushButton* command_button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Enter in a box does not press a button behind the page's back.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLineEdit* text_box(QWidget* parent, const char* name) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    return t;
}

QRadioButton* option_button(QWidget* parent, const std::string& name, const QString& caption) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(QString::fromStdString(name));
    return o;
}

QLabel* picture(QWidget* parent, const char* name, const QPixmap& image) {
    auto* p = new QLabel(parent);
    p->setObjectName(name);
    p->setPixmap(image);
    return p;
}

QFrame* rule(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

namespace {

class LinkHook : public QObject {
public:
    LinkHook(QLabel* label, std::function<void()> handler)
        : QObject(label), m_label(label), m_handler(std::move(handler)) {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Enter: underline(true); break;
            case QEvent::Leave: underline(false); break;
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
                    m_label->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                    m_handler();
                    underline(false);
                    return true;
                }
                break;
            default: break;
        }
        return false;
    }

private:
    void underline(bool on) {
        QFont font = m_label->font();
        font.setUnderline(on);
        m_label->setFont(font);
    }
    QLabel* m_label;
    std::function<void()> m_handler;
};

}  // namespace

QLabel* link_label(QWidget* parent, const char* name, const QString& text, std::function<void()> handler) {
    QLabel* l = label(parent, name, text);
    l->setCursor(Qt::PointingHandCursor);
    new LinkHook(l, std::move(handler));
    return l;
}

void make_room_for(QLineEdit* box, const QString& text) {
    // The box's own size hint has room for 17 'x'; the same box with room for text instead.
    const QFontMetrics metrics(box->font());
    const int frame_and_margins = box->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    box->setMinimumWidth(std::max(box->minimumWidth(), frame_and_margins + metrics.horizontalAdvance(text) + 1));
}

namespace {

void collect_controls(QLayout* layout, std::vector<QWidget*>& controls);

void collect_controls(QLayoutItem* item, std::vector<QWidget*>& controls) {
    if (QWidget* w = item->widget()) {
        if (w->layout() != nullptr)
            collect_controls(w->layout(), controls);
        else if (w->focusPolicy() & Qt::TabFocus)
            controls.push_back(w);
    } else if (QLayout* inner = item->layout()) {
        collect_controls(inner, controls);
    }
}

void collect_controls(QLayout* layout, std::vector<QWidget*>& controls) {
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        // A grid's items are kept in the order they were added, not row by row.
        std::set<QLayoutItem*> seen;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                if (QLayoutItem* item = grid->itemAtPosition(r, c); item != nullptr && seen.insert(item).second)
                    collect_controls(item, controls);
        return;
    }
    for (int i = 0; i < layout->count(); ++i) collect_controls(layout->itemAt(i), controls);
}

}  // namespace

void set_tab_order_by_layout(QWidget* form) {
    if (form->layout() == nullptr) return;
    std::vector<QWidget*> controls;
    collect_controls(form->layout(), controls);
    for (std::size_t i = 1; i < controls.size(); ++i) QWidget::setTabOrder(controls[i - 1], controls[i]);
}

std::string array_name(const std::string& name, int index) { return name + "_" + std::to_string(index); }

int vb_key_code(int qt_key) {
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F16) return 112 + (qt_key - Qt::Key_F1);
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return qt_key;  // 65..90 in both
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return qt_key;  // 48..57 in both
    switch (qt_key) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Shift: return 16;
        case Qt::Key_Control: return 17;
        case Qt::Key_Alt: return 18;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Space: return 32;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        default: return 0;
    }
}

int vb_shift_state(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

void on_click(QAbstractButton* button, std::function<void()> handler) {
    QObject::connect(button, &QAbstractButton::clicked, button, [handler = std::move(handler)] { handler(); });
}

void on_got_focus(QWidget* control, std::function<void()> handler) { new GotFocusHook(control, std::move(handler)); }

void on_lost_focus(QWidget* control, std::function<void()> handler) {
    new EventHook(control, QEvent::FocusOut, [handler = std::move(handler)](QEvent* event) {
        if (!window_change(event)) handler();
    });
}

void on_key_down(QWidget* control, std::function<void(int, int)> handler) {
    new EventHook(control, QEvent::KeyPress, [handler = std::move(handler)](QEvent* event) {
        auto* key = static_cast<QKeyEvent*>(event);
        handler(vb_key_code(key->key()), vb_shift_state(key->modifiers()));
    });
}

}  // namespace ui
