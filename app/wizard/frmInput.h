// The external loading-data dialog: the current constituent's three
// time-varying loading series (water flux, atmospheric deposition,
// groundwater flux), each a table of time and flux in a data grid, each
// fillable from a loading-data file (loading_data.h): a file read whole
// replaces its table, one that cannot be read leaves it as it was. The
// tables are the dialog's own until OK, which takes all three into the
// project or, while a row lacks its time or flux, none and says which;
// Cancel keeps the project's series.
#pragma once

#include <array>

#include "app/core/loading_data.h"
#include "app/core/project_data.h"
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class CommonDialog;
class Recordset;
}  // namespace ui

namespace sedtrace {

class frmInput : public ui::Form {
public:
    static constexpr const char* kFormName = "frmInput";
    frmInput();
    void Form_Load() override;

private:
    struct Section {
        const char* title;  // the section's label
        PerConstituent<FluxSeries> ProjectData::*series;
        const char* read_failure;  // message of a file that cannot be read
        ui::Recordset* table = nullptr;
        QTableView* grid = nullptr;
        QLineEdit* file = nullptr;
    };

    // The families of the sections' tasks (FillWffGrid, ClearWffGrid, ReadWffLoadFile ...).
    void fill_grid(Section& s);
    void browse(Section& s);
    void read_load_file(Section& s);

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdClear_Click();
    void Help_Click();

    ProjectData& pd;
    // Water flux, atmospheric, groundwater.
    std::array<Section, 3> m_sections;
    ui::CommonDialog* cmnDlg;
};

}  // namespace sedtrace
