#include "app/shell/frmMain.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/VXWzAbt.h"
#include "app/shell/VXWzDis.h"
#include "app/core/end_program.h"
#include "app/core/project_data.h"
#include "app/shell/shell_pictures.h"
#include "app/shell/wizard_caption.h"
#include "platform/ui/clock.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_registry.h"

namespace sedtrace {
namespace {

constexpr double kSplashSeconds = 10;
constexpr int kSplashPumpMs = 50;

const char* const kCreditFirst = "First developed by the Lakeshore Environmental Modelling Group, Millbrook";
const char* const kCreditNow = "Developed further and maintained by the Sediment Fate Programme, Eastvale";
const char* const kContacts = "Points of contact: A. Reed (555-0142) and M. Fenn (555-0177)";

}  // namespace

frmMain::frmMain() : ui::Form(kFormName) {
    lblUpdate = ui::label(this, "lblUpdate");
    QFont bold = lblUpdate->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    lblUpdate->setFont(bold);
    lblSummary = ui::label(this, "lblSummary");
    lblSummary->setWordWrap(true);
    Label2 = ui::label(this, "Label2");
    Label3 = ui::label(this, "Label3");
    Label4 = ui::label(this, "Label4");
    Label5 = ui::label(this, "Label5");
    for (QLabel* l : {Label3, Label4, Label5}) l->setWordWrap(true);

    auto* texts = new QVBoxLayout();
    texts->addWidget(lblUpdate);
    texts->addWidget(lblSummary);
    texts->addSpacing(12);
    texts->addWidget(Label2);
    texts->addWidget(Label3);
    texts->addWidget(Label4);
    texts->addWidget(Label5);
    texts->addStretch();

    auto* top = new QHBoxLayout();
    auto* pictures = new QVBoxLayout();
    pictures->addWidget(ui::picture(this, "Picture1", family_picture(96, 48)));
    pictures->addWidget(ui::picture(this, "Picture2", water_body_picture(160, 220)));
    pictures->addStretch();
    top->addLayout(pictures);
    top->addLayout(texts, 1);

    QPushButton* about_vx = ui::command_button(this, "AboutVX", "&About VORNEX");
    QPushButton* about_kot = ui::command_button(this, "AboutKOT", "About KOT");
    QPushButton* disclaimer = ui::command_button(this, "Disclaimer", "&Disclaimer");
    QPushButton* next = ui::command_button(this, "Next", "&Next");
    QPushButton* exit = ui::command_button(this, "Exit", "&Exit");
    ui::on_click(about_vx, [this] { AboutVX_Click(); });
    ui::on_click(about_kot, [] {});  // has no action
    ui::on_click(disclaimer, [this] { Disclaimer_Click(); });
    ui::on_click(next, [this] { Next_Click(); });
    ui::on_click(exit, [this] { Exit_Click(); });

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(about_vx);
    buttons->addWidget(about_kot);
    buttons->addWidget(disclaimer);
    buttons->addStretch();
    buttons->addWidget(next);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::rule(this, "Line1"));
    layout->addLayout(top, 1);
    layout->addWidget(ui::rule(this, "Line2"));
    layout->addLayout(buttons);
    resize(620, 400);
}

void frmMain::Form_Load() {
    set_caption(WizardCaption());
    lblUpdate->setText(QString("SEDTRACE v") + kProgramVersion + " - Last modified on " + kReleaseDate);
    lblSummary->setText(QString("SEDTRACE is a contaminant fate model for surface water ") +
                        "systems where contaminant loadings and in-place contaminated " + "sediments can be included.");
    Label2->setText("Original development:");
    Label3->setText(kCreditFirst);
    Label4->setText(kCreditNow);
    Label5->setText(kContacts);

    ProjectData& pd = project_data();
    if (pd.DisclaimerShown == 0) {
        // The disclaimer stands alone until the time is up or its Next ends the wait.
        ui::show_form(VXWzDis::kFormName);
        pd.DisclaimerUntil = ui::clock().now_seconds() + kSplashSeconds;
        while (ui::clock().now_seconds() < pd.DisclaimerUntil) ui::clock().pump(kSplashPumpMs);
        ui::unload_form(VXWzDis::kFormName);
        pd.DisclaimerShown = 1;
    }
}

void frmMain::AboutVX_Click() { ui::show_modal(VXWzAbt::kFormName, this); }

void frmMain::Disclaimer_Click() { ui::show_modal(VXWzDis::kFormName, this); }

void frmMain::Next_Click() { ui::change_page(kFormName, "KtWzSelOp"); }

void frmMain::Exit_Click() { EndProgram(project_data()); }

}  // namespace sedtrace
