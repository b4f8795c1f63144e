#include "app/wizard/KtWzParm.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/core/engine_exchange/hk_file.h"
#include "app/wizard/model_parameters.h"
#include "platform/ui/controls.h"

namespace sedtrace {
namespace {

const char* const kOutOfRange = "Out of Range .... Please Re-enter";

FieldSpec parameter(const char* key, const char* box, const char* caption, FieldVariable variable, DisplayForm form) {
    return FieldSpec(key, box, caption, std::move(variable))
        .refused_with(kOutOfRange)
        .shown_as(form)
        .marks(ChangeFlag::kModelParametersChanged)
        .without_references()
        .keeps_current_field()
        .rewritten_from_stored();
}

std::vector<FieldSpec> parameter_fields() {
    return {
        parameter("Length", "Text1", "Total Period of Simulation (years)", variable(&ProjectData::HKEndTime),
                  format_value_form(15, 2)),
        // The counts are whole-number variables, which FormatValue writes as digits alone.
        parameter("PInOut", "Text2", "Number of Time Steps Between Print Intervals for Output File",
                  rounded_variable(&ProjectData::HKTimeSteps), whole_number_form(15)),
        parameter("PInSed", "Text3", "Number of Time Steps Between Print Intervals for Sediment Layers",
                  rounded_variable(&ProjectData::HKPrintFreq), whole_number_form(15)),
        parameter("Layers", "Text4", "Number of Layers to Print", rounded_variable(&ProjectData::HKPrintLayers),
                  whole_number_form(15)),
    };
}

const char* const kWarning =
    "Using small values (such as 1) for the time steps between print intervals (especially with long "
    "simulation periods) can cause large amounts of data to be output by the model. If the deep sediments "
    "profile does not animate properly or the application crashes, increase these numbers and run the model "
    "again.";

}  // namespace

KtWzParm::KtWzParm()
    : WizardPage(kFormName,
                 {.help_page = "files/mod_param.htm#", .references = false, .previous = "", .next = "KtWzRun"},
                 parameter_fields()) {
    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(heading("Label5", " MODEL PARAMETERS"));
    layout->addLayout(field_rows({"Length", "PInOut", "PInSed", "Layers"}));
    QLabel* warning = ui::label(this, "Label6", kWarning);
    warning->setWordWrap(true);
    layout->addWidget(warning);
    body()->addWidget(frame);
    body()->addStretch();
    resize(640, 380);
}

void KtWzParm::before_fill() {
    if (takes_run_parameters_from_hk_file(pd)) ReadHkFile(pd);
}

bool KtWzParm::page_test() { return model_parameters_complete(pd); }

void KtWzParm::Back_Click() { go_to(pd.OperationMode == 2 ? "KtWzSelOp" : "KtWzEd4"); }

void KtWzParm::Next_Click() {
    if (!page_test() || !every_text_taken()) {
        report_invalid_values();
        return;
    }
    if (pd.ModelParametersChanged) pd.ProjectChanged = true;
    pd.ReturnForm = kFormName;  // the run page's Back comes here
    go_to("KtWzRun");
}

// The page's own topic: its boxes leave the current field as it was.
void KtWzParm::Help_Click() { show_help(""); }

}  // namespace sedtrace
