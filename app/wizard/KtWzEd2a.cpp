#include "app/wizard/KtWzEd2a.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/wizard/KtWzProf.h"
#include "app/wizard/depth_profile.h"
#include "app/wizard/page_completeness.h"
#include "platform/ui/controls.h"

namespace sedtrace {
namespace {

std::vector<FieldSpec> deep_sediment_fields() {
    return {
        FieldSpec("Pors", "Text5", "Porosity", variable(&ProjectData::DeepSedPorosity)),
        FieldSpec("Pp", "Text6", "Particle Specific Gravity", variable(&ProjectData::DeepSedParticleDen))
            .limit(ValueTest::kPositive),
        FieldSpec("Focs", "Text7", "Weight Fraction Carbon in Solid",
                  variable(&ProjectData::WghtFracCarbonSolidsInSed)),
    };
}

// The box of each profile's scalar, by profile kind.
constexpr const char* kScalarKeys[4] = {"", "Pors", "Focs", "Pp"};

// The fixed sketch of the layers, from the water down to the clean sediments.
QWidget* layer_sketch(QWidget* page) {
    auto* sketch = new QGroupBox(page);
    sketch->setObjectName("Frame2");
    auto* layers = new QVBoxLayout(sketch);
    layers->setSpacing(0);
    struct Layer {
        const char* name;
        const char* caption;
        QColor colour;
        int height;
    };
    for (const Layer& l : {Layer{"Label2", "Water", QColor(0xB8, 0xD8, 0xF0), 50},
                           Layer{"Label3", "Mixed Sediments", QColor(0xC8, 0xB0, 0x88), 30},
                           Layer{"Label4", "Deep Contaminated Sediments", QColor(0x96, 0x78, 0x58), 60},
                           Layer{"Label5", "Clean Sediments", QColor(0xD8, 0xCC, 0xB0), 30}}) {
        QLabel* band = ui::label(page, l.name, l.caption);
        band->setAlignment(Qt::AlignCenter);
        band->setAutoFillBackground(true);
        QPalette palette = band->palette();
        palette.setColor(QPalette::Window, l.colour);
        palette.setColor(QPalette::WindowText, Qt::black);
        band->setPalette(palette);
        band->setMinimumHeight(l.height);
        layers->addWidget(band);
    }
    return sketch;
}

}  // namespace

KtWzEd2a::KtWzEd2a()
    : WizardPage(kFormName, {.help_page = "files/dcs_info.htm#", .previous = "KtWzEd2", .next = "KtWzEd3"},
                 deep_sediment_fields()) {
    const char* captions[4] = {"", "Porosity Profile", "FOC Profile", "Specific Gravity Profile"};
    auto* buttons = new QHBoxLayout();
    for (int index = 1; index <= 3; ++index) {
        profile[index] = ui::command_button(this, ui::array_name("profile", index).c_str(), captions[index]);
        connect_button(profile[index], [this, index] { profile_Click(index); });
        buttons->addWidget(profile[index]);
    }
    buttons->addStretch();

    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(heading("Label1", "DEEP CONTAMINATED SEDIMENTS LAYER"));
    layout->addLayout(field_rows({"Pors", "Pp", "Focs"}));
    layout->addLayout(buttons);
    layout->addStretch();

    auto* row = new QHBoxLayout();
    row->addWidget(frame, 3);
    row->addWidget(layer_sketch(this), 1);
    body()->addLayout(row);
    body()->addStretch();
    resize(720, 360);
}

void KtWzEd2a::before_fill() {
    // A project without a specific gravity opens with 1; this alone marks nothing.
    if (pd.DeepSedParticleDen == 0) pd.DeepSedParticleDen = 1.0;
}

bool KtWzEd2a::page_test() { return deep_sediment_complete(pd); }

void KtWzEd2a::profile_Click(int index) {
    pd.ProfileKind = static_cast<int16_t>(index);
    profile_value(pd, index, 1) = profile_scalar(pd, index);
    EditDepthProfile(this, pd.ProfileKind);
    // As the editor left it: -1 after Cancel copies nothing back.
    if (pd.ProfileKind != -1) {
        profile_scalar(pd, pd.ProfileKind) = profile_value(pd, pd.ProfileKind, 1);
        field(kScalarKeys[pd.ProfileKind]).show_value();
    }
    if (pd.ProjectChanged) Save->setEnabled(true);
}

}  // namespace sedtrace
