// The label rows of the barcode generator as a Qt table model: the product's name, the
// count, the header, the four lines and a last column holding the row's remove mark (the
// bin icon with the delete tooltip, its element key under KeyRole). The screen hands over
// the rows after each change; rows that stay the same signal nothing, so a live change of
// the products leaves the table, its scroll and its current cell alone, and adding or
// removing a row inserts or removes that row only. No widget per row.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QString>

#include <array>
#include <vector>

#include "features/items/label_generator_model.h"

namespace morvane {

class LabelRowsTable : public QAbstractTableModel {
 public:
  static constexpr int kRemoveColumn = 7;
  enum Role { KeyRole = Qt::UserRole + 1 };

  // headings: the eight column headings (the last one empty); removeIcon and removeTip: the
  // remove mark's.
  LabelRowsTable(QStringList headings, QIcon removeIcon, QString removeTip,
                 QObject* parent = nullptr);

  void setRows(const std::vector<LabelRow>& rows);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  using Cells = std::array<QString, kRemoveColumn>;

  QStringList headings_;
  QIcon removeIcon_;
  QString removeTip_;
  std::vector<Cells> rows_;
};

}  // namespace morvane
