// The inputs of the party and price operations of the repository: a new party as the
// party form, the bill page, the import and the sample business give it, and one
// party's own price of one product. Plain values; the repository checks them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace morvane {

// A new party. Optional texts that are none are left out of the operation.
struct PartyInput {
  std::string name;
  std::optional<std::string> phone;
  std::string type = "customer";  // "customer", "supplier" or "both"
  std::optional<std::string> address;
  std::optional<std::string> shippingAddress;
  std::optional<std::string> gstAddress;
  std::optional<std::string> pincode;
  std::optional<std::string> stateCode;
  std::optional<std::string> gstin;
  std::optional<std::string> category;
  std::optional<std::int64_t> creditLimitPaise;
  std::optional<std::string> commissionKind;    // "percent" or "amount"
  std::optional<std::int64_t> commissionValue;  // basis points or paise
  std::optional<std::string> priceListId;
  std::optional<std::string> pan;
  std::optional<std::string> tdsRateId;
  // Above 0 the party owes the business; below 0 the business owes the party.
  std::int64_t openingYouGetPaise = 0;
  std::optional<std::string> openingDate;  // YYYY-MM-DD; today's business date when none

  bool operator==(const PartyInput&) const = default;
};

// One party's price of one product; a price of none removes the party's own price.
struct PartyPriceEntry {
  std::string partyId;
  std::string itemId;
  std::optional<std::int64_t> pricePaise;
  bool includesTax = false;

  bool operator==(const PartyPriceEntry&) const = default;
};

}  // namespace morvane
