// The variants block of a product page: a variant names its parent, a product without
// options may offer to make variants, and a parent lists its variants. Rules live in
// VariantsSectionModel and MakeVariantsModel. showMakeVariants opens the dialog that
// makes variants for a product and, once they are made, says how many.
#pragma once

#include <QWidget>

#include <vector>

#include "app/state/container.h"
#include "data/local/tables.h"

class QVBoxLayout;

namespace morvane {

class VariantsSection : public QWidget {
  Q_OBJECT

 public:
  VariantsSection(ProviderContainer& container, Item product, QWidget* parent = nullptr);

 private:
  void follow();
  void redraw();
  void open(const std::string& itemId);

  ProviderContainer& container_;
  Item product_;
  std::vector<Subscription> watches_;
  QVBoxLayout* rows_ = nullptr;
  bool redrawQueued_ = false;
};

// Opens the make-variants dialog over context for the product.
void showMakeVariants(QWidget* context, ProviderContainer& container, const Item& product);

}  // namespace morvane
