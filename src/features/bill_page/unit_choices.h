// The units a bill row of a product can be sold in: the product's own units and the
// everyday multiples and fractions of them (a quintal or grams of a product kept in
// kilograms, a dozen of one kept in pieces), how a choice and a row's unit are named
// as ids, what picking a choice changes on the row, and the two price conversions of a
// row: a recent price brought to the row's unit, and the row's price brought to the
// product's base size to be kept as a party's own price. Plain rules, UI thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/local/tables.h"
#include "data/repositories/queries/party_records.h"
#include "features/bill_page/bill_draft.h"
#include "features/bill_page/row_rules.h"

namespace morvane {

struct UnitChoice {
  std::string label;
  std::int64_t sizeMilli = 1000;                   // thousandths of the product's main unit
  std::optional<std::string> unit = std::nullopt;  // an everyday multiple's name
  std::optional<std::int64_t> per = std::nullopt;  // an everyday fraction: so many make one

  // "u:" size ":" unit, or with per "s:" size ":" per ":" label.
  std::string id() const;
  bool operator==(const UnitChoice&) const = default;
};

class UnitChoices {
 public:
  // The product's units in order, then the everyday conversions of each whose name is
  // not taken yet, in table order.
  static std::vector<UnitChoice> of(const Item& item);
  // The row's unit named as a choice's id.
  static std::string unitId(const BillRow& row);
  // Puts the row in the unit of the choice with that id, reading the quantity box (the
  // row's quantity when it does not read) in the new unit, and reprices the row unless
  // its price was typed. False, and nothing changed, when no choice has the id.
  static bool pick(BillRow& row, const std::vector<UnitChoice>& choices, const std::string& id,
                   const RowContext& context);
  // A recent line's unit price for one unit of the row: price x row size / line size,
  // halves away from zero.
  static std::int64_t perRowUnit(const RecentPrice& line, const BillRow& row);
  // The row's price for the product's base size (its base unit's size, else 1000), half
  // up, as a party's own price is kept.
  static std::int64_t ownPrice(const BillRow& row);
};

}  // namespace morvane
