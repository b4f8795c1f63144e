// Opening the project file chosen on the choice page (ProjectFile, with its
// layer file LayerFile beside an old-layout one).
#pragma once

#include "app/core/project_data.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

// A project of the old layout (told by its name) is read with its layer
// file, converted to the current units (the format-change notice) and given
// a steady inflow; a current one is read as a normal read. The readers
// report their own failures; a conversion that divides by 0 is reported as
// "Error Reading Sdx File: " and its description. The first failure is
// returned.
basic::Status open_project_file(ProjectData& pd);

}  // namespace sedtrace
