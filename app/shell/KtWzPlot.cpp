#include "app/shell/KtWzPlot.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/result_plot.h"
#include "app/shell/wizard_caption.h"
#include "platform/basic/text_trim.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_box.h"
#include "platform/ui/print_form.h"

namespace sedtrace {

KtWzPlot::KtWzPlot() : ui::Form(kFormName), pd(project_data()) {
    MSChart1 = new ui::XYChart(this, "MSChart1");
    Back = ui::command_button(this, "Back", "&Back");
    print1 = ui::command_button(this, "print1", "&Print");
    ui::on_click(Back, [this] { Unload(); });
    ui::on_click(print1, [this] { print1_Click(); });

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(print1);
    buttons->addStretch();
    buttons->addWidget(Back);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MSChart1, 1);
    layout->addLayout(buttons);
    resize(760, 540);
}

void KtWzPlot::Form_Load() {
    set_caption(WizardCaption());
    draw();
}

void KtWzPlot::draw() {
    MSChart1->set_chart_type(ui::XYChart::kChartTypeXY);
    MSChart1->set_series(1, {}, {});
    const PlotKind* kind = plot_kind(pd.PlotKind);
    if (kind == nullptr) {
        MSChart1->set_title("");
        ui::MsgBox("No plot selected");
        return;
    }
    const int16_t i = pd.CurContaminant;
    // A name taken from the compound database is blank-filled to 20 characters.
    const std::string name =
        i >= 1 && i <= kMaxConstituents ? std::string(basic::trim_blanks(pd.ChemName(i))) : std::string();
    MSChart1->set_title(QString::fromStdString(name + kind->title));
    MSChart1->set_axis_title(ui::XYChart::kY, kind->value_axis);
    MSChart1->set_axis_title(ui::XYChart::kX, kTimeAxisTitle);
    const PlotSeries series = plot_series(pd, pd.PlotKind, i);
    MSChart1->set_series(1, series.time, series.value);
    if (!series.problem.empty()) ui::MsgBox(series.problem, basic::OKOnly | basic::Exclamation);
}

void KtWzPlot::print1_Click() {
    // The page is printed as it is shown, without its buttons.
    Back->hide();
    print1->hide();
    ui::print_form(*this, MSChart1->title().trimmed().toStdString() + ".pdf");
    Back->show();
    print1->show();
}

}  // namespace sedtrace
