// The costs the reports fall back on where the FIFO book cannot cost a line: the average
// purchase cost up to a date and the purchase price typed on the product, and the cost of
// each sold or returned line taken from the first source that knows it.
#include "core/money/int_math.h"
#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/costing_support.h"
#include "data/repositories/reports/report_queries.h"

namespace morvane {

namespace {

// Every line with an item of a final purchase or debit note up to ?1, as its cost and base
// quantity (both negative for a debit note).
std::string purchasedSql(const std::string& gstMode) {
  const std::string sign = "(CASE WHEN i.type = 'debit_note' THEN -1 ELSE 1 END)";
  // The quantity is rounded half up to thousandths of a base unit: 2500 of a unit sized 12000
  // gives (30000000 + 500) / 1000 = 30000. The date is the numbered ?1 so that a statement built
  // around this text can use it again with a single bound value.
  return "SELECT l.item_id AS item_id, " + sign + " * " + costing::lineAmountOf(gstMode, "l", "i") +
         " AS c, " + sign +
         " * ((l.qty_milli * l.unit_size_milli + 500) / 1000) AS q FROM invoice_lines l JOIN "
         "invoices i ON i.id = l.invoice_id WHERE l.item_id IS NOT NULL AND i.type IN "
         "('purchase', 'debit_note') AND i.status = 'final' AND i.invoice_date <= ?1";
}

}  // namespace

// Purchases and costed opening stock are pooled per item, and the pool's cost is divided by its
// quantity. 10000 milli bought for 50000 paise and 10000 milli opened at 4000 paise a unit make
// 90000 x 1000 / 20000 = 4500 paise a unit.
std::map<std::string, std::int64_t> ReportQueries::averageCost(const std::string& date) const {
  const std::string gstMode = costing::businessFacts(*db_).gstMode;
  // An item whose debit notes take back all it bought sums to 0 or less and is left out, which
  // also keeps the division below from a zero quantity. Opening stock without a unit cost adds
  // neither cost nor quantity, so it cannot pull the average down.
  const auto found =
      rows("SELECT item_id, sum(c) AS c, sum(q) AS q FROM (" + purchasedSql(gstMode) +
               " UNION ALL "
               "SELECT m.item_id, (m.qty_delta_milli * it.opening_unit_cost_paise + "
               "coalesce(it.base_size_milli, 1000) / 2) / coalesce(it.base_size_milli, 1000), "
               "m.qty_delta_milli FROM stock_movements m JOIN items it ON it.id = m.item_id WHERE "
               "m.kind = 'opening' AND m.qty_delta_milli > 0 AND m.occurred_on <= ?1 AND "
               "it.opening_unit_cost_paise IS NOT NULL"
               ") GROUP BY item_id HAVING sum(q) > 0",
           {date});
  std::map<std::string, std::int64_t> out;
  for (const auto& row : found) {
    out.emplace(sql::textOf(row, "item_id"),
                costing::share(intOf(row, "c"), 1000, intOf(row, "q")));
  }
  return out;
}

// Takes the opening stock from the totals summed while the book was loaded instead of reading the
// movements again. The book must reach the same date as `date`, or purchases and openings would
// cover different spans.
std::map<std::string, std::int64_t> ReportQueries::averageCost(const std::string& date,
                                                               const DatedBook& book) const {
  const std::string& gstMode = book.gstMode;
  struct Sums {
    std::int64_t cost = 0;
    std::int64_t qty = 0;
  };
  std::map<std::string, Sums, std::less<>> sums;
  // The date goes in first because the purchases' text names it ?1; the item ids follow it.
  SqlArgs args{date};
  // Keeps to the items the book was loaded for: another item's purchases would be averaged without
  // its opening stock.
  const std::string only =
      book.onlyItems ? " WHERE item_id IN (" + costing::boundList(*book.onlyItems, args) + ")"
                     : std::string();
  // No HAVING here, since the openings are still to be added: purchases netting -2000 milli with
  // 5000 milli opened leave 3000, which has an average.
  eachRow("SELECT item_id, sum(c) AS c, sum(q) AS q FROM (" + purchasedSql(gstMode) + ")" + only +
              " GROUP BY item_id",
          args, [&](const RowCursor& r) {
            sums[std::string(r.text(0))] = Sums{r.integer(1), r.integer(2)};
          });
  for (std::uint32_t item = 0; item < book.openingMilli.size(); ++item) {
    if (book.openingMilli[item] == 0) continue;
    Sums& s = sums[std::string(book.itemIds.text(item))];
    s.cost = IntMath::add(s.cost, book.openingPaise[item]);
    s.qty = IntMath::add(s.qty, book.openingMilli[item]);
  }
  std::map<std::string, std::int64_t> out;
  for (const auto& [item, s] : sums) {
    if (s.qty > 0) out.emplace(item, costing::share(s.cost, 1000, s.qty));
  }
  return out;
}

std::map<std::string, std::int64_t> ReportQueries::typedCost(
    const std::optional<std::vector<std::string>>& onlyItems) const {
  SqlArgs args;
  const std::string only =
      onlyItems ? " AND it.id IN (" + costing::boundList(*onlyItems, args) + ")" : std::string();
  const auto found =
      rows("SELECT it.id, " + typedUnitSql(costing::businessFacts(*db_).gstMode) +
               " AS unit FROM items it LEFT JOIN tax_rates tr ON tr.id = it.tax_rate_id WHERE "
               "it.purchase_price_paise IS NOT NULL" +
               only,
           args);
  std::map<std::string, std::int64_t> out;
  for (const auto& row : found) out.emplace(sql::textOf(row, "id"), intOf(row, "unit"));
  return out;
}

// The unit price is n / d rounded half up in integers, (2n + d) / 2d, so the one rounding
// is exact; prices are never negative.
std::string ReportQueries::typedUnitSql(const std::string& gstMode) {
  // The typed price is for one base size, the result for 1000 milli: 10000 paise for a size of
  // 12000 gives 833.
  const std::string size = "coalesce(it.base_size_milli, 1000)";
  const std::string plain =
      "((2 * it.purchase_price_paise * 1000 + " + size + ") / (2 * " + size + "))";
  if (gstMode != "regular") return plain;
  // Takes the tax out of a price that includes it, in the same single rounding: 11800 paise at
  // 1800 basis points and size 1000 gives 10000. An item without a rate counts as 0.
  const std::string divisor = "(" + size + " * (10000 + coalesce(tr.rate_bp, 0)))";
  return "(CASE WHEN coalesce(it.purchase_price_includes_tax, 0) = 1 THEN ((2 * "
         "it.purchase_price_paise * 10000000 + " +
         divisor + ") / (2 * " + divisor + ")) ELSE " + plain + " END)";
}

namespace costing {

LineCoster::LineCoster(const ReportQueries& reports, const std::string& date, const FifoBook& book)
    : reports_(&reports), date_(date), book_(&book) {
  averages();
  for (auto& [item, cost] : reports.typedCost()) typed_.emplace(item, cost);
}

// The typed prices come from the book, so no statement is run for them. Both the reports and the
// book are held by pointer and must outlive the coster.
LineCoster::LineCoster(const ReportQueries& reports, const std::string& date,
                       const ReportQueries::DatedBook& book, AverageRead read)
    : reports_(&reports), date_(date), book_(&book.book), dated_(&book) {
  // Otherwise the averages wait for the first line the FIFO book cannot cost, and are not read if
  // there is none.
  if (read == AverageRead::atOnce) averages();
  for (std::uint32_t item = 0; item < book.typedUnit.size(); ++item) {
    if (book.typedUnit[item]) typed_.emplace(book.itemIds.text(item), *book.typedUnit[item]);
  }
}

const LineCoster::Costs& LineCoster::averages() const {
  if (!average_) {
    const auto read = dated_ ? reports_->averageCost(date_, *dated_) : reports_->averageCost(date_);
    average_.emplace(read.begin(), read.end());
  }
  return *average_;
}

// Tries the FIFO book, then the average, then the typed price; the flag is true only for the typed
// price. `q` is in milli, so 2500 at 4500 paise a unit costs 11250.
LineCost LineCoster::costOf(std::string_view id, std::optional<std::string_view> itemId,
                            std::int64_t q, std::string_view type, std::string_view src) const {
  std::optional<std::int64_t> fifo;
  if (type == "credit_note") {
    fifo = book_->returnCost(id);
  } else {
    fifo = book_->outCost(id);
    // A line the book has no issue for under its own id is looked up by its source line.
    if (!fifo) fifo = book_->outCost(src);
  }
  if (fifo) return LineCost{fifo, false};
  if (itemId) {
    const Costs& average = averages();
    if (const auto found = average.find(*itemId); found != average.end()) {
      return LineCost{share(q, found->second, 1000), false};
    }
    if (const auto found = typed_.find(*itemId); found != typed_.end()) {
      return LineCost{share(q, found->second, 1000), true};
    }
  }
  // No cost at all, which a caller can tell apart from a cost of 0.
  return LineCost{std::nullopt, false};
}

}  // namespace costing

std::map<std::string, LineCost> ReportQueries::lineCosts(const std::vector<ResultRow>& lines,
                                                         const std::string& date,
                                                         const FifoBook& book) const {
  // One coster serves all the lines, so the averages and typed prices are read once, however many
  // lines there are.
  const costing::LineCoster coster(*this, date, book);
  std::map<std::string, LineCost> out;
  for (const auto& row : lines) {
    const std::string id = sql::textOf(row, "id");
    const auto item = sql::optTextOf(row, "item_id");
    out[id] = coster.costOf(id, item ? std::optional<std::string_view>(*item) : std::nullopt,
                            intOf(row, "q"), sql::textOf(row, "type"), sql::textOf(row, "src"));
  }
  return out;
}

}  // namespace morvane
