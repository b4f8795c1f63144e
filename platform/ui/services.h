// The desktop forms of the services every page uses: message boxes, file
// dialogs and the help window. main() installs them on the interactive
// roads; an unattended run leaves them out, so no window waits for a user.
#pragma once

namespace ui {

void install_desktop_services();

}  // namespace ui
