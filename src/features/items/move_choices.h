// The products the category move dialog offers, as a list model with a tick on each row:
// the dialog hands over the whole offer after each change of the product list and the
// rows follow their products by id, so the list keeps its scroll, its current row and
// every tick. A product no longer offered loses its tick, so Save moves only what shows.
#pragma once

#include <QString>

#include <string>
#include <vector>

#include "core/ui/views/keyed_rows.h"
#include "features/items/categories_model.h"

namespace morvane {

struct MoveChoice {
  std::string id;  // the product's id
  QString text;    // the name over its present category
  bool operator==(const MoveChoice&) const = default;
};

class MoveChoices : public KeyedRows<MoveChoice> {
 public:
  explicit MoveChoices(QObject* parent = nullptr);

  void setChoices(std::vector<MoveChoice> choices);
  // The ticked ids in the order they were ticked.
  const std::vector<std::string>& ticked() const { return ticks_.ids(); }
  void toggle(const QModelIndex& index);
  // The row of the product, or an invalid index.
  QModelIndex indexOf(const std::string& id) const;

  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  MoveTicks ticks_;
};

}  // namespace morvane
