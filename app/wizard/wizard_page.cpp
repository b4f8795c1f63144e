#include "app/wizard/wizard_page.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/end_program.h"
#include "app/shell/save_project.h"
#include "app/shell/wizard_caption.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"

namespace sedtrace {
namespace {

bool unsaved(const ProjectData& pd) { return pd.ProjectChanged || pd.ModelParametersChanged; }

}  // namespace

WizardPage::WizardPage(const char* form_name, PageFrame frame, std::vector<FieldSpec> fields)
    : InputForm(form_name, frame.help_page, std::move(fields)), m_frame(frame) {
    Back = ui::command_button(this, "Back", "&Back");
    Next = ui::command_button(this, "Next", "&Next");
    Exit = ui::command_button(this, "Exit", "E&xit");
    Save = ui::command_button(this, "Save", "Save");
    Help = ui::command_button(this, "Help", "&Help");
    connect_button(Back, [this] { Back_Click(); });
    connect_button(Next, [this] { Next_Click(); });
    connect_button(Exit, [this] { Exit_Click(); });
    connect_button(Save, [this] { Save_Click(); });
    connect_button(
        Help, [this] { Help_Click(); }, kKeepsFieldButton);

    auto* buttons = new QHBoxLayout();
    if (m_frame.references) {
        cmdRefs = ui::command_button(this, "cmdRefs", "References");
        connect_button(
            cmdRefs, [this] { cmdRefs_Click(); }, kKeepsFieldButton);
        buttons->addWidget(cmdRefs);
    }
    buttons->addWidget(Help);
    buttons->addWidget(Save);
    buttons->addStretch();
    buttons->addWidget(Back);
    buttons->addWidget(Next);
    buttons->addWidget(Exit);

    m_body = new QVBoxLayout();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_body, 1);
    layout->addWidget(ui::rule(this, "lineButtons"));
    layout->addLayout(buttons);
}

void WizardPage::Form_Load() {
    set_caption(WizardCaption());
    pd.FormLoading = true;
    struct Loaded {
        ProjectData& pd;
        ~Loaded() { pd.FormLoading = false; }
    } loaded{pd};
    before_fill();
    fill_boxes();
    fill_reference_labels();
    load_settings();
    set_save_enabled(pd.ProjectChanged);
}

QLabel* WizardPage::heading(const char* name, const char* text) {
    QLabel* l = ui::label(this, name, text);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}

void WizardPage::showEvent(QShowEvent* event) {
    if (!m_tab_order_set) {
        // The page's own controls as they stand, then the frame's buttons below them.
        ui::set_tab_order_by_layout(this);
        m_tab_order_set = true;
    }
    InputForm::showEvent(event);
}

void WizardPage::closeEvent(QCloseEvent* event) {
    if (is_unloading()) {
        InputForm::closeEvent(event);
        return;
    }
    // Closing the page would end the program: unsaved work gets Exit's question.
    event->ignore();
    if (commit_focused_box()) Exit_Click();
}

void WizardPage::go_to(const std::string& page) { ui::change_page(form_name(), page); }

void WizardPage::report_invalid_values() {
    ui::MsgBox("One or more values are invalid.", basic::OKOnly | basic::Exclamation);
}

void WizardPage::Back_Click() { go_to(m_frame.previous); }

void WizardPage::Next_Click() {
    // A number left in a box that the project did not take would otherwise
    // look as if it went on with the page.
    if (page_test() && every_text_taken())
        go_to(m_frame.next);
    else
        report_invalid_values();
}

void WizardPage::Exit_Click() {
    // Run parameters changed count as unsaved work on every page.
    if (!unsaved(pd)) EndProgram(pd);
    switch (ui::MsgBox("Do you want to save files before exiting?", basic::YesNoCancel)) {
        case basic::MsgBoxAnswer::Yes:
            Save_Click();
            if (!unsaved(pd)) EndProgram(pd);
            break;
        case basic::MsgBoxAnswer::No: EndProgram(pd);
        default: break;
    }
}

void WizardPage::Save_Click() { Save->setEnabled(!SaveProject(pd)); }

void WizardPage::Help_Click() { show_help(pd.CurrentField); }

void WizardPage::cmdRefs_Click() { cite_reference_of_current_field(); }

}  // namespace sedtrace
