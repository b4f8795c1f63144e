#include "platform/ui/data_grid.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <set>

#include "platform/basic/number_parse.h"
#include "platform/basic/number_text.h"

namespace ui {
namespace {

// Cells take only what can become a number (or nothing) while it is typed.
class NumberDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            static const QRegularExpression number(R"(\s*[+-]?(\d+\.?\d*|\.\d*)?([eEdD][+-]?\d*)?\s*)");
            line->setValidator(new QRegularExpressionValidator(number, line));
            line->setAlignment(Qt::AlignRight);
        }
        return editor;
    }
};

// Delete on the grid: selected whole rows go, otherwise the selected cells empty.
class DeleteKey : public QObject {
public:
    DeleteKey(QTableView* grid, Recordset* records) : QObject(grid), m_grid(grid), m_records(records) {
        grid->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete) return false;
        std::set<int> rows;
        for (const QModelIndex& r : m_grid->selectionModel()->selectedRows()) rows.insert(r.row());
        if (!rows.empty()) {
            for (auto it = rows.rbegin(); it != rows.rend(); ++it) m_records->remove_records(*it, 1);
        } else {
            for (const QModelIndex& cell : m_grid->selectionModel()->selectedIndexes())
                m_records->clear_cell(cell.row(), cell.column());
        }
        return true;
    }

private:
    QTableView* m_grid;
    Recordset* m_records;
};

}  // namespace

Recordset::Recordset(const QString& field0, const QString& field1, QObject* parent)
    : QAbstractTableModel(parent), m_fields{field0, field1} {}

void Recordset::set_records(std::vector<Record> records) {
    beginResetModel();
    m_records = std::move(records);
    endResetModel();
}

void Recordset::add_record(const Record& record) {
    const int row = static_cast<int>(m_records.size());
    beginInsertRows({}, row, row);
    m_records.push_back(record);
    endInsertRows();
}

void Recordset::clear() { set_records({}); }

void Recordset::clear_cell(int row, int field) {
    if (row < 0 || row >= static_cast<int>(m_records.size()) || field < 0 || field > 1) return;
    m_records[static_cast<std::size_t>(row)][static_cast<std::size_t>(field)].reset();
    emit dataChanged(index(row, field), index(row, field));
}

void Recordset::remove_records(int first, int count) {
    const int size = static_cast<int>(m_records.size());
    if (first < 0 || count <= 0 || first >= size) return;
    const int last = std::min(size, first + count) - 1;
    beginRemoveRows({}, first, last);
    m_records.erase(m_records.begin() + first, m_records.begin() + last + 1);
    endRemoveRows();
}

int Recordset::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_records.size()) + 1;
}

int Recordset::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant Recordset::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    if (index.row() >= static_cast<int>(m_records.size())) return QString();
    const std::optional<double>& cell =
        m_records[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
    return cell ? QString::fromStdString(basic::number_text(*cell)) : QString();
}

bool Recordset::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const std::string text = value.toString().trimmed().toStdString();
    std::optional<double> cell;
    if (!text.empty()) {
        const basic::Result<double> number = basic::parse_number(text);
        if (!number.ok()) return false;
        cell = number.value();
    }
    const int row = index.row();
    if (row == static_cast<int>(m_records.size())) {
        if (!cell) return false;  // nothing typed into the new row
        Record record;
        record[static_cast<std::size_t>(index.column())] = cell;
        add_record(record);
        return true;
    }
    m_records[static_cast<std::size_t>(row)][static_cast<std::size_t>(index.column())] = cell;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags Recordset::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVariant Recordset::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return section >= 0 && section < 2 ? m_fields[section] : QVariant();
    return section == static_cast<int>(m_records.size()) ? QString("*") : QString::number(section + 1);
}

QTableView* data_grid(QWidget* parent, const char* name, Recordset* records, std::array<int, 2> widths_twips) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(records);
    grid->setItemDelegate(new NumberDelegate(grid));
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                          QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    // 1440 twips an inch.
    const double pixels_per_twip = grid->logicalDpiX() / 1440.0;
    for (int c = 0; c < 2; ++c)
        grid->setColumnWidth(c, static_cast<int>(widths_twips[static_cast<std::size_t>(c)] * pixels_per_twip + 0.5));
    new DeleteKey(grid, records);
    return grid;
}

}  // namespace ui
