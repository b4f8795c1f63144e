#include "app/wizard/KtWzEd3.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/solids_balance.h"
#include "app/wizard/page_completeness.h"
#include "platform/basic/format_pattern.h"
#include "platform/basic/number_parse.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_box.h"

namespace sedtrace {
namespace {

constexpr const char* kExponentForm = "0.00000000E+00";

// A velocity as the page shows it on opening: through the exponent form,
// so rounded to nine significant digits.
FieldVariable nine_digit_variable(double ProjectData::*member) {
    FieldVariable v = variable(member);
    v.read = [member](const ProjectData& pd) {
        return basic::parse_number(basic::format_pattern(pd.*member, kExponentForm)).value_or(pd.*member);
    };
    return v;
}

std::vector<FieldSpec> system_fields() {
    return {
        FieldSpec("Uw", "Text6", "Wind Speed (m/sec)", variable(&ProjectData::WindSpeed))
            .limit(ValueTest::kPositive)
            .refused_with("The wind speed should be greater than zero.... Please Re-enter"),
        // The run parameters of the engine.
        FieldSpec("EnDiff", "Text1", "Enhanced Diffusion (cm^2/sec)", variable(&ProjectData::HKEnhancedDiff))
            .shown_as(pattern_form(kExponentForm))
            .coloured_when(ValueTest::kNonNegative)
            .marks(ChangeFlag::kModelParametersChanged),
        // Held as a whole number: the box shows what was kept.
        FieldSpec("EnMix", "Text2", "Enhanced Mixing Depth (cm)", rounded_variable(&ProjectData::HKEnhancedMixDepth))
            .coloured_when(ValueTest::kNonNegative)
            .marks(ChangeFlag::kModelParametersChanged)
            .rewritten_from_stored(),
        FieldSpec("Vs", "Text14", "Settling Velocity (m/yr)", variable(&ProjectData::SettlingVelocity))
            .shown_as(default_form()),
        FieldSpec("Vbu", "Text15", "Burial Velocity (m/yr)", nine_digit_variable(&ProjectData::BurialVelocity))
            .shown_as(default_form()),
        FieldSpec("Vr", "Text16", "Resuspension Velocity (m/yr)", nine_digit_variable(&ProjectData::ResusVelocity))
            .shown_as(default_form()),
        // The derived velocity, shown only.
        FieldSpec("CalcSettlingVel", "Text10", "", variable(&ProjectData::CalcSettlingVel))
            .shown_only()
            .coloured_when(ValueTest::kNonNegative),
    };
}

}  // namespace

KtWzEd3::KtWzEd3()
    : WizardPage(kFormName, {.help_page = "files/sys_prop.htm#", .previous = "KtWzEd2a", .next = "KtWzEd4"},
                 system_fields()) {
    Label18 = ui::label(this, "Label18", "Calculated");
    Recalculate = ui::command_button(this, "Recalculate", "Recalculate");
    connect_button(Recalculate, [this] { Recalculate_Click(); });

    auto* system = new QGroupBox(this);
    system->setObjectName("Frame1");
    auto* s = new QVBoxLayout(system);
    s->addWidget(heading("Label1", "SYSTEM PROPERTIES"));
    s->addLayout(field_rows({"Uw", "EnDiff", "EnMix"}));

    auto* velocities = new QGroupBox(this);
    velocities->setObjectName("Frame2");
    auto* v = new QVBoxLayout(velocities);
    QLabel* hint = ui::label(this, "Label2", "Input two of the following velocities and the third will be calculated:");
    hint->setWordWrap(true);
    v->addWidget(hint);
    QGridLayout* rows = field_rows({"Vs", "Vbu", "Vr"});
    rows->addWidget(Label18, 3, 0);
    rows->addWidget(field("CalcSettlingVel").box(), 3, 1);
    rows->addWidget(Recalculate, 4, 1, Qt::AlignRight);
    v->addLayout(rows);

    body()->addWidget(system);
    body()->addWidget(velocities);
    body()->addStretch();
    resize(640, 460);
}

void KtWzEd3::load_settings() {
    field("CalcSettlingVel")
        .set_text(pd.SettlingVelocity == 0 ? default_form().text(pd.CalcSettlingVel)
                                           : pattern_form(kExponentForm).text(pd.CalcSettlingVel));
    Recalculate_Click();
}

void KtWzEd3::Recalculate_Click() {
    const QString kept_caption = Label18->text();
    const SolidsBalanceResult result = solids_balance(pd);
    if (result.kind != SolidsBalanceResult::kDerived) return;
    Label18->setText(result.caption);
    field("CalcSettlingVel").set_text(result.text);
    // A changed result marks the project also while the page loads, a changed caption only after.
    if (result.changed || (Label18->text() != kept_caption && !pd.FormLoading)) {
        pd.ProjectChanged = true;
        Save->setEnabled(true);
    }
}

void KtWzEd3::Next_Click() {
    Recalculate_Click();
    // The entered velocities count, not the derived one.
    if (every_text_taken() && !velocities_complete(pd)) {
        ui::MsgBox("Only one of the velocities (settling, resuspension, or burial) may be zero.",
                   basic::OKOnly | basic::Exclamation);
        return;
    }
    WizardPage::Next_Click();
}

void KtWzEd3::Exit_Click() {
    Recalculate_Click();
    WizardPage::Exit_Click();
}

}  // namespace sedtrace
