#include "app/core/engine_exchange/bundle_view.h"

#include <string>

#include "app/core/engine_exchange/bundle_files.h"
#include "app/core/engine_exchange/model_output.h"
#include "app/core/engine_exchange/output_bundle.h"
#include "app/core/engine_exchange/profile_files.h"
#include "app/core/format_change.h"
#include "app/core/old_project_file.h"
#include "app/core/project_file.h"

namespace sedtrace {

bool read_viewed_bundle(ProjectData& pd) {
    if (IsCurrentFormat(pd)) {
        ReadProjectFile(pd, false);
    } else if (ReadOldProjectFile(pd, false)) {
        ShowFormatChangeWarning(pd);
    }
    bool every_result = SplitOutputFile(pd).ok();
    for (int16_t i = 1; i <= pd.NumContaminants; ++i) {
        if (ReadModelOutput(pd, i) == 0) every_result = false;
        std::string profile = profile_copy_name(pd.ProjectFile, 'p', i);
        ReadProfileFile(pd, i, profile);
        std::string porewater = profile_copy_name(pd.ProjectFile, 'd', i);
        ReadPorewaterProfileFile(pd, i, porewater);
    }
    return every_result;
}

}  // namespace sedtrace
