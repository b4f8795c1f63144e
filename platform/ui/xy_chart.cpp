#include "platform/ui/xy_chart.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QList>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// Short labels for values of any size (1e+11, 0.25, 2).
constexpr const char* kDefaultLabelFormat = "%.4g";

}  // namespace

XYChart::XYChart(QWidget* parent, const char* name)
    : QWidget(parent), m_chart(new QChart()), m_axis_x(new QValueAxis()), m_axis_y(new QValueAxis()) {
    setObjectName(name);
    m_chart->legend()->hide();
    m_axis_x->setLabelFormat(kDefaultLabelFormat);
    m_axis_y->setLabelFormat(kDefaultLabelFormat);
    m_chart->addAxis(m_axis_x, Qt::AlignBottom);
    m_chart->addAxis(m_axis_y, Qt::AlignLeft);
    m_view = new QChartView(m_chart, this);
    m_view->setRenderHint(QPainter::Antialiasing);
    // Redrawn whole: pictures drawn one after another otherwise leave traces of
    // smoothed lines that reach past what a partial update repaints.
    m_view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

XYChart::~XYChart() = default;

void XYChart::set_chart_type(int type) { m_type = type; }

std::size_t XYChart::cell(int row, int column) const {
    return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(m_columns) +
           static_cast<std::size_t>(column - 1);
}

void XYChart::set_column_count(int columns) {
    columns = std::max(columns, 0);
    std::vector<double> cells(static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(columns), 0.0);
    for (int r = 1; r <= m_rows; ++r)
        for (int c = 1; c <= std::min(columns, m_columns); ++c)
            cells[static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(columns) + (c - 1)] = data(r, c);
    m_columns = columns;
    m_cells = std::move(cells);
}

void XYChart::set_row_count(int rows) {
    m_rows = std::max(rows, 0);
    m_cells.resize(static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_columns), 0.0);
}

void XYChart::set_data(int row, int column, double value) {
    if (row < 1 || row > m_rows || column < 1 || column > m_columns) return;
    m_cells[cell(row, column)] = value;
}

double XYChart::data(int row, int column) const {
    if (row < 1 || row > m_rows || column < 1 || column > m_columns) return 0;
    return m_cells[cell(row, column)];
}

void XYChart::set_series(int series, const std::vector<double>& x, const std::vector<double>& y) {
    if (series < 1) return;
    const int rows = static_cast<int>(std::min(x.size(), y.size()));
    if (m_columns < 2 * series) set_column_count(2 * series);
    set_row_count(rows);
    for (int j = 1; j <= rows; ++j) {
        m_cells[cell(j, 2 * series - 1)] = x[static_cast<std::size_t>(j - 1)];
        m_cells[cell(j, 2 * series)] = y[static_cast<std::size_t>(j - 1)];
    }
    refresh();
}

void XYChart::set_title(const QString& title) { m_chart->setTitle(title); }
QString XYChart::title() const { return m_chart->title(); }

void XYChart::set_axis_title(Axis a, const QString& title) { axis(a)->setTitleText(title); }
QString XYChart::axis_title(Axis a) const { return axis(a)->titleText(); }

void XYChart::set_axis_scale(Axis a, double minimum, double maximum) {
    m_auto[a] = false;
    axis(a)->setRange(minimum, maximum > minimum ? maximum : minimum + 1);
}

void XYChart::set_axis_auto(Axis a) {
    m_auto[a] = true;
    scale_axes();
}

double XYChart::axis_minimum(Axis a) const { return axis(a)->min(); }
double XYChart::axis_maximum(Axis a) const { return axis(a)->max(); }

void XYChart::set_axis_divisions(Axis a, int divisions) {
    axis(a)->setTickType(QValueAxis::TicksFixed);
    axis(a)->setTickCount(std::max(divisions, 1) + 1);
}

void XYChart::set_axis_reversed(Axis a, bool reversed) { axis(a)->setReverse(reversed); }

void XYChart::set_label_format(Axis a, const QString& format) {
    axis(a)->setLabelFormat(format.isEmpty() ? QString(kDefaultLabelFormat) : format);
}

QString XYChart::label_format(Axis a) const { return axis(a)->labelFormat(); }

QLineSeries* XYChart::series_at(int series) const {
    return series >= 1 && series <= static_cast<int>(m_series.size()) ? m_series[static_cast<std::size_t>(series - 1)]
                                                                      : nullptr;
}

void XYChart::refresh() {
    const int wanted = m_type == kChartTypeXY ? m_columns / 2 : 0;
    while (static_cast<int>(m_series.size()) > wanted) {
        QLineSeries* s = m_series.back();
        m_series.pop_back();
        m_chart->removeSeries(s);
        delete s;
    }
    while (static_cast<int>(m_series.size()) < wanted) {
        auto* s = new QLineSeries();
        m_chart->addSeries(s);
        s->attachAxis(m_axis_x);
        s->attachAxis(m_axis_y);
        m_series.push_back(s);
    }
    for (int k = 1; k <= wanted; ++k) {
        QList<QPointF> points;
        points.reserve(m_rows);
        for (int j = 1; j <= m_rows; ++j) points.append(QPointF(data(j, 2 * k - 1), data(j, 2 * k)));
        m_series[static_cast<std::size_t>(k - 1)]->replace(points);
    }
    scale_axes();
}

void XYChart::scale_axes() {
    for (Axis a : {kX, kY}) {
        if (!m_auto[a]) continue;
        double lo = INFINITY, hi = -INFINITY;
        for (std::size_t k = 0; k < m_series.size(); ++k) {
            for (int j = 1; j <= m_rows; ++j) {
                const double v = data(j, 2 * static_cast<int>(k) + (a == kX ? 1 : 2));
                if (!std::isfinite(v)) continue;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
        if (lo > hi) {
            lo = 0;
            hi = 1;
        } else if (lo == hi) {
            const double pad = lo == 0 ? 1 : std::fabs(lo) * 0.1;
            lo -= pad;
            hi += pad;
        }
        axis(a)->setRange(lo, hi);
        axis(a)->applyNiceNumbers();
    }
}

int XYChart::point_count(int series) const {
    const QLineSeries* s = series_at(series);
    return s ? static_cast<int>(s->count()) : 0;
}

QPointF XYChart::point(int series, int index) const {
    const QLineSeries* s = series_at(series);
    return s && index >= 0 && index < s->count() ? s->at(index) : QPointF();
}

QImage XYChart::picture() { return grab().toImage(); }

}  // namespace ui
