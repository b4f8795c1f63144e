#include "app/shell/KtWzRun.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/animation/KtWzAnimate.h"
#include "app/animation/frmUnits.h"
#include "app/core/bioaccumulation.h"
#include "app/core/end_program.h"
#include "app/core/engine_driver.h"
#include "app/core/engine_exchange/bundle_files.h"
#include "app/core/engine_exchange/bundle_view.h"
#include "app/core/engine_exchange/model_output.h"
#include "app/core/engine_exchange/output_bundle.h"
#include "app/core/engine_exchange/project_folder.h"
#include "app/shell/CommDlg.h"
#include "app/shell/KtWzPlot.h"
#include "app/shell/KtWzStatus.h"
#include "app/shell/help_topic.h"
#include "app/shell/save_project.h"
#include "app/shell/wizard_caption.h"
#include "platform/basic/number_text.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "platform/ui/painting_wait.h"

namespace sedtrace {
namespace {

using Situation = KtWzRun::Situation;

const char* const kResultChoices[] = {
    "Contaminant Concentration in Water",
    "Contaminant Concentration in Mixed Layer",
    "Dissolved Contaminant Conc. in Mixed Layer Pore Water",
    "Flux of Contaminant from Sediments in Water",
    "Volatilization Rate from the Water",
    "Theoretical Bioaccumulation Potential",
    "Animate Deep Sediment Contaminant Concentration Profile",
};
constexpr int kBioaccumulationChoice = 5;
constexpr int kAnimationChoice = 6;

// What each situation does to the buttons: switch on, off, or leave them.
enum class Set : int8_t { kKeep, kOn, kOff };
struct ButtonStates {
    Situation situation;
    Set plot, run, details, save_input, save_output, calculate;
};
constexpr Set K = Set::kKeep, I = Set::kOn, O = Set::kOff;
constexpr ButtonStates kButtonStates[] = {
    // situation                      plot Run Details Save input Save output Calculate
    {Situation::kNewOrEditedProject, O, I, O, I, O, O}, {Situation::kRunningExisting, O, I, O, O, O, O},
    {Situation::kViewingBundle, I, O, O, O, O, I},      {Situation::kDuringRun, O, O, O, K, O, K},
    {Situation::kAfterSuccess, I, I, I, K, I, I},       {Situation::kAfterFailure, K, I, I, K, K, K},
    {Situation::kAfterOutputSaved, K, K, K, K, O, K},
};

void apply(Set set, QWidget* control) {
    if (set != Set::kKeep) control->setEnabled(set == Set::kOn);
}

std::vector<FieldSpec> calculator_fields() {
    const auto box = [](const char* key, const char* name, const char* caption, double ProjectData::*variable) {
        return FieldSpec(key, name, caption, sedtrace::variable(variable))
            .shown_as(default_form())
            .marks(ChangeFlag::kNone)
            .without_references()
            .keeps_current_field();
    };
    return {
        box("PF", "Text1", "BSAF preference factor", &ProjectData::PreferenceFactor)
            .between(0.001, 4.0)
            .refused_with("Preference Factor must be in the range .001 - 4.0 .... Please Re-enter"),
        box("Conc", "Text2", "Sediment contaminant concentration (mg/kg)", &ProjectData::SedimentConc)
            .refused_with("Sediment Concentration must be >= 0 .... Please Re-enter"),
        box("FOC", "Text3", "Fraction by weight of total organic carbon in sediment", &ProjectData::OrganicCarbon)
            .between(0, 30.0)
            .refused_with("Total Organic Carbon must be in the range 0 - 30.0 .... Please Re-enter"),
        box("Lipid", "Text4", "Fraction by wet weight of lipid in organism", &ProjectData::LipidContent)
            .between(0, 40.0)
            .refused_with("Lipid Fraction must be in the range 0 - 40.0 .... Please Re-enter"),
    };
}

QComboBox* drop_down_list(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    return combo;
}

QLineEdit* shown_text(QWidget* parent, const char* name) {
    QLineEdit* box = ui::text_box(parent, name);
    box->setReadOnly(true);
    return box;
}

}  // namespace

KtWzRun::KtWzRun() : InputForm(kFormName, "files/mod_res.htm#", calculator_fields()) {
    Combo1 = drop_down_list(this, "Combo1");
    for (const char* choice : kResultChoices) Combo1->addItem(choice);
    Combo2 = drop_down_list(this, "Combo2");
    plot = ui::command_button(this, "plot", "View Plot");
    Run = ui::command_button(this, "Run", "Run Model");
    Viewstatus = ui::command_button(this, "Viewstatus", "Details");
    Saveinput = ui::command_button(this, "Saveinput", "&Save Input");
    Saveoutput = ui::command_button(this, "Saveoutput", "&Save Output");
    Back = ui::command_button(this, "Back", "&Back");
    Exit = ui::command_button(this, "Exit", "&Exit");
    Help = ui::command_button(this, "Help", "&Help");
    calculate = ui::command_button(this, "calculate", "Calculate");
    txtModelStatus = shown_text(this, "txtModelStatus");
    Text5 = shown_text(this, "Text5");
    ui::make_room_for(txtModelStatus, "Model completed successfully");

    connect_button(Run, [this] { Run_Click(); });
    connect_button(plot, [this] { plot_Click(); });
    connect_button(Viewstatus, [this] { Viewstatus_Click(); });
    connect_button(Saveinput, [this] { Saveinput_Click(); });
    connect_button(Saveoutput, [this] { Saveoutput_Click(); });
    connect_button(Back, [this] { Back_Click(); });
    connect_button(Exit, [this] { Exit_Click(); });
    connect_button(Help, [this] { Help_Click(); });
    connect_button(calculate, [this] { calculate_Click(); });
    QObject::connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Change(); });

    auto* run_frame = new QGroupBox("Model run", this);
    run_frame->setObjectName("FrameRun");
    auto* run_row = new QHBoxLayout(run_frame);
    run_row->addWidget(Run);
    run_row->addWidget(txtModelStatus, 1);
    run_row->addWidget(Viewstatus);

    auto* results_frame = new QGroupBox("Results", this);
    results_frame->setObjectName("FrameResults");
    auto* results = new QGridLayout(results_frame);
    results->addWidget(ui::label(this, "lblCombo1", "Result:"), 0, 0);
    results->addWidget(Combo1, 0, 1);
    results->addWidget(ui::label(this, "lblCombo2", "Constituent:"), 1, 0);
    results->addWidget(Combo2, 1, 1);
    results->addWidget(plot, 1, 2);
    results->setColumnStretch(1, 1);

    auto* calculator_frame = new QGroupBox(this);
    calculator_frame->setObjectName("FrameCalculator");
    auto* calculator = new QVBoxLayout(calculator_frame);
    QLabel* heading = ui::label(this, "lblCalculator", "Calculate Total Bioaccumulation Potential:");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    calculator->addWidget(heading);
    QGridLayout* boxes = field_rows({"PF", "Conc", "FOC", "Lipid"});
    boxes->addWidget(calculate, 4, 1);
    boxes->addWidget(ui::label(this, "lblText5", "Calculated organism concentration, mg/kg wet"), 5, 0);
    boxes->addWidget(Text5, 5, 1);
    calculator->addLayout(boxes);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(Help);
    buttons->addWidget(Saveinput);
    buttons->addWidget(Saveoutput);
    buttons->addStretch();
    buttons->addWidget(Back);
    buttons->addWidget(Exit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(run_frame);
    layout->addWidget(results_frame);
    layout->addWidget(calculator_frame);
    layout->addStretch();
    layout->addWidget(ui::rule(this, "lineButtons"));
    layout->addLayout(buttons);
    ui::set_tab_order_by_layout(this);
    resize(640, 520);
}

void KtWzRun::Form_Load() {
    set_caption(WizardCaption());
    Combo1->setCurrentIndex(0);
    fill_boxes();
    if (pd.OperationMode == 3) {
        enter(Situation::kViewingBundle);
        m_results = read_viewed_bundle(pd);
    } else {
        enter(pd.OperationMode == 2 ? Situation::kRunningExisting : Situation::kNewOrEditedProject);
    }
    for (int16_t i = 1; i <= pd.NumContaminants; ++i) Combo2->addItem(QString::fromStdString(pd.ChemName(i)));
    Combo2->setCurrentIndex(0);
    if (pd.FrameworkMode) {
        Run->setEnabled(false);
        for (const auto& f : fields()) f->box()->setEnabled(false);
        Text5->setEnabled(false);
        calculate->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{Combo1, Combo2, Back}) w->setEnabled(pd.HostViewer);
    }
    update_plot_button();
}

void KtWzRun::enter(Situation situation) {
    for (const ButtonStates& s : kButtonStates) {
        if (s.situation != situation) continue;
        if (s.plot != Set::kKeep) m_plot_on = s.plot == Set::kOn;
        apply(s.run, Run);
        apply(s.details, Viewstatus);
        apply(s.save_input, Saveinput);
        apply(s.save_output, Saveoutput);
        apply(s.calculate, calculate);
    }
    update_plot_button();
}

void KtWzRun::update_plot_button() {
    const bool host_blocks = pd.FrameworkMode && !pd.HostViewer;
    const bool bioaccumulation_in_host_viewing = pd.HostViewer && Combo1->currentIndex() == kBioaccumulationChoice;
    plot->setEnabled(m_plot_on && m_results && !host_blocks && !bioaccumulation_in_host_viewing);
}

void KtWzRun::Combo1_Change() { update_plot_button(); }

void KtWzRun::Run_Click() {
    m_results = false;
    enter(Situation::kDuringRun);
    m_running = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool succeeded = run_engine(pd, EngineWait{[] { ui::process_events_without_input(); }, true});
    QApplication::restoreOverrideCursor();
    m_running = false;
    m_results = succeeded;
    enter(succeeded ? Situation::kAfterSuccess : Situation::kAfterFailure);
    txtModelStatus->setText(succeeded ? "Model completed successfully" : "Model run failed");
}

void KtWzRun::plot_Click() {
    const int16_t i = static_cast<int16_t>(Combo2->currentIndex() + 1);
    if (i < 1) return;
    ReadModelOutput(pd, i);
    pd.PlotKind = static_cast<int16_t>(Combo1->currentIndex() + 1);
    pd.CurContaminant = i;
    if (Combo1->currentIndex() == kAnimationChoice) {
        // The animation's loading reads the unit from the dialog, so it is unloaded only afterwards.
        ui::show_modal(frmUnits::kFormName, this);
        const auto* units = static_cast<frmUnits*>(ui::loaded_form(frmUnits::kFormName));
        if (units != nullptr && units->OKClicked) ui::show_form(KtWzAnimate::kFormName);
        ui::unload_form(frmUnits::kFormName);
        return;
    }
    // An open plot page shows the new choice at once.
    if (auto* open = static_cast<KtWzPlot*>(ui::loaded_form(KtWzPlot::kFormName))) {
        open->draw();
        open->raise();
        open->activateWindow();
        return;
    }
    ui::show_form(KtWzPlot::kFormName);
}

void KtWzRun::calculate_Click() {
    const std::optional<double> potential = bioaccumulation_potential(pd);
    if (!potential) {
        ui::MsgBox(kNoOrganicCarbon, basic::OKOnly | basic::Exclamation);
        return;
    }
    Text5->setText(QString::fromStdString(basic::file_number_text(*potential)));
}

void KtWzRun::Saveinput_Click() { Saveinput->setEnabled(!SaveProject(pd)); }

void KtWzRun::Saveoutput_Click() {
    for (int16_t i = 1; i <= pd.NumContaminants; ++i) ReadModelOutput(pd, i);
    bool saved = false;
    const basic::Status status = basic::run_guarded([&] {
        const std::string chosen = choose_file(pd, true, ".sdo", "Data Files (*.sdo)|*.sdo", 1);
        if (chosen.empty()) return;
        pd.OutputFile = chosen;
        if (!WriteOutputFile(pd)) return;  // the writer has said why
        pd.ProfileFileBase = profile_file_base(pd.OutputFile);
        pd.PwProfileFileBase = pd.ProfileFileBase;
        const basic::Status copied = copy_profiles_to_bundle(pd, project_folder(pd), pd.OutputFile, false);
        if (!copied) basic::raise_error(copied.error());
        saved = write_input_copy(pd, pd.OutputFile).ok();
    });
    if (!status.ok()) report_dialog_failure(pd, status);
    // A bundle not written whole is still to be saved.
    if (saved) enter(Situation::kAfterOutputSaved);
}

void KtWzRun::Viewstatus_Click() { ui::show_modal(KtWzStatus::kFormName, this); }

void KtWzRun::Back_Click() { ui::change_page(kFormName, pd.ReturnForm); }

void KtWzRun::Exit_Click() {
    if (pd.ProjectChanged && !pd.HostViewer) {
        switch (ui::MsgBox("Do you want to save input files before exiting?", basic::YesNoCancel)) {
            case basic::MsgBoxAnswer::Yes:
                Saveinput_Click();
                if (pd.ProjectChanged) return;
                break;
            case basic::MsgBoxAnswer::No: break;
            default: return;
        }
    }
    if (Saveoutput->isEnabled()) {
        switch (ui::MsgBox("Do you want to save output files before exiting?", basic::YesNoCancel)) {
            case basic::MsgBoxAnswer::Yes:
                Saveoutput_Click();
                if (Saveoutput->isEnabled()) return;
                break;
            case basic::MsgBoxAnswer::No: break;
            default: return;
        }
    }
    EndProgram(pd);
}

void KtWzRun::Help_Click() { ShowHelpTopic(this, "files/mod_res.htm#"); }

void KtWzRun::closeEvent(QCloseEvent* event) {
    if (is_unloading()) {
        InputForm::closeEvent(event);
        return;
    }
    // Closing the page would end the program: unsaved work gets Exit's questions.
    event->ignore();
    if (!m_running && commit_focused_box()) Exit_Click();
}

}  // namespace sedtrace
