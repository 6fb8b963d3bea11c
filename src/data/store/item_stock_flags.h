// Whether items track stock, as the bill postings ask for each line's item. One lookup
// reads every id not known yet in one statement; what it learnt is kept by the holder for
// as long as it says (one pulled page), and only when nothing but item operations applied
// through the same store can change the items meanwhile.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "data/local/app_database.h"

namespace morvane {

class ItemStockFlags {
 public:
  // For each id: true when an item with that id (deleted or not) tracks stock.
  std::unordered_map<std::string, bool> of(AppDatabase& db, const std::vector<std::string>& ids);
  // Forgets everything read; for when items may have changed.
  void forget() { known_.clear(); }

 private:
  std::unordered_map<std::string, bool> known_;
};

}  // namespace morvane
