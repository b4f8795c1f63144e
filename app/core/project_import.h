// Importing another project's values of the water body (the water-column
// page's import in host mode): a project file in either layout, read
// without its constituents.
#pragma once

#include <string>

#include "app/core/project_data.h"

namespace sedtrace {

// Reads path into the project, keeping the project's own constituents and
// file names. A current-layout file is read in import mode (its references
// merged); an old-layout file (told by its name) is read with its layer file
// beside it, then converted (ShowFormatChangeWarning without the
// constituents), and the inflow becomes time-varying. The readers report
// their own failures; what they read stays.
void import_project_file(ProjectData& pd, const std::string& path);

}  // namespace sedtrace
