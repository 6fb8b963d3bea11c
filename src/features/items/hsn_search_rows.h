// The rows of the HSN/SAC search dialog as a Qt list: each match's whole label, wrapped to
// the list's width and never cut, over where it comes from. The dialog hands over all its
// matches after each keystroke or change of the shop's codes, and the model follows each
// row by its code, so the rows that stay keep their place, the current row and the scroll.
// A tap, or Enter on the current row, picks a row's code.
#pragma once

#include <QListView>

#include <string>
#include <vector>

#include "core/ui/views/keyed_rows.h"
#include "features/items/hsn_suggestions.h"

namespace morvane {

class HsnRows : public KeyedRows<HsnChoice> {
 public:
  explicit HsnRows(QObject* parent = nullptr);

  void setChoices(std::vector<HsnChoice> choices);
  // The row of code, or an invalid index.
  QModelIndex indexOf(const std::string& code) const;
  const HsnChoice& choice(const QModelIndex& index) const;
  // The display and accessible texts; the row's key ("hsn-pick-" + code) as Qt::UserRole.
  QVariant data(const QModelIndex& index, int role) const override;
};

class HsnRowList : public QListView {
  Q_OBJECT

 public:
  explicit HsnRowList(QWidget* parent = nullptr);

  HsnRows* rows() const { return rows_; }
  void setChoices(std::vector<HsnChoice> choices);

 signals:
  void picked(const std::string& code);

 private:
  HsnRows* rows_;
};

}  // namespace morvane
