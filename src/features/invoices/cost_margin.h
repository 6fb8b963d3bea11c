// The margin arithmetic and texts of the cost and margin view: the cost of one unit of a
// line's unit, one margin per bill line from the items' average costs, and what the
// line text and the bill bar say. The bill page, the step bill screen and the checks
// before saving use these; every caller passes the GST mode of the bill's firm, so that
// a line's text, the bill bar and the below-cost question agree.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/repositories/billing/bill_inputs.h"
#include "domain/pricing/margin.h"
#include "domain/tax/gst_mode.h"
#include "domain/tax/tax_calculator.h"
#include "l10n/app_localizations.h"

namespace morvane {

// Item id to the cost in paise of one main unit (the unit of size 1000).
using AverageCosts = std::map<std::string, std::int64_t>;

// cost x size / 1000, halves away from zero.
std::int64_t costPerUnit(std::int64_t averageCostPaise, std::int64_t unitSizeMilli);

// One margin per line, in line order; none for a line without an item or a known cost.
// taxes holds the calculator's result for the same lines.
std::vector<std::optional<LineMargin>> marginsFor(const std::vector<BillLine>& lines,
                                                  const InvoiceResult& taxes,
                                                  const AverageCosts& costs, GstMode mode);

enum class MarginTone { muted, plain, loss, profit };

// The small text under a bill line: a plain part and, when the profit shows, an
// emphasised part in its colour. key is "line-loss" or "line-profit" when that part shows.
struct LineMarginView {
  std::string plain;
  std::string emphasis;
  MarginTone tone = MarginTone::plain;  // muted for an unknown cost; of the emphasis else
  std::string key;
  bool operator==(const LineMarginView&) const = default;
};
LineMarginView lineMarginView(const AppLocalizations& texts,
                              const std::optional<LineMargin>& margin,
                              std::optional<std::int64_t> unitCostPaise, bool showProfit);

// The bill's profit or loss line and the count of lines below cost; both none when
// there is nothing to say.
struct BillMarginView {
  std::optional<std::string> result;  // "Profit on this bill: ₹20.00 (12.5%)"
  bool loss = false;
  std::optional<std::string> belowCost;  // "1 item is below cost price"
  bool operator==(const BillMarginView&) const = default;
};
BillMarginView billMarginView(const AppLocalizations& texts, const BillMargin& margin);

}  // namespace morvane
