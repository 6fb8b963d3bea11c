// Party names by id, kept by a reader of a long report's pages so that a party named on many
// pages is read once: what it holds is bounded by the business's parties, not by the
// period. Safe to call from any thread; a name once read stays valid while the object lives.
// Every page must be read in one read of the business, so that a name kept stays true.
#pragma once

#include "data/repositories/reports/key_groups.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace morvane {

class AppDatabase;

class PartyNames {
 public:
  // The name of the party with the id; none when no party has it or its name is null.
  std::optional<std::string_view> of(AppDatabase& db, std::string_view id);

 private:
  std::mutex mutex_;
  std::unordered_map<std::string, std::optional<std::string>, TextKeyHash, std::equal_to<>> names_;
};

}  // namespace morvane
