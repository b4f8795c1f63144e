#include "app/core/engine_exchange/status_file.h"

#include "platform/basic/file_guard.h"

namespace sedtrace {

basic::Status read_status_file(ProjectData& pd, const std::string& path) {
    pd.StatusText.clear();
    return basic::read_file_reported(
        path, "Error Reading model status File: ", [&](const basic::InputFile& in) { pd.StatusText = in.text(); });
}

}  // namespace sedtrace
