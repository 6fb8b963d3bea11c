// Reads customer- or supplier-specific prices from a spreadsheet with one price per row:
// which party, which product, what price. The party prices screen passes the sheet's rows
// and its parties and products, shows what was found and saves it only on confirmation;
// nothing here touches the database, and a bad row never stops the others.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvane {

// Why a sheet row was not taken; the order is fixed.
enum class PriceRowProblem {
  noCustomer,
  unknownCustomer,
  noProduct,
  unknownProduct,
  badPrice,
  repeated
};

// The localization key of the text shown after "Row n: ".
std::string_view textKey(PriceRowProblem problem);

// One price a sheet row sets; a type of its own, apart from the party_prices row.
struct SheetPartyPrice {
  std::string partyId;
  std::string productId;
  std::optional<std::int64_t> pricePaise;  // none: the sheet's cell was blank, clear the price
  bool operator==(const SheetPartyPrice&) const = default;
};

struct PartyPriceSheet {
  // One entry per (party, product) pair, in the order the rows were taken.
  std::vector<SheetPartyPrice> prices;
  // (sheet row number, why it was not taken), in row order; the header is row 1.
  std::vector<std::pair<int, PriceRowProblem>> problems;
  bool operator==(const PartyPriceSheet&) const = default;
};

class PartyPriceImport {
 public:
  PartyPriceImport() = delete;

  struct Party {
    std::string id;
    std::string name;
  };
  struct Product {
    std::string id;
    std::string name;
    std::optional<std::string> barcode;
  };

  // None when there are no rows, no product or price column, or neither a party column
  // nor a fixed party.
  static std::optional<PartyPriceSheet> read(const std::vector<std::vector<std::string>>& rows,
                                             const std::vector<Party>& parties,
                                             const std::optional<std::string>& fixedPartyId,
                                             const std::vector<Product>& products);

  // An exact rupee amount in paise: up to 12 digits of rupees and 2 of paise, with "₹",
  // "Rs", "INR", commas and blanks allowed; none for anything else (signs, exponents...).
  static std::optional<std::int64_t> amountPaise(std::string_view cell);
};

}  // namespace morvane
