// The bulk editor's grid: a table model over BulkEditorModel (tick, number, name, then the
// columns of the view) and the delegate that makes a cell's editor (a box, a dropdown or
// the count button) for the rows the screen keeps in view. Typing goes straight into the
// model, so tints and outlines follow every keystroke. UI thread only.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include <optional>
#include <vector>

#include "features/items/bulk_edit_model.h"

namespace morvane {

class AppLocalizations;

class BulkEditGrid : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kFixedColumns = 3;  // tick, number, name
  enum Role { badRole = Qt::UserRole + 1, cellRole, valueRole, unitRole };

  BulkEditGrid(BulkEditorModel& model, const AppLocalizations& texts, QObject* parent = nullptr);

  // Takes the model's rows and columns afresh; given products replace the model's list
  // inside the reset, so no view ever sees rows of the old list.
  void reload(std::optional<std::vector<ItemStock>> products = std::nullopt);
  // After an edit: reloads when the rows shown changed, else repaints the row (every row
  // for -1).
  void edited(int row);
  // The tint of a pending cell is the look's: after a change of look every cell is drawn,
  // and its editor styled, again.
  void restyle();

  const ItemStock* productAt(int row) const;
  const BulkColumn* columnAt(int column) const;
  int columnOf(const std::string& key) const;
  // The entries of a rate or with-tax dropdown: label and value.
  std::vector<std::pair<QString, QVariant>> choices(const QModelIndex& index) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 signals:
  // Something the page's lines show changed: a tick or a pending edit.
  void changedState();
  void countRequested(int row);

 private:
  QString display(const ItemStock& product, const BulkColumn& column) const;

  BulkEditorModel& model_;
  const AppLocalizations& texts_;
  std::vector<const ItemStock*> rows_;
  std::vector<BulkColumn> columns_;
};

class BulkEditDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
};

}  // namespace morvane
