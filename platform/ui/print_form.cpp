#include "platform/ui/print_form.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QWidget>

#include "platform/ui/message_box.h"

namespace ui {
namespace {

PrintService& installed() {
    static PrintService service;
    return service;
}

bool system_has_printer() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

bool system_dialog(QPrinter& printer, QWidget* owner) {
    QPrintDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

PrintService set_print_service(PrintService service) {
    PrintService previous = std::move(installed());
    installed() = std::move(service);
    return previous;
}

bool print_form(QWidget& form, const std::string& pdf_name) {
    const PrintService& service = installed();
    const QImage picture = form.grab().toImage();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(form.windowTitle());
    if (!(service.has_printer ? service.has_printer() : system_has_printer())) {
        MsgBox(kNoPrinterNotice, basic::OKOnly | basic::Information);
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty()) folder = QDir::homePath();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir(folder).filePath(QString::fromStdString(pdf_name)));
    }
    if (!(service.dialog ? service.dialog(printer, &form) : system_dialog(printer, &form))) return false;

    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRect page = painter.viewport();
    QSize size = picture.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), size), picture);
    return painter.end();
}

}  // namespace ui
