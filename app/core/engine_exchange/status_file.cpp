#include "app/core/engine_exchange/status_file.h"

#include "app/core/engine_exchange/project_folder.h"
#include "platform/basic/input_file.h"
#include "platform/basic/msgbox.h"

namespace sedtrace {

basic::Status ReadStatusFile(ProjectData& pd) {
    pd.StatusText.clear();
    const basic::Status st = basic::run_guarded([&] {
        const basic::InputFile in(program_file(pd, "status.out"));
        pd.StatusText = in.text();
    });
    if (!st) basic::MsgBox("Error Reading model status File: " + st.description(), basic::OKOnly);
    return st;
}

}  // namespace sedtrace
