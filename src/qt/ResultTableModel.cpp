/*
 * Presents the grid store to Qt's views by translating between two row numberings: reads add 1 to
 * a table row to reach the grid row, change notices subtract it again. The model holds only a
 * reference to the store, so the store must outlive it. For a count change, the Begin call comes
 * before the store changes and the End call after it, both with the same two counts, because Qt's
 * views and persistent indexes rely on that bracket.
 */
#include "qt/ResultTableModel.h"

#include "controls/StringGrid.h"
#include "qt/QtString.h"

namespace qtui {

ResultTableModel::ResultTableModel(const controls::StringGrid& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store) {}

int ResultTableModel::rowCount(const QModelIndex& parent) const {
  // A valid parent means a cell is being asked for its children, and a flat table has none.
  return parent.isValid() ? 0 : store_.RowCount() - 1;
}

int ResultTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : store_.ColCount();
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
    return {};
  }
  return ToQString(store_.Cell(index.column(), index.row() + 1));
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= store_.ColCount()) {
    return {};
  }
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
    return ToQString(store_.Cell(section, 0));
  }
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
  }
  return {};
}

Qt::ItemFlags ResultTableModel::flags(const QModelIndex& index) const {
  // Shown, never selected or edited: the list takes no input.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

void ResultTableModel::BeginRowCountChange(int oldCount, int newCount) {
  if (newCount > oldCount) {
    // Both ends are inclusive table rows: growing the grid from 3 rows to 5 adds table rows 2 and
    // 3, that is 3 - 1 to 5 - 2.
    beginInsertRows({}, oldCount - 1, newCount - 2);
  } else if (newCount < oldCount) {
    beginRemoveRows({}, newCount - 1, oldCount - 2);
  }
}

void ResultTableModel::EndRowCountChange(int oldCount, int newCount) {
  if (newCount > oldCount) {
    endInsertRows();
  } else if (newCount < oldCount) {
    endRemoveRows();
  }
}

void ResultTableModel::BeginColCountChange(int oldCount, int newCount) {
  if (newCount > oldCount) {
    // Columns have no header offset: going from 2 to 4 inserts columns 2 to 3.
    beginInsertColumns({}, oldCount, newCount - 1);
  } else if (newCount < oldCount) {
    beginRemoveColumns({}, newCount, oldCount - 1);
  }
}

void ResultTableModel::EndColCountChange(int oldCount, int newCount) {
  if (newCount > oldCount) {
    endInsertColumns();
  } else if (newCount < oldCount) {
    endRemoveColumns();
  }
}

void ResultTableModel::CellChanged(int col, int row) {
  if (col < 0 || col >= store_.ColCount() || row < 0 || row >= store_.RowCount()) {
    return;  // kept by the store, not shown
  }
  if (row == 0) {
    emit headerDataChanged(Qt::Horizontal, col, col);
  } else {
    const QModelIndex cell = index(row - 1, col);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
  }
}

}  // namespace qtui
