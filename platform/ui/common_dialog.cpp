#include "platform/ui/common_dialog.h"

#include "platform/basic/run_error.h"
#include "platform/ui/file_dialog.h"

namespace ui {

CommonDialog::CommonDialog(QObject* parent, const char* name) : QObject(parent) { setObjectName(name); }

void CommonDialog::ShowOpen() { show(FileDialogRequest::kOpen); }

void CommonDialog::ShowSave() { show(FileDialogRequest::kSave); }

void CommonDialog::show(int mode) {
    if (!parse_file_filter(Filter)) basic::raise_error(basic::kInvalidProcedureCall);
    FileDialogRequest request;
    request.mode = static_cast<FileDialogRequest::Mode>(mode);
    request.title = DialogTitle;
    request.filter = Filter;
    request.filter_index = FilterIndex;
    request.default_ext = DefaultExt;
    request.file_name = FileName;
    request.initial_dir = InitDir;
    const std::optional<std::string> chosen = run_file_dialog(request);
    if (chosen) {
        FileName = *chosen;
        return;
    }
    if (CancelError) basic::raise_error(basic::RunError{kCancelError, kCancelErrorText});
}

}  // namespace ui
