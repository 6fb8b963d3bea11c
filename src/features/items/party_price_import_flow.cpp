/*
 * Turns the bytes of a picked spreadsheet into entries ready to be written. The constructor
 * reduces the page's lists to the fields the import matches on, and read passes the sheet's rows
 * through them to get a PartyPriceSheet. That one sheet then feeds both preview, which words it
 * for the person, and entries, which pairs each price with its product's tax flag. The methods
 * after construction are const or static, so a flow can be shared between threads.
 */
#include "features/items/party_price_import_flow.h"

#include <set>

#include "data/import/sheet_reader.h"

namespace morvane {

PartyPriceImportFlow::PartyPriceImportFlow(const std::vector<Party>& customers,
                                           const std::vector<Item>& products,
                                           std::optional<std::string> fixedPartyId)
    : fixedPartyId_(std::move(fixedPartyId)) {
  for (const auto& party : customers) parties_.push_back({party.id, party.name});
  for (const auto& item : products) {
    products_.push_back({item.id, item.name, item.barcode});
    // emplace keeps the first flag if an item id comes twice.
    includesTax_.emplace(item.id, item.priceIncludesTax);
  }
}

std::optional<PartyPriceSheet> PartyPriceImportFlow::read(std::span<const std::uint8_t> bytes,
                                                          std::string_view fileName) const {
  std::vector<SheetReader::Row> rows;
  try {
    rows = SheetReader::read(bytes, fileName);
  } catch (const UnreadableSheet&) {
    return std::nullopt;
  }
  return PartyPriceImport::read(rows, parties_, fixedPartyId_, products_);
}

std::string PartyPriceImportFlow::reason(PriceRowProblem problem, const AppLocalizations& t) {
  switch (problem) {
    case PriceRowProblem::noCustomer:
      return t.ppProblemNoCustomer();
    case PriceRowProblem::unknownCustomer:
      return t.ppProblemUnknownCustomer();
    case PriceRowProblem::noProduct:
      return t.ppProblemNoProduct();
    case PriceRowProblem::unknownProduct:
      return t.ppProblemUnknownProduct();
    case PriceRowProblem::badPrice:
      return t.invalidAmount();
    case PriceRowProblem::repeated:
      return t.ppProblemRepeated();
  }
  // Reached only by a value outside the cases above; the row is then listed with an empty reason.
  return {};
}

PartyPriceImportFlow::Preview PartyPriceImportFlow::preview(const PartyPriceSheet& sheet,
                                                            const AppLocalizations& t) {
  // A set, so a customer counts once: three prices for two customers give the counts 3 and 2.
  std::set<std::string> customers;
  for (const auto& price : sheet.prices) customers.insert(price.partyId);
  Preview out;
  out.found = t.ppImportFound(static_cast<std::int64_t>(sheet.prices.size()),
                              static_cast<std::int64_t>(customers.size()));
  out.maySave = !sheet.prices.empty();
  if (sheet.problems.empty()) return out;
  out.skipped = t.ppImportSkipped(static_cast<std::int64_t>(sheet.problems.size()));
  for (const auto& [row, problem] : sheet.problems) {
    // The skipped text above counts every problem, the list stops early: 25 problems read as 25
    // skipped with 20 lines.
    if (out.problems.size() == kListedProblems) break;
    out.problems.push_back(t.ppImportRow(std::to_string(row)) + ": " + reason(problem, t));
  }
  return out;
}

std::vector<PartyPriceEntry> PartyPriceImportFlow::entries(const PartyPriceSheet& sheet) const {
  std::vector<PartyPriceEntry> out;
  out.reserve(sheet.prices.size());
  for (const auto& price : sheet.prices) {
    // The reader only takes products of the list, so the flag is always there.
    const auto flag = includesTax_.find(price.productId);
    out.push_back({price.partyId, price.productId, price.pricePaise,
                   flag != includesTax_.end() && flag->second});
  }
  return out;
}

}  // namespace morvane
