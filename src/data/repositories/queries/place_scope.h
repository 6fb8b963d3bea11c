// Place scopes: the text that names the part of a business a figure covers (the main
// shop, the first firm, another firm, or a godown), its SQL condition, and the rewrite that
// narrows every document, ledger, stock, payment and expense table of a statement to a
// firm. Only a firm id that has the form of a lower-case UUID is ever written into SQL.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane {

struct PlaceCondition {
  std::string condition;             // "godown_id IS NULL", "firm_id = ?", ...
  std::optional<std::string> value;  // bound to the condition's "?", none when it has none
  bool operator==(const PlaceCondition&) const = default;
};

// The empty scope: rows in no godown; "firm1:" + id: that firm or no firm; "firm:" + id:
// that firm; anything else: that godown. With an alias every column gets "alias.".
PlaceCondition placeSql(std::string_view scope, std::string_view alias = {});

// The statement narrowed to the firm of the scope; unchanged for no scope. Throws
// QueryArgumentError "Not a firm: " + scope when the scope's value is none or not 36
// lower-case hexadecimal digits and hyphens.
std::string scopedTo(std::string_view sql, const std::optional<std::string>& scope);

}  // namespace morvane
