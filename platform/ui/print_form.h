// Printing a form as it stands on the screen (the platform's form
// printing): its picture, scaled to fit, on one page of the printer chosen
// in the print dialog. Where the system has no printer, a notice says so and
// the dialog's file output is preset to a PDF file of the given name in the
// user's documents folder.
//
// The printer query and the dialog go through an installable service, so
// that tests decide whether a printer is there and answer the dialog.
#pragma once

#include <functional>
#include <string>

class QPrinter;
class QWidget;

namespace ui {

struct PrintService {
    std::function<bool()> has_printer;
    // Shows the print dialog for printer; true when the user confirmed it.
    std::function<bool(QPrinter& printer, QWidget* owner)> dialog;
};

// Installs service (empty members: the system's); returns the previous one.
PrintService set_print_service(PrintService service);

// True when the form was printed (or saved as PDF).
bool print_form(QWidget& form, const std::string& pdf_name);

inline constexpr const char* kNoPrinterNotice =
    "No printer is set up on this computer. The picture is saved as a PDF file instead: choose its name and "
    "folder in the print dialog.";

}  // namespace ui
