/*
 * Turns average costs and tax results into margins per line, and margins into the texts shown for
 * a line and for the whole bill. Amounts stay in whole paise until Money formats them. The text
 * functions work only from their arguments and return plain view values, leaving colours and
 * layout to the widgets.
 */
#include "features/invoices/cost_margin.h"

#include "core/money/money.h"
#include "domain/units/rounding.h"

namespace morvane {

// A cost of 333 paise at size 500 is 166.5, which becomes 167; at size 12000 it is 3996.
std::int64_t costPerUnit(std::int64_t averageCostPaise, std::int64_t unitSizeMilli) {
  return mulDivRoundAway(averageCostPaise, unitSizeMilli, 1000);
}

std::vector<std::optional<LineMargin>> marginsFor(const std::vector<BillLine>& lines,
                                                  const InvoiceResult& taxes,
                                                  const AverageCosts& costs, GstMode mode) {
  std::vector<std::optional<LineMargin>> margins;
  margins.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const BillLine& line = lines[i];
    // A line without an item takes the same end iterator as an item without a cost, so one test
    // below covers both.
    const auto cost = line.itemId ? costs.find(*line.itemId) : costs.end();
    if (cost == costs.end() || i >= taxes.lines.size()) {
      // An empty entry keeps the result's indexes equal to those of the lines; skipping it would
      // shift each later margin onto the wrong line.
      margins.emplace_back();
      continue;
    }
    margins.push_back(LineMargin::of(mode, line.priceIncludesTax, line.qtyMilli, taxes.lines[i],
                                     costPerUnit(cost->second, line.unitSizeMilli)));
  }
  return margins;
}

// The text grows in steps, and each return leaves a complete shorter one: cost unknown, cost only,
// cost with the lowest selling price, then profit or loss.
LineMarginView lineMarginView(const AppLocalizations& texts,
                              const std::optional<LineMargin>& margin,
                              std::optional<std::int64_t> unitCostPaise, bool showProfit) {
  LineMarginView view;
  if (!unitCostPaise) {
    view.plain = texts.costUnknown();
    view.tone = MarginTone::muted;
    return view;
  }
  view.plain = texts.costLine(Money(*unitCostPaise).format());
  if (!margin) return view;
  view.plain += " · " + texts.sellAtLeast(Money(margin->unitCostPaise).format());
  if (!showProfit) return view;
  view.plain += " · ";
  // A margin of exactly 0 counts as profit. A loss of -500 is negated and shown as 500, since the
  // wording already says loss.
  if (margin->marginPaise < 0) {
    view.emphasis = texts.lossLine(Money(-margin->marginPaise).format());
    view.tone = MarginTone::loss;
    view.key = "line-loss";
  } else {
    const auto bp = margin->percentBp();
    // A margin without a percentage still shows its amount, with "-" in the percentage's place.
    view.emphasis =
        texts.profitLine(Money(margin->marginPaise).format(), bp ? percentText(*bp) : "-");
    view.tone = MarginTone::profit;
    view.key = "line-profit";
  }
  return view;
}

BillMarginView billMarginView(const AppLocalizations& texts, const BillMargin& margin) {
  BillMarginView view;
  // No cost and no loss line leaves both texts unset, which hides the bill bar.
  if (margin.costPaise == 0 && margin.lossLines.empty()) return view;
  view.loss = margin.marginPaise < 0;
  const std::int64_t amount = view.loss ? -margin.marginPaise : margin.marginPaise;
  std::string line =
      (view.loss ? texts.billLoss() : texts.billProfit()) + ": " + Money(amount).format();
  // The markup is given only for a result that is not a loss, over a cost above zero.
  if (!view.loss && margin.costPaise > 0)
    if (const auto bp = margin.percentBp())
      line += " (" + texts.markupOnCost(percentText(*bp)) + ")";
  view.result = line;
  if (!margin.lossLines.empty())
    view.belowCost = texts.belowCostCount(static_cast<std::int64_t>(margin.lossLines.size()));
  return view;
}

}  // namespace morvane
