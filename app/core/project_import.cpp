#include "app/core/project_import.h"

#include "app/core/derived_names.h"
#include "app/core/format_change.h"
#include "app/core/layer_file.h"
#include "app/core/old_project_file.h"
#include "app/core/project_file.h"

namespace sedtrace {

void import_project_file(ProjectData& pd, const std::string& path) {
    if (is_old_layout_name(path)) {
        read_old_project_file(pd, path, true);
        read_layer_file(pd, derived_file_name(path, "lyr"), true);
        ShowFormatChangeWarning(pd, false);
        pd.SteadyInflow = false;
    } else {
        read_project_file(pd, path, true);
    }
}

}  // namespace sedtrace
