#include "app/wizard/KtWzEd4.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>

#include "app/core/partition.h"
#include "app/wizard/KtWzEd5.h"
#include "app/wizard/KtWzProf.h"
#include "app/wizard/depth_profile.h"
#include "app/wizard/frmInput.h"
#include "app/wizard/page_completeness.h"
#include "platform/basic/text_trim.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"

namespace sedtrace {
namespace {

constexpr const char* kZeroConcentration = "0.00000000E+00";

// The deep sediments' initial concentration is also the first point of the
// constituent's concentration profile.
FieldVariable deep_initial_concentration() {
    return FieldVariable{[](const ProjectData& pd) { return pd.DeepSedInitConc(pd.CurContaminant); },
                         [](ProjectData& pd, double value) {
                             pd.DeepSedInitConc(pd.CurContaminant) = value;
                             pd.InitConcDeepSed(pd.CurContaminant, 1) = value;
                             return true;
                         }};
}

// A box of the page: 0 or more is stored and green, and leaving it rewrites
// the stored value.
FieldSpec box(const char* key, const char* name, const char* caption, FieldVariable v, DisplayForm form) {
    return FieldSpec(key, name, caption, std::move(v))
        .coloured_when(ValueTest::kNonNegative)
        .shown_as(form)
        .rewritten_from_stored();
}

std::vector<FieldSpec> constituent_fields() {
    const DisplayForm fixed4 = format_value_form(15, 4);
    const DisplayForm concentration = pattern_form(kZeroConcentration);
    return {
        // A typed 0 is green but not stored; a 0 already held passes the page test.
        box("Dm", "Text1", "Molecular Difussivity (cm^2/sec)", variable(&ProjectData::MolecularDiffusivity),
            format_value_form(15, 10))
            .limit(ValueTest::kPositive),
        box("Kow", "Text2", "Octanol-Water Partition Coeff. (mg/m^3 Octanol)/(mg/m^3 Water)",
            variable(&ProjectData::Kow), fixed4),
        box("Mw", "Text9", "Molecular Weight", variable(&ProjectData::MW), fixed4)
            .limit(ValueTest::kPositive)
            .coloured_when(ValueTest::kPositive),
        box("H", "Text10", "Henry's Constant (atm-m^3/gmole)", variable(&ProjectData::HLC), format_value_form(15, 8)),
        box("Kwd", "Text3", "In Water", variable(&ProjectData::DecayCoeffDissContInH2O), default_form()),
        box("Kmd", "Text4", "In Mixed Layer", variable(&ProjectData::DecayCoeffDissContInMixed), default_form()),
        box("Ksd", "Text5", "In Deep Sediments", variable(&ProjectData::DecayCoeffDissContInDeepSed), default_form()),
        box("Kwp", "Text6", "In Water", variable(&ProjectData::DecayCoeffPartContInH2O), default_form()),
        box("Kmp", "Text7", "In Mixed Layer", variable(&ProjectData::DecayCoeffPartContInMixed), default_form()),
        box("Ksp", "Text8", "In Deep Sediments", variable(&ProjectData::DecayCoeffPartContInDeepSed), default_form()),
        // Typed in micrograms/L, held x 1000.
        box("Cw0", "Text11", "Initial Concentration in Water (micrograms/L)", variable(&ProjectData::ContamConcInH2O),
            fixed4)
            .scaled(1000),
        box("Cin", "Text12", "Inflow Concentration (micrograms/L)", variable(&ProjectData::WaterInflowConc), fixed4)
            .scaled(1000),
        box("Cload", "Text13", "Additional Constant External Loadings (kg/year)", variable(&ProjectData::ExternalLoad),
            fixed4),
        box("Cm0", "Text14", "Initial Concentration in Mixed Sediments (mg/kg)",
            variable(&ProjectData::InitconcMixedLyr), concentration),
        box("Cs0", "Text15", "Initial Concentration in Deep Sediments (mg/kg)", deep_initial_concentration(),
            concentration),
    };
}

QGroupBox* frame(QWidget* parent, const char* name) {
    auto* f = new QGroupBox(parent);
    f->setObjectName(name);
    return f;
}

}  // namespace

KtWzEd4::KtWzEd4()
    : WizardPage(kFormName, {.help_page = "files/phys_prop.htm#", .previous = "KtWzEd3", .next = "KtWzParm"},
                 constituent_fields()) {
    Label1 = heading("Label1", "CONTAMINANT PROPERTIES");
    viewcalc = ui::command_button(this, "viewcalc", "View Calculated Data");
    PrevComp = ui::command_button(this, "PrevComp", "Previous Compound");
    NextComp = ui::command_button(this, "NextComp", "Next Compound");
    btnLoads = ui::command_button(this, "btnLoads", "Select/Enter ...");
    ConcProfile = ui::command_button(this, "ConcProfile", "Deep Sediments Concentration Profile");
    ConMsg = ui::link_label(this, "ConMsg", "*Note on Concentrations", [this] { ConMsg_Click(); });
    connect_button(viewcalc, [this] { viewcalc_Click(); });
    connect_button(PrevComp, [this] { PrevComp_Click(); });
    connect_button(NextComp, [this] { NextComp_Click(); });
    connect_button(btnLoads, [this] { btnLoads_Click(); });
    connect_button(ConcProfile, [this] { ConcProfile_Click(); });
    btnLoads->hide();

    auto* title = new QHBoxLayout();
    title->addWidget(Label1, 1);
    title->addWidget(PrevComp);
    title->addWidget(NextComp);

    QGroupBox* chemical = frame(this, "Frame1");
    auto* c = new QVBoxLayout(chemical);
    c->addLayout(field_rows({"Dm", "Kow", "Mw", "H"}));
    auto* partition = new QHBoxLayout();
    QLabel* hint = ui::label(this, "Label2",
                             "For contaminants with an Octanol-Water partition coefficient of zero, partition "
                             "coefficients can be specified by clicking on the \"View Calculated Data\" button.");
    hint->setWordWrap(true);
    partition->addWidget(hint, 1);
    partition->addWidget(viewcalc, 0, Qt::AlignVCenter);
    c->addLayout(partition);

    QGroupBox* decay = frame(this, "Frame2");
    auto* d = new QGridLayout(decay);
    d->addWidget(heading("Label3", "DECAY COEFFICIENTS (1/yr)"), 0, 0, 1, 2);
    d->addWidget(ui::label(this, "Label4", "Dissolved Contaminant:"), 1, 0);
    d->addWidget(ui::label(this, "Label5", "Particulate Contaminant:"), 1, 1);
    d->addLayout(field_rows({"Kwd", "Kmd", "Ksd"}), 2, 0);
    d->addLayout(field_rows({"Kwp", "Kmp", "Ksp"}), 2, 1);

    QGroupBox* concentrations = frame(this, "Frame3");
    auto* k = new QVBoxLayout(concentrations);
    QGridLayout* rows = field_rows({"Cw0", "Cin", "Cload", "Cm0", "Cs0"});
    // The loads button takes the inflow box's place when the loading varies in time.
    QLineEdit* inflow = field("Cin").box();
    rows->removeWidget(inflow);
    auto* inflow_cell = new QHBoxLayout();
    inflow_cell->addWidget(inflow);
    inflow_cell->addWidget(btnLoads);
    rows->addLayout(inflow_cell, 1, 1);
    rows->addWidget(ConcProfile, 5, 1);
    k->addLayout(rows);
    k->addWidget(ConMsg, 0, Qt::AlignRight);

    body()->addLayout(title);
    body()->addWidget(chemical);
    body()->addWidget(decay);
    body()->addWidget(concentrations);
    body()->addStretch();
    resize(820, 640);
}

void KtWzEd4::before_fill() { pd.CurContaminant = 1; }

void KtWzEd4::load_settings() {
    ShowConstituent();
    inflow_layout();
}

void KtWzEd4::ShowConstituent() {
    const int16_t c = pd.CurContaminant;
    // Without a particle density the mixed layer's concentration has no meaning yet.
    for (const auto& f : fields()) {
        if (std::string_view(f->key()) == "Cm0" && !(pd.MixedSedParticleDen > 0))
            f->set_text(kZeroConcentration);
        else
            f->show_value();
    }
    if (pd.DeepSedParticleDen == 0) pd.DeepSedParticleDen = 1.0;
    Label1->setText(QString::fromStdString(std::string(basic::trim_blanks(pd.ChemName(c))) + " Properties"));
    fill_reference_labels();
}

void KtWzEd4::inflow_layout() {
    if (!pd.FrameworkMode && pd.SteadyInflow) return;  // the designed layout
    InputBox& inflow = field("Cin");
    inflow.box()->setEnabled(false);
    inflow.box()->hide();
    inflow.caption_label()->setText("Select/enter the time varying external loading data");
    inflow.reference_label()->hide();
    btnLoads->show();
    btnLoads->setEnabled(!pd.FrameworkMode);
}

bool KtWzEd4::page_test() { return constituent_complete(pd); }

void KtWzEd4::Back_Click() {
    RecalculateAll(pd);
    WizardPage::Back_Click();
}

void KtWzEd4::Next_Click() {
    RecalculateAll(pd);
    WizardPage::Next_Click();
}

void KtWzEd4::Save_Click() {
    RecalculateAll(pd);
    WizardPage::Save_Click();
}

void KtWzEd4::PrevComp_Click() {
    if (!page_test() || !every_text_taken()) {
        report_invalid_values();
        return;
    }
    // A project without constituents still shows slot 1, never a slot 0.
    const int last = std::max(pd.NumContaminants, 1);
    pd.CurContaminant = static_cast<int16_t>(pd.CurContaminant - 1 < 1 ? last : pd.CurContaminant - 1);
    ShowConstituent();
}

void KtWzEd4::NextComp_Click() {
    if (!page_test() || !every_text_taken()) {
        report_invalid_values();
        return;
    }
    pd.CurContaminant = static_cast<int16_t>(pd.CurContaminant + 1 > pd.NumContaminants ? 1 : pd.CurContaminant + 1);
    ShowConstituent();
}

void KtWzEd4::viewcalc_Click() {
    Recalculate(pd);
    QPointer<KtWzEd5> dialog = &ui::form<KtWzEd5>();
    dialog->ShowModal(this);
    // Closed with its close box it is gone, as after Cancel.
    if (dialog && dialog->OKClicked) Recalculate(pd);
    ui::unload_form(KtWzEd5::kFormName);
}

void KtWzEd4::btnLoads_Click() {
    ui::form<frmInput>().ShowModal(this);
    ui::unload_form(frmInput::kFormName);
    set_save_enabled(pd.ProjectChanged);
}

void KtWzEd4::ConcProfile_Click() {
    const int16_t c = pd.CurContaminant;
    if (pd.NumVarIC(c) == 0) {
        pd.NumVarIC(c) = 1;
        pd.InitConcDeepSedZ(c, 1) = maximum_profile_depth(pd);  // the bottom of the deep sediments
    }
    pd.InitConcDeepSed(c, 1) = pd.DeepSedInitConc(c);
    EditDepthProfile(this, kConcentrationProfile);
    // OK or Cancel: the box shows the profile's first point.
    pd.DeepSedInitConc(c) = pd.InitConcDeepSed(c, 1);
    field("Cs0").show_value();
    if (pd.ProjectChanged) set_save_enabled(true);
}

void KtWzEd4::ConMsg_Click() {
    ui::MsgBox(
        "Concentration values for the mixed and deep sediments (including profiles) are entered in units of "
        "contaminant mass per mass of sediment. However, concentration values are converted to units of "
        "contaminant mass per total volume of sediment for storage internally and use by the model. Therefore, if "
        "the porosity or specific gravity values are changed for the mixed or deep sediments, the concentration "
        "values entered by the user will be recalculated.\r\n\r\nUsers should always check the concentration "
        "values after making changes to the porosity or specific gravity to insure that the appropriate "
        "concentrations are used in the model calculations.",
        basic::OKOnly | basic::Information, "Note on Concentrations");
}

}  // namespace sedtrace
