// Parties with their balances, statement lines, containers held and the prices a bill
// line can start from, as the party, payment, bill and price-list screens read them.
// Plain values; money in paise, quantities in thousandths of the item's main unit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/local/tables.h"

namespace morvane {

struct PartyBalance {
  Party party;
  std::int64_t balancePaise = 0;  // positive when the party owes the business
  bool operator==(const PartyBalance&) const = default;
};

struct StatementRow {
  std::string date;
  std::string sourceType;
  std::string sourceId;
  std::string reference;  // bill number, payment mode, or empty
  std::int64_t amountPaise = 0;
  std::int64_t balancePaise = 0;  // running
  // A payment that gives money back to the party (or, from a supplier, back to the
  // shop) rather than settling what the party owes or is owed.
  bool refund = false;
  bool operator==(const StatementRow&) const = default;
};

struct ContainerHeld {
  std::string partyName;
  std::string itemId;
  std::string itemName;
  std::int64_t qtyMilli = 0;
  bool operator==(const ContainerHeld&) const = default;
};

struct LastPrice {
  std::string itemId;
  std::string itemName;
  std::string unit;
  std::int64_t unitSizeMilli = 1000;
  std::int64_t pricePaise = 0;
  bool includesTax = false;
  std::string date;  // empty for own and list prices
  std::optional<std::string> source;
  bool own = false;
  bool operator==(const LastPrice&) const = default;
};

struct RecentPrice {
  std::string number;
  std::string date;
  std::string unit;
  std::int64_t unitSizeMilli = 1000;
  std::int64_t pricePaise = 0;
  bool includesTax = false;
  bool operator==(const RecentPrice&) const = default;
};

struct ItemPrice {
  std::int64_t pricePaise = 0;
  bool includesTax = false;
  bool operator==(const ItemPrice&) const = default;
};

// Item id to price, in the order the rows were stored; an item appears once.
using PriceMap = std::vector<std::pair<std::string, ItemPrice>>;

struct PartyOwnPrice {
  Party party;
  std::int64_t pricePaise = 0;
  bool includesTax = false;
  bool operator==(const PartyOwnPrice&) const = default;
};

}  // namespace morvane
