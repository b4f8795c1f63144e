#include "app/core/project_open.h"

#include "app/core/derived_names.h"
#include "app/core/format_change.h"
#include "app/core/layer_file.h"
#include "app/core/old_project_file.h"
#include "app/core/project_file.h"
#include "platform/basic/msgbox.h"

namespace sedtrace {

basic::Status open_project_file(ProjectData& pd) {
    if (!is_old_layout_name(pd.ProjectFile)) return ReadProjectFile(pd, false);
    if (basic::Status st = ReadOldProjectFile(pd, false); !st) return st;
    if (basic::Status st = ReadLayerFile(pd, false); !st) return st;
    const basic::Status converted = ShowFormatChangeWarning(pd);
    if (!converted) basic::MsgBox("Error Reading Sdx File: " + converted.description());
    pd.SteadyInflow = true;
    return converted;
}

}  // namespace sedtrace
