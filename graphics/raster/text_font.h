// The current Windows font and the metrics the character-cell conversions use.
#pragma once

#include "platform/win/win_types.h"

namespace tl {

// Makes the font current: selects it into the text DC and takes its height (plus
// external leading), external leading and average width. With no usable text DC
// the metrics are 0.
void load_font(win::HFONT font);

}  // namespace tl
