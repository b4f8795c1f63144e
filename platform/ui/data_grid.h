// The data grid over an in-memory record table of two number fields, as the
// loading-data tables use it. A cell holds a number or nothing; the grid
// shows the records, and one more row below them (marked "*") where typing
// adds a record. Typing edits a cell (numbers with "." as the decimal point
// whatever the locale, an emptied cell holds nothing); Delete removes the
// whole rows that are selected, or empties the selected cells.
//
//   auto* table = new ui::Recordset("Time (yr)", "Constituent Flux (g/yr)", this);
//   QTableView* grid = ui::data_grid(this, "wffGrid", table, {1500, 2500});
//   table->set_records({{0.0, 1.5}, {1.0, std::nullopt}});
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class QTableView;
class QWidget;

namespace ui {

class Recordset : public QAbstractTableModel {
    Q_OBJECT

public:
    using Record = std::array<std::optional<double>, 2>;

    Recordset(const QString& field0, const QString& field1, QObject* parent = nullptr);

    const std::vector<Record>& records() const { return m_records; }
    void set_records(std::vector<Record> records);
    void add_record(const Record& record);
    void clear();
    // Empties the cell (a record's field), or removes records.
    void clear_cell(int row, int field);
    void remove_records(int first, int count);
    const QString& field_name(int field) const { return m_fields[static_cast<std::size_t>(field)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::array<QString, 2> m_fields;
    std::vector<Record> m_records;
};

// A grid named name over records, its two columns widths given in twips.
QTableView* data_grid(QWidget* parent, const char* name, Recordset* records, std::array<int, 2> widths_twips);

}  // namespace ui
