#include "platform/ui/help_window.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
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

bool show_in_help_window(QWidget* owner, const std::string& file, const std::string& anchor) {
    const QFileInfo info(QString::fromStdString(file));
    if (!info.isFile() || !info.isReadable()) return false;
    static QPointer<HelpWindow> window;
    if (window.isNull()) {
        window = new HelpWindow();
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Not parented to the page, which may be unloaded while help stays open.
        if (owner != nullptr) window->move(owner->window()->geometry().topRight());
    }
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    if (!anchor.empty()) url.setFragment(QString::fromStdString(anchor));
    window->open(url);
    window->show();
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
