// What the saved-bill view shows of one document, without widgets: the title, the state
// card's text, the party block's title and its lines, the rows under the lines table and
// the profit line. Lookups made elsewhere (the shown number, the referrer's and the
// salesman's names, an earlier refused number, money given back with a cancel or bin made
// here that lost) come in as BillLookups, so the rules run on a plain BillDetail. Dates
// of events are written in the viewer's language.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/time/date_time.h"
#include "data/repositories/queries/bill_records.h"
#include "data/repositories/reports/costing_records.h"
#include "features/sharing/bill/bill_facts.h"
#include "l10n/app_localizations.h"

namespace morvane {

struct BillLookups {
  std::string shownNumber;
  std::optional<std::string> referrerName = std::nullopt;  // the empty text when not found
  std::optional<std::string> salesmanName = std::nullopt;
  std::optional<std::string> renumberedFrom = std::nullopt;
  // Money given back with this computer's cancel or bin of the bill that lost to another
  // counter's, which stands beside the winner's.
  std::int64_t givenBackElsewherePaise = 0;
  bool seesCost = false;
  std::string languageCode = "en";
};

struct TotalRow {
  std::string label;
  std::int64_t paise = 0;
  bool strong = false;  // the large bold style of "Total" and "Due"
  bool operator==(const TotalRow&) const = default;
};

struct ProfitLine {
  std::string text;
  bool loss = false;
  bool operator==(const ProfitLine&) const = default;
};

// The lines table as the page draws it: its columns, each a single column or a pair drawn
// side by side under one heading, and one row of cell texts per goods line in order.
struct LinesTable {
  struct Column {
    std::string heading;
    std::vector<std::string> keys;         // one, or the pair's two
    std::vector<std::string> subHeadings;  // a pair's, one over each of its cells
    bool operator==(const Column&) const = default;
  };
  struct Row {
    std::vector<std::vector<std::string>> cells;  // per column, one text per key
    std::vector<std::string> extras;              // the description and serials, under the name
    bool operator==(const Row&) const = default;
  };
  std::vector<Column> columns;
  std::vector<Row> rows;
  bool operator==(const LinesTable&) const = default;

  // Figures and rates stand at the end of their cells, words at the start.
  static bool endAligned(const std::string& key);
};

class BillScreenModel {
 public:
  BillScreenModel(const BillDetail& detail, BillLookups lookups);

  const BillDetail& detail() const { return detail_; }
  const BillFacts& facts() const { return facts_; }
  const Invoice& invoice() const { return detail_.summary.invoice; }
  bool closed() const;

  std::string title(const AppLocalizations& t) const;
  // "Deleted on … by …", none without a binned time.
  std::optional<std::string> binnedText(const AppLocalizations& t) const;
  std::string partyTitle(const AppLocalizations& t) const;
  bool partyTappable() const { return invoice().partyId.has_value(); }
  std::vector<std::string> partyLines(const AppLocalizations& t) const;
  std::vector<TotalRow> totals(const AppLocalizations& t) const;
  LinesTable linesTable(const AppLocalizations& t) const;
  // None when the cost is unknown.
  static std::optional<ProfitLine> profitLine(const BillProfit& profit, const AppLocalizations& t);

 private:
  BillDetail detail_;
  BillLookups lookups_;
  BillFacts facts_;
};

}  // namespace morvane
