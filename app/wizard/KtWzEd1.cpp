#include "app/wizard/KtWzEd1.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/shell/CommDlg.h"
#include "app/core/dialog_hook.h"
#include "app/core/project_import.h"
#include "app/core/morphometry.h"
#include "app/wizard/page_completeness.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"

namespace sedtrace {
namespace {

std::vector<FieldSpec> water_column_fields() {
    return {
        FieldSpec("Aw", "Text4", "Water Surface Area (m^2)", variable(&ProjectData::WaterSurfaceArea)),
        FieldSpec("Zw", "Text5", "Water Depth (m)", variable(&ProjectData::WaterDepth)),
        FieldSpec("Q", "Text6", "Flow Through (m^3/yr)", variable(&ProjectData::FlowThrough)),
        FieldSpec("Tau", "Text7", "Residence Time (years)", variable(&ProjectData::Tau)),
        FieldSpec("Sw", "Text9", "Suspended Solids Concentration (mg/L)", variable(&ProjectData::SuspSolidsConcInH2O))
            .limit(ValueTest::kPositive),
        FieldSpec("Focw", "Text10", "Weight Fraction Carbon in Solid",
                  variable(&ProjectData::WghtFracCarbonSolidsInH2O))
            .limit(ValueTest::kPositive),
        // The derived fourth value of Aw, Zw, Q, Tau, shown only.
        FieldSpec("CalcValue1", "Text8", "", variable(&ProjectData::CalcValue1)).shown_only(),
    };
}

}  // namespace

KtWzEd1::KtWzEd1()
    : WizardPage(kFormName, {.help_page = "files/wc_info.htm#", .previous = "KtWzCont", .next = "KtWzEd2"},
                 water_column_fields()) {
    Label14 = ui::label(this, "Label14", " ");
    Recalculate = ui::command_button(this, "Recalculate", "Recalculate");
    optSS = ui::option_button(this, "optSS", "Steady State");
    optTV = ui::option_button(this, "optTV", "Time Varying");
    btnImport = ui::command_button(this, "btnImport", "Browse...");
    btnImport->setEnabled(false);
    connect_button(Recalculate, [this] { Recalculate_Click(); });
    connect_button(
        optSS, [this] { optSS_Click(); }, kOptionButton);
    connect_button(
        optTV, [this] { optTV_Click(); }, kOptionButton);
    connect_button(btnImport, [this] { btnImport_Click(); });

    auto* morphometry = new QGroupBox(this);
    morphometry->setObjectName("Frame1");
    auto* m = new QVBoxLayout(morphometry);
    m->addWidget(heading("Label1", "MORPHOMETRY AND HYDROLOGY"));
    QLabel* hint = ui::label(this, "Label2",
                             "Enter 3 of the following values and press Recalculate Button to calculate the 4th value");
    hint->setWordWrap(true);
    m->addWidget(hint);
    QGridLayout* rows = field_rows({"Aw", "Zw", "Q", "Tau"});
    rows->addWidget(Label14, 4, 0);
    rows->addWidget(field("CalcValue1").box(), 4, 1);
    rows->addWidget(Recalculate, 5, 1, Qt::AlignRight);
    m->addLayout(rows);

    auto* water = new QGroupBox(this);
    water->setObjectName("Frame2");
    auto* w = new QVBoxLayout(water);
    w->addWidget(heading("Label3", "WATER"));
    w->addLayout(field_rows({"Sw", "Focw"}));

    auto* loading = new QGroupBox(this);
    loading->setObjectName("Frame3");
    auto* l = new QVBoxLayout(loading);
    l->addWidget(ui::label(this, "Label4", "Choose one of the external loading options below."));
    auto* options = new QHBoxLayout();
    options->addWidget(optSS);
    options->addWidget(optTV);
    options->addStretch();
    l->addLayout(options);

    auto* import = new QGroupBox(this);
    import->setObjectName("Frame4");
    auto* i = new QHBoxLayout(import);
    QLabel* import_hint =
        ui::label(this, "Label5", "Import data from an existing SEDTRACE data file for use under PELIX/MERIDA:");
    import_hint->setWordWrap(true);
    i->addWidget(import_hint, 1);
    i->addWidget(btnImport);

    body()->addWidget(morphometry);
    body()->addWidget(water);
    body()->addWidget(loading);
    body()->addWidget(import);
    body()->addStretch();
    resize(640, 540);
}

void KtWzEd1::load_settings() {
    if (const char* caption = derived_quantity_caption(pd)) Label14->setText(caption);
    optSS->setChecked(pd.SteadyInflow);
    optTV->setChecked(!pd.SteadyInflow);
    if (pd.FrameworkMode) {
        Back->setEnabled(false);
        optSS->setEnabled(false);
        optTV->setEnabled(false);
        btnImport->setEnabled(true);
    }
}

bool KtWzEd1::page_test() { return water_column_complete(pd); }

void KtWzEd1::Next_Click() {
    Recalculate_Click();
    WizardPage::Next_Click();
}

void KtWzEd1::Recalculate_Click() {
    const QString kept_caption = Label14->text();
    const double kept_value = pd.CalcValue1;
    const MorphometryResult result = derive_morphometry(pd);
    switch (result.kind) {
        case MorphometryResult::kAllSet: ui::MsgBox("Only three values should be set"); return;
        case MorphometryResult::kDivisorZero: ui::MsgBox("Only one value may be 0"); return;
        case MorphometryResult::kDerived: break;
    }
    pd.CalcValue1 = result.value;
    Label14->setText(result.caption);
    field("CalcValue1").show_value();
    if (pd.CalcValue1 != kept_value || Label14->text() != kept_caption) {
        pd.ProjectChanged = true;
        Save->setEnabled(true);
    }
}

void KtWzEd1::optSS_Click() {
    if (pd.FormLoading) return;
    pd.SteadyInflow = optSS->isChecked();
    pd.ProjectChanged = true;
    Save->setEnabled(true);
}

void KtWzEd1::optTV_Click() {
    if (pd.FormLoading) return;
    pd.SteadyInflow = !optTV->isChecked();
    pd.ProjectChanged = true;
    Save->setEnabled(true);
}

void KtWzEd1::btnImport_Click() {
    ui::CommonDialog& cdlg = *ui::form<CommDlg>().cdlg;
    std::string chosen;
    const basic::Status status = basic::run_guarded([&] {
        // The name left from the dialog's last use stays as a suggestion.
        cdlg.DefaultExt = ".sdv";
        cdlg.Filter = "Sedtrace Data File (*.sdx)|*.sdx|Sedtrace 4.0 Data File (*.sdv)|*.sdv";
        cdlg.FilterIndex = 2;
        cdlg.CancelError = true;
        HookDialog(pd);
        cdlg.ShowOpen();
        UnhookDialog(pd);
        chosen = cdlg.FileName;
    });
    if (!status.ok()) {
        UnhookDialog(pd);
        return;
    }
    import_project(chosen);
}

void KtWzEd1::import_project(const std::string& file) {
    import_project_file(pd, file);
    Form_Load();
    pd.ProjectChanged = true;
    Save->setEnabled(pd.ProjectChanged);
}

}  // namespace sedtrace
