// One column of a bill's item table as the business chose it: its key, whether it is on and
// its own heading. Saved in order as the print setup's column list.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace morvane {

// The named values of TableColumn::copyWith.
struct TableColumnChange {
  std::optional<bool> on = std::nullopt;
  std::optional<std::string> label = std::nullopt;
  bool clearLabel = false;  // wins over label
};

struct TableColumn {
  std::string key;
  bool on = true;
  std::optional<std::string> label;  // none: the standard heading

  // Nothing when "key" is not text or not a column key; JsonShapeError for an "on" that is not
  // a boolean or a "label" that is not text. A blank label reads as none.
  static std::optional<TableColumn> fromJson(const nlohmann::ordered_json& object);
  // "key", "on", and "label" (trimmed) when it has text.
  nlohmann::ordered_json toJson() const;
  TableColumn copyWith(const TableColumnChange& change) const;

  bool operator==(const TableColumn&) const = default;
};

}  // namespace morvane
