// The rules of the categories page: who may change categories, the categories in use
// with their counts by exact text (Tea and tea are two), sorted by their lower-case
// forms, the products without one, what a rename writes, the products the move dialog
// offers for a target and the ticked ids in the order they were ticked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/repositories/queries/queries.h"

namespace morvane {

struct CategoryCount {
  std::string category;
  std::int64_t count = 0;
  bool operator==(const CategoryCount&) const = default;
};

struct CategoryRename {
  std::string from;
  std::optional<std::string> to;  // none takes the category away
  bool operator==(const CategoryRename&) const = default;
};

class CategoriesModel {
 public:
  static constexpr int kNameMax = 50;

  // Change controls show where the computer may write and the rights the user may see
  // include "items".
  static bool mayChange(bool canWrite, const std::vector<std::string>& rights);

  void setItems(std::vector<ItemStock> items) { items_ = std::move(items); }
  const std::vector<ItemStock>& items() const { return items_; }

  std::vector<CategoryCount> categories() const;
  std::int64_t withoutCategory() const;

  // Nothing for a cancel or the same text; an empty text becomes none.
  static std::optional<CategoryRename> rename(const std::string& from,
                                              const std::optional<std::string>& answer);

  // Every product whose category is not the target, in the list's order.
  std::vector<Item> movable(const std::string& target) const;

 private:
  std::vector<ItemStock> items_;
};

// The ticks of one move dialog.
class MoveTicks {
 public:
  void set(const std::string& itemId, bool ticked);
  bool ticked(const std::string& itemId) const;
  const std::vector<std::string>& ids() const { return ids_; }

 private:
  std::vector<std::string> ids_;
};

}  // namespace morvane
