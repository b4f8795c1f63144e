#include "platform/ui/help_window.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace ui {
namespace {

HelpHandler& installed_handler() {
    static HelpHandler handler;
    return handler;
}

class HelpWindow : public QWidget {
public:
    HelpWindow() {
        setObjectName("HelpWindow");
        setWindowTitle("SEDTRACE Help");
        resize(720, 560);
        m_browser = new QTextBrowser(this);
        m_browser->setObjectName("HelpBrowser");
        m_browser->setOpenExternalLinks(true);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_browser);
    }
    void open(const QUrl& url) { m_browser->setSource(url); }

private:
    QTextBrowser* m_browser;
};

// The room on the screen that shows the page.
QRect room_of(const QWidget& page) {
    const QScreen* screen = page.screen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

// Beside the page when its screen has room there, else as far to the right
// as that screen allows; wholly on the screen that shows the page.
void place_beside(QWidget& window, const QWidget& page) {
    const QRect room = room_of(page);
    if (room.isEmpty()) return;
    window.resize(window.size().boundedTo(room.size()));
    const QRect page_frame = page.frameGeometry();
    window.move(std::clamp(page_frame.right() + 1, room.left(), room.right() + 1 - window.width()),
                std::clamp(page_frame.top(), room.top(), room.bottom() + 1 - window.height()));
}

// Once shown, the window's frame is known: what it adds may not reach past the room either.
void keep_in(QWidget& window, const QRect& room) {
    const QRect frame = window.frameGeometry();
    if (room.isEmpty() || room.contains(frame)) return;
    const int dx = std::min(0, room.right() - frame.right()) + std::max(0, room.left() - frame.left());
    const int dy = std::min(0, room.bottom() - frame.bottom()) + std::max(0, room.top() - frame.top());
    window.move(window.pos() + QPoint(dx, dy));
}

bool show_in_help_window(QWidget* owner, const std::string& file, const std::string& anchor) {
    const QFileInfo info(QString::fromStdString(file));
    if (!info.isFile() || !info.isReadable()) return false;
    static QPointer<HelpWindow> window;
    const bool new_window = window.isNull();
    if (new_window) {
        window = new HelpWindow();
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Not parented to the page, which may be unloaded while help stays open.
        if (owner != nullptr) place_beside(*window, *owner->window());
    }
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    if (!anchor.empty()) url.setFragment(QString::fromStdString(anchor));
    window->open(url);
    window->show();
    if (new_window && owner != nullptr) keep_in(*window, room_of(*owner->window()));
    if (QGuiApplication::platformName() != "offscreen") window->raise();
    window->activateWindow();
    return true;
}

}  // namespace

HelpHandler set_help_handler(HelpHandler handler) { return std::exchange(installed_handler(), std::move(handler)); }

bool ShowHelp(QWidget* owner, const std::string& file, const std::string& anchor) {
    if (installed_handler()) return installed_handler()(owner, file, anchor);
    std::fprintf(stderr, "sedtrace: help %s#%s\n", file.c_str(), anchor.c_str());
    return false;
}

void install_help_window() { set_help_handler(show_in_help_window); }

}  // namespace ui
