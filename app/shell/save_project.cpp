#include "app/shell/save_project.h"

#include "app/shell/CommDlg.h"
#include "app/core/derived_names.h"
#include "app/core/dialog_hook.h"
#include "app/core/project_file.h"
#include "app/core/references/reference_file.h"
#include "app/host/gid_file.h"
#include "platform/basic/msgbox.h"
#include "platform/ui/form_registry.h"

namespace sedtrace {
namespace {

const char* const kOldLayoutNotice =
    "Beginning with version 4.2 of SEDTRACE, data files can no longer be"
    " saved in the old file format (.sdx) due to significant changes"
    " in the model code and data requirements. Select a file name"
    " and location for saving the data in the new file format (.sdv).";

// The name a new project gets with its first constituents, before it is saved.
constexpr const char* kUnsavedProjectFile = "input.dat";

// Writes the project file; a failed write (reported by the writer) keeps
// the project marked as changed.
bool write_and_mark_saved(ProjectData& pd) {
    if (!WriteProjectFile(pd).ok()) return false;
    pd.ModelParametersChanged = false;
    pd.ProjectChanged = false;
    return true;
}

// The save dialog; raises the cancel error when the user cancels.
bool save_under_new_name(ProjectData& pd, ui::CommonDialog& cdlg) {
    HookDialog(pd);
    cdlg.ShowSave();
    UnhookDialog(pd);
    if (cdlg.FileName.empty()) return false;
    pd.ProjectFile = cdlg.FileName;
    pd.LayerFile = derived_file_name(pd.ProjectFile, "lyr");
    pd.AviFileName = derived_file_name(pd.ProjectFile, "avi");
    return write_and_mark_saved(pd);
}

bool save_to_host(ProjectData& pd) {
    const bool result = WriteGidFile(pd);
    WriteRefFile(pd);
    return result;
}

}  // namespace

bool SaveProject(ProjectData& pd) {
    if (pd.FrameworkMode) return save_to_host(pd);

    bool result = false;
    ui::CommonDialog& cdlg = *ui::form<CommDlg>().cdlg;
    const basic::Status status = basic::run_guarded([&] {
        cdlg.FileName = "";
        cdlg.DefaultExt = ".sdv";
        cdlg.Filter = "Sedtrace 4 Format (*.sdv)|*.sdv";
        cdlg.FilterIndex = 1;
        cdlg.CancelError = true;

        if (is_old_layout_name(pd.ProjectFile)) {
            basic::MsgBox(kOldLayoutNotice, basic::OKOnly | basic::Information, "SEDTRACE Data File Format");
            result = save_under_new_name(pd, cdlg);
            return;
        }
        // A project never saved has no file to overwrite: no name yet, or the
        // placeholder name that taking its first compounds gives it.
        if (pd.ProjectFile.empty() || pd.ProjectFile == kUnsavedProjectFile) {
            result = save_under_new_name(pd, cdlg);
            return;
        }
        switch (basic::MsgBox("Overwrite Existing File?", basic::YesNoCancel)) {
            case basic::MsgBoxAnswer::Yes: result = write_and_mark_saved(pd); break;
            case basic::MsgBoxAnswer::No: result = save_under_new_name(pd, cdlg); break;
            default: break;
        }
    });
    if (!status.ok()) {
        report_dialog_failure(pd, status);
        return false;
    }
    return result;
}

}  // namespace sedtrace
