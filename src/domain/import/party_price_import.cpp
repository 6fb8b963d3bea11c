// Party price sheets: columns found by their heading words, rows resolved against the
// given parties and products by normalised name (products also by barcode), prices read
// exactly. Each row gets at most one problem, the first check that fails.
#include "domain/import/party_price_import.h"

#include <map>
#include <set>

#include "domain/import/import_text.h"
#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

using Row = std::vector<std::string>;

// Turns a sheet into prices per party and product id. The header row is matched against the word
// lists to find the columns, the given parties and products are indexed by normalised name or
// barcode, and then each data row passes through party, product, price and repetition checks in
// that order. A row that fails a check is recorded as a problem and skipped. Headings are
// normalised before the comparison, so the words here must be lower case with single blanks.
const std::vector<std::string_view> kPartyWords = {
    "customer", "customer name", "party",       "party name", "name",
    "ग्राहक",    "पार्टी",         "ग्राहकाचे नाव", "ગ્રાહક",      "গ্রাহক"};
const std::vector<std::string_view> kProductWords = {"product", "product name", "item", "item name",
                                                     "barcode", "सामान",        "माल",  "उत्पाद",
                                                     "માલ",     "પ્રોડક્ટ",       "পণ্য"};
const std::vector<std::string_view> kPriceWords = {
    "price", "rate", "party price", "customer price", "sale price", "दाम", "भाव", "रेट", "किंमत",
    "ભાવ",   "દર",   "দাম"};

std::optional<std::size_t> findColumn(const Row& header,
                                      const std::vector<std::string_view>& words) {
  // The leftmost matching column wins, whatever the order of the words. A heading must equal a
  // word entirely: "Item  Name" matches, "item name (new)" does not.
  for (std::size_t i = 0; i < header.size(); ++i) {
    const std::string heading = importtext::normalKey(header[i]);
    for (const std::string_view word : words) {
      if (heading == word) return i;
    }
  }
  return std::nullopt;
}

std::string cellAt(const Row& row, std::optional<std::size_t> column) {
  // A row may be shorter than the header; a cell it lacks reads as blank, as does a column that
  // was not found.
  if (!column || *column >= row.size()) return {};
  return text::trim(row[*column]);
}

bool allBlank(const Row& row) {
  for (const std::string& cell : row) {
    if (!text::trim(cell).empty()) return false;
  }
  return true;
}

}  // namespace

std::string_view textKey(PriceRowProblem problem) {
  switch (problem) {
    case PriceRowProblem::noCustomer:
      return "ppProblemNoCustomer";
    case PriceRowProblem::unknownCustomer:
      return "ppProblemUnknownCustomer";
    case PriceRowProblem::noProduct:
      return "ppProblemNoProduct";
    case PriceRowProblem::unknownProduct:
      return "ppProblemUnknownProduct";
    case PriceRowProblem::badPrice:
      return "invalidAmount";
    case PriceRowProblem::repeated:
      return "ppProblemRepeated";
  }
  return "invalidAmount";
}

std::optional<std::int64_t> PartyPriceImport::amountPaise(std::string_view cell) {
  const std::string text = importtext::withoutMoneyMarks(cell);
  const std::size_t point = text.find('.');
  // Without a point, find gives npos and substr takes the whole text as rupees.
  const std::string rupees = text.substr(0, point);
  const std::string decimals = point == std::string::npos ? std::string() : text.substr(point + 1);
  // At most 12 digits keep the later multiplication by 100 far inside 64 bits, and the digit check
  // means stoll cannot throw. Text that was only a currency mark is empty by now and gives none.
  if (rupees.empty() || rupees.size() > 12 || !text::allAsciiDigits(rupees)) return std::nullopt;
  // A point needs one or two digits after it, so "5." and "1.2.3" give none.
  if (point != std::string::npos &&
      (decimals.empty() || decimals.size() > 2 || !text::allAsciiDigits(decimals))) {
    return std::nullopt;
  }
  std::int64_t paise = std::stoll(rupees) * 100;
  // A single decimal digit counts tens of paise: "12.5" is 1200 + 5 * 10 = 1250, while "12.05" is
  // 1200 + 5 = 1205.
  if (!decimals.empty()) paise += std::stoll(decimals) * (decimals.size() == 1 ? 10 : 1);
  return paise;
}

std::optional<PartyPriceSheet> PartyPriceImport::read(
    const std::vector<Row>& rows, const std::vector<Party>& parties,
    const std::optional<std::string>& fixedPartyId, const std::vector<Product>& products) {
  if (rows.empty()) return std::nullopt;
  const Row& header = rows.front();
  const auto partyColumn = findColumn(header, kPartyWords);
  const auto productColumn = findColumn(header, kProductWords);
  const auto priceColumn = findColumn(header, kPriceWords);
  // None means the sheet cannot be read at all; a sheet with just a usable header gives an empty
  // result instead.
  if (!productColumn || !priceColumn || (!partyColumn && !fixedPartyId)) return std::nullopt;

  // A later record with the same key replaces an earlier one.
  std::map<std::string, std::string> partyByName;
  for (const Party& p : parties) partyByName[importtext::normalKey(p.name)] = p.id;
  std::map<std::string, std::string> productByName;
  std::map<std::string, std::string> productByBarcode;
  for (const Product& p : products) {
    productByName[importtext::normalKey(p.name)] = p.id;
    if (!p.barcode) continue;
    const std::string code = text::trim(*p.barcode);
    // Barcodes are only trimmed, not lower-cased, so they match by exact case.
    if (!code.empty()) productByBarcode[code] = p.id;
  }

  PartyPriceSheet sheet;
  std::set<std::pair<std::string, std::string>> taken;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const Row& row = rows[i];
    // Blank rows are skipped but still counted, so the number matches the row seen in the
    // spreadsheet: index 1 is row 2.
    const int number = static_cast<int>(i) + 1;
    if (allBlank(row)) continue;
    const auto refuse = [&](PriceRowProblem problem) {
      sheet.problems.emplace_back(number, problem);
    };

    std::string partyId;
    const std::string partyCell = cellAt(row, partyColumn);
    // A filled party cell takes precedence over the fixed party, and an unknown name is refused
    // rather than replaced by it. The fixed party serves blank cells and sheets without a party
    // column.
    if (!partyCell.empty()) {
      const auto found = partyByName.find(importtext::normalKey(partyCell));
      if (found == partyByName.end()) {
        refuse(PriceRowProblem::unknownCustomer);
        continue;
      }
      partyId = found->second;
    } else if (fixedPartyId) {
      partyId = *fixedPartyId;
    } else {
      refuse(PriceRowProblem::noCustomer);
      continue;
    }

    const std::string productCell = cellAt(row, productColumn);
    if (productCell.empty()) {
      refuse(PriceRowProblem::noProduct);
      continue;
    }
    std::string productId;
    // The name is tried before the barcode, so a cell that fits one product's name and another's
    // barcode means the former.
    if (const auto byName = productByName.find(importtext::normalKey(productCell));
        byName != productByName.end()) {
      productId = byName->second;
    } else if (const auto byCode = productByBarcode.find(productCell);
               byCode != productByBarcode.end()) {
      productId = byCode->second;
    } else {
      refuse(PriceRowProblem::unknownProduct);
      continue;
    }

    std::optional<std::int64_t> price;
    const std::string priceCell = cellAt(row, priceColumn);
    // A blank cell leaves the price at none, which clears the price; "0" sets a price of zero.
    if (!priceCell.empty()) {
      price = amountPaise(priceCell);
      if (!price) {
        refuse(PriceRowProblem::badPrice);
        continue;
      }
    }

    // Checked last, so a row refused for a bad price does not claim its pair and a later good row
    // can still set it. Ids are compared, so naming a product once by name and once by barcode
    // counts as a repeat; the first row stands.
    if (!taken.emplace(partyId, productId).second) {
      refuse(PriceRowProblem::repeated);
      continue;
    }
    sheet.prices.push_back({partyId, productId, price});
  }
  return sheet;
}

}  // namespace morvane
