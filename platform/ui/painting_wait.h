// A wait that keeps the windows painted but takes no input (the engine run):
// the pending events are processed, while the user's mouse, keyboard, wheel
// and touch input and requests to close a window are dropped, so that
// nothing can be started or closed until the wait is over.
#pragma once

namespace ui {

void process_events_without_input();

}  // namespace ui
