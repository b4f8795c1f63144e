// The rules of the model-parameter page without Qt: when the run
// parameters are taken again from hk.dat, and the page's test at Next.
#pragma once

#include "app/core/project_data.h"

namespace sedtrace {

// A project that has no run parameters of its own -- never saved under a
// name of its own (no name, "input.dat"), of the old layout, or written by a
// version below 4.0 -- takes them from hk.dat each time the page loads;
// in host mode only while HostStartFlag is set.
bool takes_run_parameters_from_hk_file(const ProjectData& pd);

// The period and the three counts all above 0.
bool model_parameters_complete(const ProjectData& pd);

}  // namespace sedtrace
