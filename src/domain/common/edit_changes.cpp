// Compares key by key; values compare as JSON, so 0 and null differ and 1 and true differ.
#include "domain/common/edit_changes.h"

#include <algorithm>
#include <set>

namespace morvane {
namespace {

// A side that is not an object holds no key, so against it each entry of `now` counts as
// differing.
bool sameAt(const nlohmann::ordered_json& object, const std::string& key,
            const nlohmann::ordered_json& value) {
  if (!object.is_object()) return false;
  const auto it = object.find(key);
  return it != object.end() && *it == value;
}

}  // namespace

nlohmann::ordered_json editChanges(const nlohmann::ordered_json& now,
                                   const nlohmann::ordered_json& stored,
                                   const nlohmann::ordered_json& untouched,
                                   const std::vector<std::vector<std::string>>& together) {
  std::set<std::string> changed;
  for (const auto& [key, value] : now.items()) {
    if (!sameAt(stored, key, value) && !sameAt(untouched, key, value)) changed.insert(key);
  }
  // Groups run in list order over the growing set: with {a, b} before {b, c}, a change to a also
  // brings in c; with the two swapped it does not.
  for (const auto& group : together) {
    const bool any = std::any_of(group.begin(), group.end(),
                                 [&](const std::string& key) { return changed.contains(key); });
    if (any) changed.insert(group.begin(), group.end());
  }
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // Walking `now` again, rather than the sorted set, keeps its key order and leaves out group keys
  // it does not hold.
  for (const auto& [key, value] : now.items()) {
    if (changed.contains(key)) out[key] = value;
  }
  return out;
}

}  // namespace morvane
