// The window caption of every wizard page and of the dialogs that share it.
#pragma once

#include <string>

#include "app/core/project_data.h"

namespace sedtrace {

inline std::string WizardCaption() { return std::string("VORNEX Applications - SEDTRACE Version ") + kProgramVersion; }

}  // namespace sedtrace
