#include "app/wizard/frmInput.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/core/dialog_hook.h"
#include "app/shell/help_topic.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/message_box.h"

namespace sedtrace {
namespace {

constexpr const char* kConstituentFluxFailure = "An error occurred while reading the constituent flux data.";

struct SectionLayout {
    const char* label;
    const char* grid;
    const char* file;
    const char* browse;
    const char* flux_field;
    int flux_width;  // twips
};
constexpr std::array<SectionLayout, 3> kLayouts{{
    {"lblWff", "wffGrid", "txtWFF", "btnBrwsWff", "Constituent Flux (g/yr)", 2500},
    {"lblAto", "atoGrid", "txtATO", "btnBrwsAto", "Constituent Flux (kg/m^2/yr)", 3000},
    {"lblGwf", "gwfGrid", "txtGWF", "btnBrwsGwf", "Constituent Flux (g/yr)", 2500},
}};

// The order in which OK and Clear go through the sections: atmospheric first.
constexpr std::array<std::size_t, 3> kOkOrder{1, 0, 2};

}  // namespace

frmInput::frmInput()
    : ui::Form(kFormName),
      pd(project_data()),
      m_sections{{{"Loading data from water flux", &ProjectData::WaterFlux, kConstituentFluxFailure},
                  {"Loading data from atmospheric transport", &ProjectData::AirFlux,
                   "An error occurred while reading the atmospheric flux data."},
                  {"Loading data from groundwater flux", &ProjectData::GroundWaterFlux, kConstituentFluxFailure}}} {
    cmnDlg = new ui::CommonDialog(this, "cmnDlg");
    auto* sections = new QHBoxLayout();
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        Section& s = m_sections[i];
        const SectionLayout& l = kLayouts[i];
        s.table = new ui::Recordset("Time (yr)", l.flux_field, this);
        s.grid = ui::data_grid(this, l.grid, s.table, {1500, l.flux_width});
        s.file = ui::text_box(this, l.file);
        QPushButton* browse = ui::command_button(this, l.browse, "Browse...");
        ui::on_click(browse, [this, &s] { this->browse(s); });

        auto* import = new QHBoxLayout();
        import->addWidget(ui::label(this, (std::string(l.label) + "Import").c_str(), "Import:"));
        import->addWidget(s.file, 1);
        import->addWidget(browse);
        auto* column = new QVBoxLayout();
        QLabel* title = ui::label(this, l.label, s.title);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        column->addWidget(title);
        column->addWidget(s.grid, 1);
        column->addLayout(import);
        sections->addLayout(column);
        // Room for both columns, the row numbers and a scroll bar.
        s.grid->setMinimumWidth(s.grid->columnWidth(0) + s.grid->columnWidth(1) + 60);
    }

    QPushButton* cmdOK = ui::command_button(this, "cmdOK", "&OK");
    QPushButton* cmdCancel = ui::command_button(this, "cmdCancel", "&Cancel");
    QPushButton* cmdClear = ui::command_button(this, "cmdClear", "C&lear");
    QPushButton* Help = ui::command_button(this, "Help", "&Help");
    ui::on_click(cmdOK, [this] { cmdOK_Click(); });
    ui::on_click(cmdCancel, [this] { cmdCancel_Click(); });
    ui::on_click(cmdClear, [this] { cmdClear_Click(); });
    ui::on_click(Help, [this] { Help_Click(); });
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(Help);
    buttons->addWidget(cmdClear);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sections, 1);
    layout->addLayout(buttons);
    resize(1040, 480);
}

void frmInput::Form_Load() {
    set_caption("External Loading Data");
    for (Section& s : m_sections) fill_grid(s);
}

void frmInput::fill_grid(Section& s) { s.table->set_records(series_rows((pd.*s.series)(pd.CurContaminant))); }

void frmInput::browse(Section& s) {
    std::string chosen;
    const basic::Status status = basic::run_guarded([&] {
        cmnDlg->DefaultExt = "*.*";
        cmnDlg->Filter = "All Files (*.*)|*.*";
        cmnDlg->FilterIndex = 1;
        cmnDlg->CancelError = true;
        cmnDlg->FileName = s.file->text().toStdString();
        HookDialog(pd);
        cmnDlg->ShowOpen();
        UnhookDialog(pd);
        chosen = cmnDlg->FileName;
    });
    if (!status.ok()) {
        // Cancelled: the box, the table and the series stay as they were.
        UnhookDialog(pd);
        return;
    }
    if (chosen.empty()) return;
    s.file->setText(QString::fromStdString(chosen));
    read_load_file(s);
}

void frmInput::read_load_file(Section& s) {
    LoadingBlock block = read_loading_block(s.file->text().toStdString(), pd.ChemName(pd.CurContaminant));
    // A file that cannot be read whole leaves the table as it was, so half a
    // series never goes on to OK looking complete.
    if (!block.status.ok()) {
        ui::MsgBox(s.read_failure, basic::OKOnly | basic::Critical, "File Read Error");
        return;
    }
    s.table->set_records(std::move(block.rows));
}

void frmInput::cmdOK_Click() {
    // All three tables are whole, or nothing is taken.
    for (std::size_t i : kOkOrder) {
        const Section& s = m_sections[i];
        const std::optional<std::size_t> row = first_incomplete_row(s.table->records());
        if (!row) continue;
        const int missing = s.table->records()[*row][0] ? 1 : 0;
        s.grid->setCurrentIndex(s.table->index(static_cast<int>(*row), missing));
        s.grid->setFocus(Qt::OtherFocusReason);
        ui::MsgBox("Row " + std::to_string(*row + 1) + " of \"" + s.title +
                       "\" has an empty cell. Enter both the time and the flux, or delete the row.",
                   basic::OKOnly | basic::Exclamation);
        return;
    }
    for (std::size_t i : kOkOrder) {
        const Section& s = m_sections[i];
        store_series_rows((pd.*s.series)(pd.CurContaminant), s.table->records());
    }
    pd.ProjectChanged = true;
    Unload();
}

void frmInput::cmdCancel_Click() { Unload(); }

void frmInput::cmdClear_Click() {
    for (std::size_t i : kOkOrder) {
        m_sections[i].table->clear();
        m_sections[i].file->clear();
    }
}

void frmInput::Help_Click() { ShowHelpTopic(this, "files/phys_prop.htm#tvc"); }

}  // namespace sedtrace
