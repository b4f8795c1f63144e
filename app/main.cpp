// The program sedtrace.
#include <QApplication>
#include <string>
#include <vector>

#include "app/core/command_line.h"
#include "app/core/end_program.h"
#include "app/program_parts.h"
#include "app/shell/startup.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/services.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool unattended = sedtrace::is_unattended_run(args);
    // An unattended run needs no screen; without one it draws off screen.
    if (unattended && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (unattended)
        ui::set_unattended(true);  // message boxes and file dialogs stay on their stderr defaults
    else
        ui::install_desktop_services();
    ui::set_last_form_closed_handler([] { sedtrace::EndProgram(sedtrace::project_data()); });

    sedtrace::register_program_parts();
    sedtrace::Main(args);
    if (ui::visible_forms().empty()) sedtrace::EndProgram(sedtrace::project_data());
    app.exec();
    sedtrace::EndProgram(sedtrace::project_data());
}
