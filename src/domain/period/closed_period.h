// Whether the closed books refuse one operation about to be recorded: nothing dated on or
// before the closed-books date may be entered or changed. The repository asks before the
// operation gets its id and clock value, and raises its period-closed error on a refusal. Only
// the operation itself is looked at, never stored rows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace morvane {

class ClosedPeriod {
 public:
  // True when closedUntil is given and the operation's date is on or before it.
  static bool refuses(std::string_view entity, std::string_view opType,
                      const nlohmann::ordered_json& payload,
                      const std::optional<std::string>& closedUntil);

  // The business date ("2024-03-31") the operation falls on, or none when the books do not
  // govern it (cancellations, deletions, restores, master changes) or it carries no date.
  static std::optional<std::string> dateOf(std::string_view entity, std::string_view opType,
                                           const nlohmann::ordered_json& payload);
};

}  // namespace morvane
