#include "app/wizard/KtWzProf.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/wizard_caption.h"
#include "app/wizard/depth_profile.h"
#include "platform/basic/number_text.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"

namespace sedtrace {
namespace {

// The control arrays depth(0..10) and Value(0..10): row r is index r - 1.
constexpr const char* kDepthBoxes[kProfileEditorRows] = {"depth_0", "depth_1", "depth_2", "depth_3",
                                                         "depth_4", "depth_5", "depth_6", "depth_7",
                                                         "depth_8", "depth_9", "depth_10"};
constexpr const char* kValueBoxes[kProfileEditorRows] = {"Value_0", "Value_1", "Value_2", "Value_3",
                                                         "Value_4", "Value_5", "Value_6", "Value_7",
                                                         "Value_8", "Value_9", "Value_10"};

struct KindLayout {
    const char* title;
    const char* heading;
    DisplayForm value_form;
    const char* depth_anchor;
    const char* value_anchor;
};

KindLayout layout_of(int kind) {
    switch (kind) {
        case kConcentrationProfile:
            return {"Concentration Profile Specification", "Concentration (mg/kg)", pattern_form("0.00000000E+00"),
                    "ConcDepth", "Conc"};
        case kPorosityProfile:
            return {"Porosity Profile Specification", "Porosity", format_value_form(19, 4), "PorDepth", "Por"};
        case kFocProfile: return {"FOC Profile Specification", "FOC", format_value_form(19, 4), "FOCDepth", "FOC"};
        case kSpecificGravityProfile:
            return {"Specific Gravity Profile Specification", "Specific Gravity", format_value_form(19, 4), "SGDepth",
                    "SG"};
    }
    return {"", "", format_value_form(19, 4), "", ""};  // a kind no opener gives: Form_Load reports it
}

FieldVariable row_of(Array1<double, kProfileEditorRows> ProjectData::*rows, int r) {
    return FieldVariable{[rows, r](const ProjectData& pd) { return (pd.*rows)(r); },
                         [rows, r](ProjectData& pd, double value) {
                             (pd.*rows)(r) = value;
                             return true;
                         }};
}

// Every box: zero or more, refused at once; no references, typing marks nothing.
FieldSpec row_box(const char* box, FieldVariable variable, DisplayForm form, const char* anchor) {
    return FieldSpec(box, box, "", std::move(variable))
        .refused_with("Out of Range .... Please Re-enter")
        .shown_as(form)
        .marks(ChangeFlag::kNone)
        .without_references()
        .keeps_current_field()
        .help(anchor);
}

std::vector<FieldSpec> profile_rows(int kind) {
    const KindLayout layout = layout_of(kind);
    std::vector<FieldSpec> rows;
    for (int r = 1; r <= kProfileEditorRows; ++r) {
        rows.push_back(row_box(kDepthBoxes[r - 1], row_of(&ProjectData::ProfDepth, r), format_value_form(10, 4),
                               layout.depth_anchor));
        rows.push_back(
            row_box(kValueBoxes[r - 1], row_of(&ProjectData::ProfValue, r), layout.value_form, layout.value_anchor));
    }
    return rows;
}

// The buttons act on the editor's rows only; the page's CurrentField stays.
constexpr ButtonRole kEditorButton{false, ButtonRole::kCommitFirst};
constexpr ButtonRole kEditorCancel{false, ButtonRole::kSkipCommit};

}  // namespace

bool EditDepthProfile(QWidget* owner, int16_t kind) {
    ProjectData& pd = project_data();
    if (!ui::is_registered(KtWzProf::kFormName)) ui::register_form<KtWzProf>();
    pd.ProfileKind = kind;
    // Not shown (closed while loading, or an unattended run): nothing was stored.
    if (!ui::show_modal(KtWzProf::kFormName, owner)) pd.ProfileKind = -1;
    ui::unload_form(KtWzProf::kFormName);
    return pd.ProfileKind != -1;
}

KtWzProf::KtWzProf()
    : InputForm(kFormName, "files/dcs_info.htm#", profile_rows(project_data().ProfileKind)), m_kind(pd.ProfileKind) {
    const KindLayout layout = layout_of(m_kind);
    Label1 = ui::label(this, "Label1", layout.title);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    QLabel* Label3 = ui::label(this, "Label3",
                               "Depth entries specify the cumulative depth to which the corresponding concentration "
                               "value will extend. Depth values are relative to the surficial layer - deep sediment "
                               "interface. NOTE that you cannot specify a depth greater than the specified maximum.");
    Label3->setWordWrap(true);
    QLabel* Label4 = ui::label(this, "Label4", "Depth (m)");
    Label5 = ui::label(this, "Label5", layout.heading);
    Label2 = ui::label(this, "Label2");
    cmdOK = ui::command_button(this, "cmdOK", "&Ok");
    Cancel = ui::command_button(this, "Cancel", "Cancel");
    Help = ui::command_button(this, "Help", "&Help");
    connect_button(
        cmdOK, [this] { cmdOK_Click(); }, kEditorButton);
    connect_button(
        Cancel, [this] { Cancel_Click(); }, kEditorCancel);
    connect_button(
        Help, [this] { Help_Click(); }, kEditorButton);

    auto* rows = new QGridLayout();
    rows->addWidget(Label4, 0, 0);
    rows->addWidget(Label5, 0, 1);
    for (int i = 0; i < kProfileEditorRows; ++i) {
        rows->addWidget(field(kDepthBoxes[i]).box(), i + 1, 0);
        rows->addWidget(field(kValueBoxes[i]).box(), i + 1, 1);
    }
    rows->setColumnStretch(0, 1);
    rows->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(Help);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(Cancel);

    auto* layout_box = new QVBoxLayout(this);
    layout_box->addWidget(Label1);
    layout_box->addWidget(Label3);
    layout_box->addLayout(rows);
    layout_box->addWidget(Label2);
    layout_box->addWidget(ui::rule(this, "lineButtons"));
    layout_box->addLayout(buttons);
    ui::set_tab_order_by_layout(this);
    resize(520, 560);
}

void KtWzProf::Form_Load() {
    set_caption(WizardCaption());
    Label2->setText(
        QString::fromStdString("Maximum Depth in Meters: " + basic::file_number_text(maximum_profile_depth(pd))));
    const basic::Status loaded = load_profile_rows(pd, m_kind);
    fill_boxes();
    if (loaded.ok()) return;
    if (m_kind == kConcentrationProfile) {
        // Nothing to edit: the dialog closes unseen and its opener stores nothing.
        ui::MsgBox(
            "An error occurred while calculating the concentration. Check the deep sediment porosity and specific "
            "gravity profiles.",
            basic::OKOnly | basic::Exclamation, "Calculation Error");
        pd.ProfileKind = -1;
        Unload();
        return;
    }
    ui::MsgBox("An error occurred", basic::OKOnly | basic::Exclamation, "Unknown Error");
}

void KtWzProf::cmdOK_Click() {
    if (const int r = first_non_increasing_row(pd)) {
        ui::MsgBox("Cumulative Depths Must Increase");
        field(kDepthBoxes[r - 1]).box()->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!store_profile_rows(pd, m_kind).ok()) {
        ui::MsgBox("An error occurred", basic::OKOnly | basic::Exclamation, "Unknown Error");
        pd.ProfileKind = -1;
    }
    Unload();
}

void KtWzProf::Cancel_Click() {
    pd.ProfileKind = -1;
    Unload();
}

void KtWzProf::Help_Click() { show_help(""); }

void KtWzProf::closeEvent(QCloseEvent* event) {
    if (is_unloading()) {
        InputForm::closeEvent(event);
        return;
    }
    event->ignore();
    Cancel_Click();
}

}  // namespace sedtrace
