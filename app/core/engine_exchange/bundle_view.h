// Viewing a saved output bundle (OperationMode 3): ProjectFile names its
// input copy (.sdi), OutputFile its result file (.sdo).
#pragma once

#include "app/core/project_data.h"

namespace sedtrace {

// Reads the input copy in the layout its first line tells (an old-layout
// copy is converted), splits the result file into model<i>.dat files in the
// project folder, and reads each constituent's results and its profile
// copies (.pNN, .dNN beside the input copy). Every reader reports its own
// failure. True when every constituent's results were read.
bool read_viewed_bundle(ProjectData& pd);

}  // namespace sedtrace
