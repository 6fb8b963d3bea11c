// The dialog that moves ticked products into one category: its title names the target, a
// list 420 × 420 offers every product outside it with a tick, and Cancel and Save end
// it. The list is a view over MoveChoices, so a few thousand products hold a few widgets,
// and the screen hands it each new product list while it is open: the rows follow their
// products and keep their ticks, the scroll and the focus.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "data/repositories/queries/queries.h"
#include "l10n/app_localizations.h"

class QListView;

namespace morvane {

class MoveChoices;

class CategoryMoveDialog : public QDialog {
  Q_OBJECT

 public:
  CategoryMoveDialog(const AppLocalizations& texts, std::string target, QWidget* parent);

  const std::string& target() const { return target_; }
  // The products to offer, in the list's order.
  void setProducts(const std::vector<Item>& products);
  MoveChoices* choices() const { return choices_; }
  QListView* list() const { return list_; }

 private:
  std::string target_;
  std::string noCategory_;
  MoveChoices* choices_;
  QListView* list_;
};

}  // namespace morvane
