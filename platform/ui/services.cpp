#include "platform/ui/services.h"

#include "platform/ui/file_dialog.h"
#include "platform/ui/help_window.h"
#include "platform/ui/message_box.h"

namespace ui {

void install_desktop_services() {
    install_message_boxes();
    install_file_dialogs();
    install_help_window();
}

}  // namespace ui
