// One of the six custom bill fields a business defines ("Vehicle no.", "Order date"): its
// name, the document kinds that ask for it, whether it prints, its type and a choice field's
// options. Plain value; written into the business row's bill_fields by slot.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace morvane {

enum class BillFieldType { text, number, amount, date, choice };

std::string_view billFieldTypeName(BillFieldType type);
// The type whose name equals name, or nothing.
std::optional<BillFieldType> billFieldTypeFrom(std::string_view name);

struct BillField {
  std::string name;
  std::vector<std::string> kinds;
  bool print = true;
  BillFieldType type = BillFieldType::text;
  std::vector<std::string> options;  // only for choice

  // "name", "kinds", "print"; "type" unless text; "options" only for choice.
  nlohmann::ordered_json toJson() const;

  bool operator==(const BillField&) const = default;
};

}  // namespace morvane
