// One what-to-print map of the print setup (page bills or receipts): show key to on or off,
// as the business set it, and the show keys by the group the settings screen lists them in.
// A key the business never set is absent; the renderers' show rule supplies its default.
// The map keeps its stored JSON as is, so a switch of the wrong type fails only when read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace morvane {

enum class ShowGroup { shop, customer, table, totals, footer };

class ShowSwitches {
 public:
  ShowSwitches() = default;
  // A copy of a JSON object; anything else gives the empty map.
  static ShowSwitches fromJson(const nlohmann::ordered_json& object);

  // The show keys of a group, in the order the settings screen lists them.
  static const std::vector<std::string>& keysOf(ShowGroup group);

  // The switch, or nothing when absent; throws JsonShapeError when it is not a boolean.
  std::optional<bool> get(std::string_view key) const;
  // True unless the switch is stored as false.
  bool notFalse(std::string_view key) const { return get(key).value_or(true); }
  ShowSwitches with(std::string_view key, bool on) const;
  bool empty() const { return map_.empty(); }

  const nlohmann::ordered_json& toJson() const { return map_; }

  bool operator==(const ShowSwitches&) const = default;

 private:
  nlohmann::ordered_json map_ = nlohmann::ordered_json::object();
};

}  // namespace morvane
