#pragma once
// The result list's cells as a Qt table model, read straight from the grid's own store: no copy
// and no item per cell, so the list's length costs nothing per calculation. Row 0 of the grid is
// the header row and is offered as the horizontal header; table row r is grid row r + 1.

#include <QAbstractTableModel>

namespace controls {
class StringGrid;
}

namespace qtui {

class ResultTableModel final : public QAbstractTableModel {
 public:
  explicit ResultTableModel(const controls::StringGrid& store, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The grid tells the model about its changes; each call brackets one change of the store.
  void BeginRowCountChange(int oldCount, int newCount);
  void EndRowCountChange(int oldCount, int newCount);
  void BeginColCountChange(int oldCount, int newCount);
  void EndColCountChange(int oldCount, int newCount);
  void CellChanged(int col, int row);

 private:
  const controls::StringGrid& store_;
};

}  // namespace qtui
