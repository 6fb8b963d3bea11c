// Rows summed into groups by a text key in memory, as a GROUP BY over the key would group them:
// a missing key is a group of its own, and ordering by key puts it first and the rest in the
// order of their bytes, as SQL's BINARY collation does. Each group is a value of `Group`, a
// record with a `std::optional<std::string> key` that the groups set.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace morvane {

// Keeps in `best` what max() over a group's texts gives: the greatest by bytes, missing
// values left out.
inline void keepGreatest(std::optional<std::string>& best,
                         const std::optional<std::string_view>& value) {
  if (value && (!best || *value > *best)) best = std::string(*value);
}

// Hashes a text key and a view of one alike, so that a key is looked up without a copy.
struct TextKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

template <class Group>
class KeyGroups {
 public:
  // The group of `key`, made the first time it is met. The group last found is tried first,
  // as rows of one key often come together.
  Group& at(const std::optional<std::string_view>& key) {
    if (last_ < groups_.size() && groups_[last_].key == key) return groups_[last_];
    if (!key) {
      if (!missing_) {
        missing_ = groups_.size();
        groups_.emplace_back();
      }
      last_ = *missing_;
      return groups_[last_];
    }
    if (const auto found = index_.find(*key); found != index_.end()) {
      last_ = found->second;
      return groups_[last_];
    }
    last_ = groups_.size();
    index_.emplace(std::string(*key), last_);
    groups_.emplace_back();
    groups_.back().key = std::string(*key);
    return groups_[last_];
  }

  // The groups in the order `less` gives. Their places are sorted, not the groups, which
  // are moved once.
  template <class Less>
  std::vector<Group> sorted(Less less) && {
    std::vector<std::size_t> order(groups_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return less(groups_[a], groups_[b]); });
    std::vector<Group> out;
    out.reserve(order.size());
    for (const std::size_t k : order) out.push_back(std::move(groups_[k]));
    groups_.clear();
    return out;
  }

  // The groups by key.
  std::vector<Group> byKey() && {
    return std::move(*this).sorted([](const Group& a, const Group& b) { return a.key < b.key; });
  }

 private:
  std::vector<Group> groups_;
  std::unordered_map<std::string, std::size_t, TextKeyHash, std::equal_to<>> index_;
  std::optional<std::size_t> missing_;
  std::size_t last_ = 0;
};

}  // namespace morvane
