// Saving the project: the one Save behind every property page's Save
// button and the run page's Saveinput. In host mode the project goes back
// to the host framework (its global input data and the reference file);
// otherwise it is written as a project file in the current layout, after
// asking whether to overwrite the open file or choosing a new name. A
// project opened from the old layout (.sdx) is never written in it: a
// notice explains, and the save dialog asks for a new name.
#pragma once

#include "app/core/project_data.h"

namespace sedtrace {

// True when the project was written. Callers set their Save button's
// Enabled to the opposite of the result.
bool SaveProject(ProjectData& pd);

}  // namespace sedtrace
