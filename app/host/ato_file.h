// The host's air-deposition file (.ato).
#pragma once

#include <string>

#include "app/core/project_data.h"

namespace sedtrace {

// Reads base + ".ato" from the module sourceId and reduces the deposition
// over the water body into the AirFlux series of the constituents it names.
void ReadAtoFile(ProjectData& pd, const std::string& base, const std::string& sourceId);

}  // namespace sedtrace
