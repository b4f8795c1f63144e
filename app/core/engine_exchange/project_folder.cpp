#include "app/core/engine_exchange/project_folder.h"

namespace sedtrace {

std::string project_folder(const ProjectData& pd) {
    const std::size_t slash = pd.ProjectFile.rfind('/');
    if (slash == std::string::npos) return pd.ProgramDir + "/";
    return pd.ProjectFile.substr(0, slash + 1);
}

std::string program_file(const ProjectData& pd, const std::string& name) { return pd.ProgramDir + "/" + name; }

}  // namespace sedtrace
