// The Windows services of the platform layer, all in one include.
#pragma once

#include "clipboard.h"
#include "device_context.h"
#include "dib_section.h"
#include "display.h"
#include "global_memory.h"
#include "handle_table.h"
#include "input_state.h"
#include "library_loader.h"
#include "palette.h"
#include "tick_count.h"
#include "version.h"
#include "win_types.h"
