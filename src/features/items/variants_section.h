// The variants block of a product page: a variant names its parent, a product without
// options may offer to make variants, and a parent lists its variants. Rules live in
// VariantsSectionModel and MakeVariantsModel. showMakeVariants opens the dialog that
// makes variants for a product and, once they are made, says how many.
#pragma once

#include <QWidget>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "data/local/tables.h"
#include "features/items/variants_section_model.h"

class QLabel;
class QVBoxLayout;

namespace morvane {

class VariantsSection : public QWidget {
  Q_OBJECT

 public:
  VariantsSection(ProviderContainer& container, Item product, QWidget* parent = nullptr);

 private:
  // What the block shows, compared with what it showed before it is drawn again.
  struct Face {
    int shows = 0;
    std::string parentId;
    std::string parentTitle;
    std::string ownValues;
    bool mayMake = false;
    std::string header;
    std::string optionNames;
    std::vector<VariantListRow> rows;
    bool operator==(const Face&) const = default;
  };

  void follow();
  void redraw();
  void draw(const Face& face);
  // The variant rows of a parent, kept by key: only rows that came or went are made or
  // removed, the others take their new texts.
  void showRows(const std::vector<VariantListRow>& rows);
  void open(const std::string& itemId);

  ProviderContainer& container_;
  Item product_;
  std::vector<Subscription> watches_;
  QVBoxLayout* rows_ = nullptr;
  std::optional<Face> face_;
  QLabel* title_ = nullptr;
  QVBoxLayout* variantRows_ = nullptr;
  std::map<std::string, QWidget*> shownRows_;
  bool redrawQueued_ = false;
};

// Opens the make-variants dialog over context for the product.
void showMakeVariants(QWidget* context, ProviderContainer& container, const Item& product);

}  // namespace morvane
