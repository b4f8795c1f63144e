// The Windows services of the platform layer, all in one include.
#pragma once

#include "platform/win/clipboard.h"
#include "platform/win/device_context.h"
#include "platform/win/dib_section.h"
#include "platform/win/display.h"
#include "platform/win/global_memory.h"
#include "platform/win/handle_table.h"
#include "platform/win/input_state.h"
#include "platform/win/library_loader.h"
#include "platform/win/palette.h"
#include "platform/win/process.h"
#include "platform/win/tick_count.h"
#include "platform/win/version.h"
#include "platform/win/win_types.h"
