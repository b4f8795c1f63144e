#include "app/shell/KtWzSelOp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/core/derived_names.h"
#include "app/core/end_program.h"
#include "app/core/engine_exchange/bundle_files.h"
#include "app/core/partition.h"
#include "app/core/project_file.h"
#include "app/core/project_open.h"
#include "app/shell/CommDlg.h"
#include "app/shell/text_page_layout.h"
#include "app/shell/wizard_caption.h"
#include "platform/basic/msgbox.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_registry.h"

namespace sedtrace {
namespace {

const char* const kCaptions[KtWzSelOp::kOptions] = {"Create New File", "Edit/Modify Existing File", "Run Existing File",
                                                    "View Existing Output", "Run TBP/BSAF"};

}  // namespace

KtWzSelOp::KtWzSelOp() : ui::Form(kFormName), pd(project_data()) {
    QLabel* Label6 = ui::label(this, "Label6", "Select one of the following options:");
    auto* options = new QVBoxLayout();
    options->addWidget(Label6);
    for (int k = 0; k < kOptions; ++k) {
        Option1[k] = ui::option_button(this, ui::array_name("Option1", k), kCaptions[k]);
        ui::on_click(Option1[k], [this, k] { pd.OperationMode = static_cast<int16_t>(k); });
        options->addWidget(Option1[k]);
    }
    Option1[4]->hide();
    options->addStretch();

    QPushButton* Back = ui::command_button(this, "Back", "&Back");
    QPushButton* Next = ui::command_button(this, "Next", "&Next");
    QPushButton* Exit = ui::command_button(this, "Exit", "E&xit");
    ui::on_click(Back, [this] { ui::change_page(kFormName, "frmMain"); });
    ui::on_click(Next, [this] { DoNext(); });
    ui::on_click(Exit, [this] { EndProgram(pd); });
    arrange_picture_page(this, options, {Back, Next, Exit});
    resize(560, 360);
}

void KtWzSelOp::Form_Load() {
    set_caption(WizardCaption());
    if (pd.OperationMode >= 0 && pd.OperationMode < kOptions) Option1[pd.OperationMode]->setChecked(true);
}

bool KtWzSelOp::DoNext() {
    pd.ProjectFile = "";
    pd.OutputFile = "";
    pd.ReturnForm = kFormName;
    const int16_t mode = pd.OperationMode;
    if (mode == 0) {
        InitProjectData(pd);
        ui::change_page(kFormName, "KtWzCont");
        return true;
    }
    if (mode < 1 || mode > 3) return true;
    if (!open_chosen_file()) return false;
    if (pd.ProjectFile.empty()) return true;  // the dialog gave no name

    if (mode == 1) {
        ui::change_page(kFormName, "KtWzCont");
        return true;
    }
    RecalculateAll(pd);
    if (mode == 2) {
        ui::change_page(kFormName, "KtWzParm");
    } else {
        pd.ReturnForm = kFormName;
        ui::change_page(kFormName, "KtWzRun");
    }
    return true;
}

bool KtWzSelOp::open_chosen_file() {
    const bool bundle = pd.OperationMode == 3;
    bool read = true;
    const basic::Status status = basic::run_guarded([&] {
        const std::string chosen =
            bundle ? choose_file(pd, false, ".sdo", "Sedtrace Output Files (*.sdo)|*.sdo", 1)
                   : choose_file(pd, false, ".sdv",
                                 "Sedtrace Data File (*.sdx)|*.sdx|Sedtrace 4.0 Data File (*.sdv)|*.sdv", 2);
        if (chosen.empty()) return;
        if (!bundle) {
            pd.ProjectFile = chosen;
            pd.ProjectChanged = false;
            pd.LayerFile = derived_file_name(chosen, "lyr");
            pd.AviFileName = derived_file_name(chosen, "avi");
            read = open_project_file(pd).ok();
            return;
        }
        // The bundle's names keep the case of the chosen path: file names are case-sensitive here.
        pd.OutputFile = chosen;
        pd.ProfileFileBase = profile_file_base(chosen);
        pd.PwProfileFileBase = pd.ProfileFileBase;
        pd.ProjectFile = input_copy_name(chosen);
        read = ReadProjectFile(pd, false).ok();
        pd.AviFileName = derived_file_name(chosen, "avi");
    });
    if (!status.ok()) {
        report_dialog_failure(pd, status);
        return false;
    }
    // The reader has said why; the page stays rather than go on with half a project.
    return read;
}

}  // namespace sedtrace
