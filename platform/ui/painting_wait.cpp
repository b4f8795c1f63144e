#include "platform/ui/painting_wait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace ui {
namespace {

class DropInput : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->isInputEvent()) return true;
        switch (event->type()) {
            case QEvent::Close:
            case QEvent::Shortcut:
            case QEvent::ShortcutOverride:
            case QEvent::ContextMenu:
            case QEvent::Drop: return true;
            default: return QObject::eventFilter(watched, event);
        }
    }
};

}  // namespace

void process_events_without_input() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;
    DropInput filter;
    app->installEventFilter(&filter);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    app->removeEventFilter(&filter);
}

}  // namespace ui
