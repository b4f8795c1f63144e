#include "app/wizard/KtWzEd2.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/wizard/page_completeness.h"
#include "platform/ui/controls.h"

namespace sedtrace {
namespace {

std::vector<FieldSpec> mixed_sediment_fields() {
    return {
        FieldSpec("L", "Text1", "L = Contaminated Sediments Depth (m)", variable(&ProjectData::L_contamSedDepth)),
        // Entered in metres, held in centimetres.
        FieldSpec("Zm", "Text2", "z = Depth of Mixed Sediments Layer (m)", variable(&ProjectData::Z_depthOfMixedLayer))
            .scaled(100),
        FieldSpec("Am", "Text3", "Mixed Sediments Layer Surface Area (m^2)",
                  variable(&ProjectData::MixedLyrSurfaceArea)),
        FieldSpec("Porm", "Text6", "Porosity", variable(&ProjectData::MixedSedPorosity)).limit(ValueTest::kPositive),
        FieldSpec("Pm", "Text7", "Particle Specific Gravity", variable(&ProjectData::MixedSedParticleDen)),
        FieldSpec("Focm", "Text8", "Weight Fraction Carbon in Solid",
                  variable(&ProjectData::WghtFracCarbonSolidsInMixed)),
    };
}

}  // namespace

KtWzEd2::KtWzEd2()
    : WizardPage(kFormName, {.help_page = "files/ms_info.htm#", .previous = "KtWzEd1", .next = "KtWzEd2a"},
                 mixed_sediment_fields()) {
    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(heading("Label1", "MIXED SEDIMENTS LAYER"));
    layout->addLayout(field_rows({"L", "Zm", "Am", "Porm", "Pm", "Focm"}));
    body()->addWidget(frame);
    body()->addStretch();
    resize(600, 380);
}

bool KtWzEd2::page_test() { return mixed_sediment_complete(pd); }

}  // namespace sedtrace
