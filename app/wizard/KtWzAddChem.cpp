#include "app/wizard/KtWzAddChem.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "app/core/compound_database.h"
#include "app/shell/help_topic.h"
#include "app/shell/wizard_caption.h"
#include "app/wizard/compound_selection.h"
#include "platform/basic/number_parse.h"
#include "platform/basic/number_text.h"
#include "platform/basic/text_trim.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_box.h"

namespace sedtrace {
namespace {

constexpr const char* kHelpPage = "files/chem_select.htm";
constexpr const char* kOutOfRange = "Out of Range .... Please Re-enter";
constexpr int kKeyF1 = 112;

// The box keys in the order of the database's values (kCompoundValues).
constexpr std::array<const char*, 10> kValueKeys{"Mw", "Kow", "H", "Dm", "Kwd", "Kwp", "Kmd", "Kmp", "Ksd", "Ksp"};

FieldSpec property(const char* key, const char* box, const char* caption, int decimals) {
    return FieldSpec(key, box, caption, FieldVariable{})
        .in_group("prop")
        .refused_with(kOutOfRange)
        .shown_as(format_value_form(15, decimals))
        .marks(ChangeFlag::kNone)
        .without_references();
}

FieldSpec decay(const char* key, const char* box, const char* caption) {
    return FieldSpec(key, box, caption, FieldVariable{})
        .in_group("coeff")
        .refused_with(kOutOfRange)
        .shown_as(default_form())
        .marks(ChangeFlag::kNone)
        .without_references();
}

std::vector<FieldSpec> compound_fields() {
    return {
        property("Dm", "Text1", "Molecular Difussivity", 10),
        property("Kow", "Text2", "Octanol-Water Partition Coeff. (mg/m^3 Octanol)/(mg/m^3 Water)", 4),
        property("Mw", "Text9", "Molecular Weight", 4).limit(ValueTest::kPositive),
        property("H", "Text10", "Henry's Constant (atm-m^3/gmole)", 8),
        // The rows of the decay table carry the place; the columns say what decays.
        decay("Kwd", "Text3", "In Water"),
        decay("Kmd", "Text4", "In Mixed Layer"),
        decay("Ksd", "Text5", "In Deep Sediments"),
        decay("Kwp", "Text6", ""),
        decay("Kmp", "Text7", ""),
        decay("Ksp", "Text8", ""),
    };
}

}  // namespace

KtWzAddChem::KtWzAddChem() : InputForm(kFormName, "files/chem_select.htm#", compound_fields()) {
    Label1 = ui::label(this, "Label1", "CONTAMINANT PROPERTIES");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Help = ui::command_button(this, "Help", "&Help");
    Cancel = ui::command_button(this, "Cancel", "&Cancel");
    OK = ui::command_button(this, "OK", "OK");
    connect_button(
        Help, [this] { Help_Click(); }, kKeepsFieldButton);
    connect_button(
        Cancel, [this] { Cancel_Click(); }, kCancelButton);
    connect_button(OK, [this] { OK_Click(); });
    // F1 outside the boxes opens the page itself.
    for (QPushButton* button : {Help, Cancel, OK}) {
        ui::on_key_down(button, [this](int key_code, int) {
            if (key_code == kKeyF1) ShowHelpTopic(this, kHelpPage);
        });
    }

    const auto fixed_reference = [this](const char* key) {
        return ui::label(this, (std::string("ref") + key).c_str(), "Ref: 0");
    };
    auto* properties = new QGroupBox(this);
    properties->setObjectName("Frame1");
    auto* p = new QGridLayout(properties);
    int row = 0;
    for (const char* key : {"Dm", "Kow", "Mw", "H"}) {
        InputBox& f = field(key);
        p->addWidget(f.caption_label(), row, 0);
        p->addWidget(f.box(), row, 1);
        p->addWidget(fixed_reference(key), row, 2);
        ++row;
    }
    p->setColumnStretch(0, 1);
    p->setColumnStretch(1, 1);

    auto* coefficients = new QGroupBox(this);
    coefficients->setObjectName("Frame2");
    auto* c = new QGridLayout(coefficients);
    QLabel* title = ui::label(this, "Label2", "DECAY COEFFICIENTS (1/yr)");
    title->setFont(bold);
    c->addWidget(title, 0, 0, 1, 5);
    c->addWidget(ui::label(this, "Label3", "Dissolved Contaminant:"), 1, 1, 1, 2);
    c->addWidget(ui::label(this, "Label4", "Particulate Contaminant:"), 1, 3, 1, 2);
    const std::array<std::pair<const char*, const char*>, 3> places{{{"Kwd", "Kwp"}, {"Kmd", "Kmp"}, {"Ksd", "Ksp"}}};
    row = 2;
    for (const auto& [dissolved, particulate] : places) {
        c->addWidget(field(dissolved).caption_label(), row, 0);
        c->addWidget(field(dissolved).box(), row, 1);
        c->addWidget(fixed_reference(dissolved), row, 2);
        c->addWidget(field(particulate).box(), row, 3);
        c->addWidget(fixed_reference(particulate), row, 4);
        ++row;
    }
    c->setColumnStretch(1, 1);
    c->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(Help);
    buttons->addStretch();
    buttons->addWidget(Cancel);
    buttons->addWidget(OK);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(properties);
    layout->addWidget(coefficients);
    layout->addStretch();
    layout->addLayout(buttons);
    ui::set_tab_order_by_layout(this);
}

void KtWzAddChem::Form_Load() {
    set_caption(WizardCaption());
    pd.FormLoading = true;
    if (pd.AddCompoundMode) {
        for (const auto& f : fields()) f->set_text("0");
    } else {
        // Every stored value, the decay coefficients too, so that OK keeps what it did not change.
        const CompoundValues values = compound_values(pd, pd.SelectedCompound);
        for (std::size_t n = 0; n < values.size(); ++n) field(kValueKeys[n]).set_text(basic::number_text(values[n]));
    }
    Label1->setText(QString::fromStdString(std::string(basic::trim_blanks(pd.EditCompoundName)) + " Properties"));
    pd.FormLoading = false;
}

void KtWzAddChem::OK_Click() {
    // A text that is no number, or out of range, is never stored.
    CompoundValues values{};
    bool valid = true;
    for (std::size_t n = 0; n < values.size(); ++n) {
        const InputBox& f = field(kValueKeys[n]);
        const basic::Result<double> value = basic::parse_number(f.text());
        valid = valid && value.ok() && passes(f.row().store_limit, value.value());
        values[n] = value.value_or(0);
    }
    if (!valid) {
        ui::MsgBox("Invalid data");
        return;
    }
    if (pd.AddCompoundMode) {
        if (!add_compound(pd, pd.EditCompoundName, values)) {
            ui::MsgBox("The database holds at most 300 compounds.");
            return;
        }
        pd.CompoundDbChanged = true;
    } else {
        set_compound(pd, pd.SelectedCompound, pd.EditCompoundName, values);
    }
    WriteCompoundDatabase(pd);
    Unload();
}

void KtWzAddChem::Cancel_Click() { Unload(); }

void KtWzAddChem::Help_Click() { show_help(pd.CurrentField); }

}  // namespace sedtrace
