// Whether items track stock, as the bill postings ask for each line's item. One lookup
// reads every id not known yet in one statement; what it learnt is kept by the holder for
// as long as it says (one pulled page), and only when nothing but item operations applied
// through the same store can change the items meanwhile.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/local/app_database.h"

namespace morvane {

class ItemStockFlags {
 public:
  // Reads what is not known yet of the ids, so tracks() answers for each of them.
  void learn(AppDatabase& db, const std::vector<std::string_view>& ids);
  // True when an item with that id (deleted or not) tracks stock; false for an id that is
  // not stored. The id must have been learnt.
  bool tracks(std::string_view id) const;
  // Forgets everything read; for when items may have changed.
  void forget() { known_.clear(); }

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  std::unordered_map<std::string, bool, TextHash, std::equal_to<>> known_;
};

}  // namespace morvane
