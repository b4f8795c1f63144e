// The one presentation target: where pictures go that are shown without a window
// DC of the caller's. The program registers its own window for that; without
// one, and with an X server, the platform shows a plain window of its own; with
// neither there is no target and nothing is shown.
#pragma once

#include "platform/win/win_types.h"

namespace win {

// The program's window (register_window); 0 takes it back.
void set_presentation_window(HWND window);
// The target window: the program's, else the platform's own on the X server,
// made the first time with the given client size (it takes the focus when no
// window has it); 0 when there is none.
HWND presentation_window(int width, int height);

}  // namespace win
