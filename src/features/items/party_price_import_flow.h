// The rules of importing customers' own prices from a spreadsheet, apart from the widgets:
// what the page hands the reader (its customers, its products and the customer the rows
// fall back to), the picked file read into a PartyPriceSheet, the preview's texts and the
// entries that one save writes. read runs off the UI thread; the flow is a value over its
// own copies of the lists and never changes after it is made.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/repositories/billing/party_inputs.h"
#include "data/repositories/queries/queries.h"
#include "domain/import/party_price_import.h"
#include "l10n/app_localizations.h"

namespace morvane {

class PartyPriceImportFlow {
 public:
  // The preview lists at most this many rows not taken.
  static constexpr std::size_t kListedProblems = 20;

  // fixedPartyId: the chosen customer of the by-customer view, else none.
  PartyPriceImportFlow(const std::vector<Party>& customers, const std::vector<Item>& products,
                       std::optional<std::string> fixedPartyId);

  // The prices of a picked file; none when the sheet lacks the needed columns. A file
  // that cannot be read as a sheet at all (an .xls, no non-blank row, a broken workbook)
  // counts as one without them; any other failure is thrown.
  std::optional<PartyPriceSheet> read(std::span<const std::uint8_t> bytes,
                                      std::string_view fileName) const;

  struct Preview {
    std::string found;                  // "N prices for M customers"
    std::string skipped;                // "N rows not taken", empty when every row was taken
    std::vector<std::string> problems;  // the first rows not taken, "Row n: reason"
    bool maySave = false;
  };
  static Preview preview(const PartyPriceSheet& sheet, const AppLocalizations& t);
  static std::string reason(PriceRowProblem problem, const AppLocalizations& t);

  // One entry per price of the sheet, in sheet order, with its product's tax flag.
  std::vector<PartyPriceEntry> entries(const PartyPriceSheet& sheet) const;

 private:
  std::vector<PartyPriceImport::Party> parties_;
  std::vector<PartyPriceImport::Product> products_;
  std::map<std::string, bool> includesTax_;  // item id → its price_includes_tax
  std::optional<std::string> fixedPartyId_;
};

}  // namespace morvane
