// The current platform font and the metrics the character-cell conversions use.
#pragma once

#include "platform/win/win_types.h"

namespace tl {

// Makes the font current: selects it into the text DC (for the caller's own
// drawing there) and takes its height plus external leading, its external
// leading and its average width from the font itself, since the library draws
// text straight into the active buffer. A handle that is no font draws nothing
// and has the fixed metrics of an 8 x 12 cell.
void load_font(win::HFONT font);

}  // namespace tl
