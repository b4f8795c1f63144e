#include "app/wizard/KtWzEd5.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "app/core/partition.h"
#include "app/shell/help_topic.h"
#include "app/shell/shell_pictures.h"
#include "app/shell/wizard_caption.h"
#include "platform/basic/number_parse.h"
#include "platform/basic/text_trim.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"

namespace sedtrace {
namespace {

using Coefficient = PerConstituent<double> ProjectData::*;

struct CoefficientBox {
    const char* key;
    Coefficient held;
};
constexpr std::array<CoefficientBox, 3> kCoefficients{{{"Kdw", &ProjectData::KdwPartitionCoeff},
                                                       {"Kdm", &ProjectData::KdmPartitionCoeff},
                                                       {"Kds", &ProjectData::KdsPartitionCoeff}}};

// Held as L/kg / 1,000,000. Leaving the box stores nothing: OK does.
FieldSpec coefficient(const char* key, const char* name, const char* caption, Coefficient held) {
    FieldVariable v{[held](const ProjectData& pd) { return (pd.*held)(pd.CurContaminant) * 1000000; }, {}};
    return FieldSpec(key, name, caption, std::move(v))
        .shown_as(format_value_form(15, 8))
        .coloured_when(ValueTest::kNonNegative);
}

FieldSpec derived(const char* key, const char* name, const char* caption,
                  std::function<double(const ProjectData&)> read) {
    return FieldSpec(key, name, caption, FieldVariable{std::move(read), {}})
        .shown_as(format_value_form(15, 8))
        .shown_only()
        .uncoloured();
}

std::function<double(const ProjectData&)> of_constituent(PerConstituent<double> ProjectData::*member) {
    return [member](const ProjectData& pd) { return (pd.*member)(pd.CurContaminant); };
}

std::vector<FieldSpec> partition_fields() {
    return {
        coefficient("Kdw", "Text13", "Partition coefficient for the water column (Kdw) (L/kg)",
                    &ProjectData::KdwPartitionCoeff),
        coefficient("Kdm", "Text14", "Partition coefficient for the mixed sediment pore water (Kdm) (L/kg)",
                    &ProjectData::KdmPartitionCoeff),
        coefficient("Kds", "Text15", "Partiton coefficient for the deep sediment pore water (Kds) (L/kg)",
                    &ProjectData::KdsPartitionCoeff),
        derived("Fdw", "Text7", "Fraction dissolved in the water column (Fdw)", of_constituent(&ProjectData::Fdw)),
        derived("Fpw", "Text8", "Fraction particulate in the water column (Fpw)", of_constituent(&ProjectData::Fpw)),
        derived("Fdpm", "Text9",
                "Fdpm = Ratio of contaminant concentration in the mixed layer sediment pore water to total "
                "contaminant concentration in total mixed layer sediment",
                of_constituent(&ProjectData::Fdpm)),
        derived("Fdps", "Text19",
                "Fdps = Ratio of contaminant concentration in the deep layer sediment pore water to total "
                "contaminant concentration in total deep layer sediment",
                of_constituent(&ProjectData::Fdps)),
        derived("Volat", "Text21", "Volatilization Rate (1/yr)", of_constituent(&ProjectData::VolatilizationRate)),
        derived("Vd", "Text22", "Mass transfer velocity between water and sediment (Vd) (cm/s)",
                [](const ProjectData& pd) { return mass_transfer_velocity(pd, pd.CurContaminant); }),
    };
}

// The read-only dialog is this much narrower (600 twips).
constexpr int kReadOnlyNarrowing = 40;
constexpr int kDesignedWidth = 760;

}  // namespace

KtWzEd5::KtWzEd5() : InputForm(kFormName, "files/phys_prop.htm#", partition_fields()) {
    Label1 = ui::label(this, "Label1", "CONTAMINANT PROPERTIES");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    QLabel* Label14 = ui::label(this, "Label14", "PARTITION COEFFICIENTS");
    QLabel* Label9 = ui::label(this, "Label9", "CALCULATED DATA");
    Label14->setFont(bold);
    Label9->setFont(bold);
    cmdRefs = ui::command_button(this, "cmdRefs", "References");
    OK = ui::command_button(this, "OK", "&Ok");
    Cancel = ui::command_button(this, "Cancel", "&Cancel");
    Help = ui::command_button(this, "Help", "&Help");
    connect_button(OK, [this] { OK_Click(); });
    connect_button(
        Cancel, [this] { Cancel_Click(); }, kCancelButton);
    connect_button(
        Help, [this] { Help_Click(); }, kOptionButton);
    connect_button(
        cmdRefs, [this] { cmdRefs_Click(); }, kKeepsFieldButton);
    OK->hide();
    for (const CoefficientBox& c : kCoefficients) {
        QLineEdit* box = field(c.key).box();
        box->setEnabled(false);
        QObject::connect(box, &QLineEdit::textEdited, this, [this, key = std::string(c.key)] { m_typed.insert(key); });
    }
    for (const char* key : {"Fdpm", "Fdps"}) field(key).caption_label()->setWordWrap(true);

    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* picture = new QHBoxLayout(Frame1);
    picture->addWidget(ui::picture(this, "Picture1", water_body_picture(kDesignedWidth - 60, 110)), 0, Qt::AlignCenter);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(cmdRefs);
    buttons->addWidget(Help);
    buttons->addStretch();
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Frame1);
    layout->addWidget(Label14);
    layout->addLayout(field_rows({"Kdw", "Kdm", "Kds"}));
    layout->addWidget(ui::rule(this, "Line1"));
    layout->addWidget(Label9);
    layout->addLayout(field_rows({"Fdw", "Fpw", "Fdpm", "Fdps", "Volat", "Vd"}));
    layout->addWidget(ui::rule(this, "Line2"));
    layout->addLayout(buttons);
    resize(kDesignedWidth, 640);
}

void KtWzEd5::Form_Load() {
    set_caption(WizardCaption());
    pd.FormLoading = true;
    fill_boxes();
    Label1->setText(
        QString::fromStdString(std::string(basic::trim_blanks(pd.ChemName(pd.CurContaminant))) + " Properties"));
    fill_reference_labels();
    // Wide enough for the longest texts of the boxes, whatever the font, also
    // when read-only.
    const int designed = std::max(kDesignedWidth, minimumSizeHint().width() + kReadOnlyNarrowing);
    resize(designed, height());
    if (editable()) {
        for (const CoefficientBox& c : kCoefficients) field(c.key).box()->setEnabled(true);
        OK->show();
    } else {
        // Derived from Kow: shown as values, in normal text, not for typing.
        for (const CoefficientBox& c : kCoefficients) {
            QLineEdit* box = field(c.key).box();
            box->setEnabled(true);
            box->setReadOnly(true);
            box->setFocusPolicy(Qt::NoFocus);
            field(c.key).reference_label()->hide();
        }
        cmdRefs->hide();
        Cancel->setText("Close");
        resize(designed - kReadOnlyNarrowing, height());
    }
    OKClicked = false;
    pd.FormLoading = false;
}

void KtWzEd5::OK_Click() {
    if (editable()) {
        // Only what was typed is taken from the boxes, so a value is never
        // replaced by its rounded display.
        std::array<double, 3> held{};
        for (std::size_t i = 0; i < kCoefficients.size(); ++i) {
            const CoefficientBox& c = kCoefficients[i];
            held[i] = (pd.*c.held)(pd.CurContaminant);
            if (m_typed.count(c.key) == 0) continue;
            InputBox& f = field(c.key);
            const basic::Result<double> typed = basic::parse_number(f.text());
            if (!typed.ok()) {
                f.box()->setFocus(Qt::OtherFocusReason);
                ui::MsgBox("Invalid Input");
                return;
            }
            held[i] = typed.value() / 1000000;
        }
        for (std::size_t i = 0; i < kCoefficients.size(); ++i) (pd.*kCoefficients[i].held)(pd.CurContaminant) = held[i];
    }
    OKClicked = true;
    hide();
}

void KtWzEd5::Cancel_Click() { hide(); }

void KtWzEd5::cmdRefs_Click() { cite_reference_of_current_field(); }

void KtWzEd5::Help_Click() { ShowHelpTopic(this, "files/phys_prop.htm#CalcData"); }

}  // namespace sedtrace
