#include "app/wizard/model_parameters.h"

#include "app/core/derived_names.h"

namespace sedtrace {

bool takes_run_parameters_from_hk_file(const ProjectData& pd) {
    if (pd.FrameworkMode && !pd.HostStartFlag) return false;
    const basic::Result<double> version = GetVersionNumber(pd);
    return is_old_layout_name(pd.ProjectFile) || pd.ProjectFile == "input.dat" || pd.ProjectFile.empty() ||
           (version.ok() && version.value() < 4.0);
}

bool model_parameters_complete(const ProjectData& pd) {
    return pd.HKEndTime > 0 && pd.HKTimeSteps > 0 && pd.HKPrintFreq > 0 && pd.HKPrintLayers > 0;
}

}  // namespace sedtrace
