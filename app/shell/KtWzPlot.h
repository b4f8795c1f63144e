// The result plot page: one result series of a constituent against time
// (PlotKind of CurContaminant, set by the run page) on an XY chart, and its
// printing. A choice made on the run page while the page is open is drawn
// at once (draw()).
#pragma once

#include "app/core/project_data.h"
#include "platform/ui/form.h"
#include "platform/ui/xy_chart.h"

class QPushButton;

namespace sedtrace {

class KtWzPlot : public ui::Form {
public:
    static constexpr const char* kFormName = "KtWzPlot";
    KtWzPlot();
    void Form_Load() override;

    // Draws the run page's current choice. A kind outside 1..6 shows "No
    // plot selected", a conversion that cannot be made says why; the chart
    // is then empty.
    void draw();

    ui::XYChart* MSChart1;

private:
    void print1_Click();

    ProjectData& pd;
    QPushButton* Back;
    QPushButton* print1;
};

}  // namespace sedtrace
