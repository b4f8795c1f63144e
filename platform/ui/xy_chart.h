// The chart control of the pages: an XY chart over Qt Charts with the
// operations the pages use of the original's chart control. Data stand in
// rows and columns counted from 1, as the control counts them: with 2k
// columns, column 2k - 1 holds the x values and column 2k the y values of
// series k, one point a row. Axes scale themselves to the data unless a
// scale is set.
//
//   chart.set_chart_type(ui::XYChart::kChartTypeXY);
//   chart.set_column_count(2);
//   chart.set_row_count(n);
//   for (int j = 1; j <= n; ++j) { chart.set_data(j, 1, t[j]); chart.set_data(j, 2, c[j]); }
//   chart.refresh();
//
// set_series hands a whole series over at once (and refreshes), for long
// series and for pictures drawn one after another.
#pragma once

#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <vector>

class QChart;
class QChartView;
class QLineSeries;
class QValueAxis;

namespace ui {

class XYChart : public QWidget {
    Q_OBJECT

public:
    enum Axis { kX, kY };
    static constexpr int kChartTypeXY = 16;  // the control's two-dimensional XY type

    XYChart(QWidget* parent, const char* name);
    ~XYChart() override;

    void set_chart_type(int type);
    int chart_type() const { return m_type; }

    // Emptying counts: setting a count keeps the data that still fit.
    void set_column_count(int columns);
    void set_row_count(int rows);
    int column_count() const { return m_columns; }
    int row_count() const { return m_rows; }
    void set_data(int row, int column, double value);
    double data(int row, int column) const;
    // Series k (from 1) as a whole: its rows become x.size() (the longer of
    // the two lengths is cut to the shorter).
    void set_series(int series, const std::vector<double>& x, const std::vector<double>& y);

    void set_title(const QString& title);
    QString title() const;
    void set_axis_title(Axis axis, const QString& title);
    QString axis_title(Axis axis) const;
    // A fixed scale (an empty range shows as minimum to minimum + 1);
    // set_axis_auto returns to scaling with the data.
    void set_axis_scale(Axis axis, double minimum, double maximum);
    void set_axis_auto(Axis axis);
    double axis_minimum(Axis axis) const;
    double axis_maximum(Axis axis) const;
    // Major divisions of a fixed scale (a label at each end of each).
    void set_axis_divisions(Axis axis, int divisions);
    // Values growing downward (or to the left), as depths are drawn.
    void set_axis_reversed(Axis axis, bool reversed);
    // printf-style format of the axis labels ("%.2f", "%.1e"); "" is the
    // chart's own.
    void set_label_format(Axis axis, const QString& format);
    QString label_format(Axis axis) const;

    // Draws the data as they stand.
    void refresh();

    // What is drawn: the points of series k.
    int point_count(int series) const;
    QPointF point(int series, int index) const;

    // The chart as it is shown, for printing and the clipboard.
    QImage picture();

private:
    QValueAxis* axis(Axis a) const { return a == kX ? m_axis_x : m_axis_y; }
    void scale_axes();
    std::size_t cell(int row, int column) const;
    QLineSeries* series_at(int series) const;

    int m_type = kChartTypeXY;
    int m_rows = 0;
    int m_columns = 0;
    std::vector<double> m_cells;  // row after row
    bool m_auto[2] = {true, true};

    QChart* m_chart;
    QChartView* m_view;
    QValueAxis* m_axis_x;
    QValueAxis* m_axis_y;
    std::vector<QLineSeries*> m_series;
};

}  // namespace ui
