// Quantities stay in thousandths and money in paise; margins are exact integer ratios
// rounded half away from zero, and dates compare as year-month-day text.
#include "features/reports/goods_reports.h"

#include <QDate>
#include <QString>

#include <map>
#include <set>
#include <string_view>

#include "data/repositories/queries/queries.h"
#include "domain/medicines/prescription.h"
#include "domain/units/quantity.h"
#include "domain/units/rounding.h"

namespace morvane {
namespace {

Cell emptyCell() { return TextCell{""}; }

// An unknown amount is shown as a blank and not as 0, which would read as a known value.
Cell moneyOrEmpty(const std::optional<std::int64_t>& paise) {
  return paise ? Cell(MoneyCell{*paise}) : emptyCell();
}

// Calendar days, so months and leap years are taken care of: "2024-01-30" plus 3 gives
// "2024-02-02". The result has the same form as the input and can be compared with other dates as
// text.
std::string plusDays(const std::string& date, int days) {
  return QDate::fromString(QString::fromStdString(date), Qt::ISODate)
      .addDays(days)
      .toString(Qt::ISODate)
      .toStdString();
}

// Null and empty parts are skipped, and the comma is added only between two present ones: "A" and
// "B" give "A, B", while "B" alone gives "B".
std::string joinPresent(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  std::string out;
  for (const auto* part : {&a, &b})
    if (*part && !(*part)->empty()) out += (out.empty() ? "" : ", ") + **part;
  return out;
}

// Stock at or below zero counts as low even without a level. With a level, reaching it is enough:
// at a level of 5000, a stock of 5000 is low and 5001 is not.
bool runningLow(const StockRow& row) {
  return row.stockMilli <= 0 || (row.lowStockMilli && row.stockMilli <= *row.lowStockMilli);
}

ReportSection runningLowSection(const AppLocalizations& t,
                                const std::vector<const StockRow*>& rows) {
  ReportSection s{t.runningLow(),
                  {t.colItem(), t.colStock(), t.lowStockLevel(), t.colToBuy(), t.unit()}};
  for (const StockRow* row : rows)
    s.rows.push_back({TextCell{row->name}, QtyCell{row->stockMilli},
                      row->lowStockMilli ? Cell(QtyCell{*row->lowStockMilli}) : emptyCell(),
                      QtyCell{stockToBuy(row->stockMilli, row->lowStockMilli)},
                      TextCell{row->unit}});
  return s;
}

}  // namespace

// With a level the aim is twice that level: level 5000 and stock 3500 need 6500, rounded up to
// 7000. Without one, a shortage is made good, so -2500 gives 3000, an empty stock asks for one
// whole unit, and any positive stock asks for nothing.
std::int64_t stockToBuy(std::int64_t stockMilli, std::optional<std::int64_t> levelMilli) {
  std::int64_t need = 0;
  if (levelMilli)
    need = 2 * *levelMilli - stockMilli;
  else if (stockMilli < 0)
    need = -stockMilli;
  else if (stockMilli == 0)
    need = 1000;
  if (need <= 0) return 0;
  // Rounds up to a whole unit of 1000 thousandths: 6001 gives 7000, while 6000 stays. need is
  // positive here, so the integer division cannot round the wrong way.
  return (need + 999) / 1000 * 1000;
}

// Filters the rows first and derives everything else from that list, so the counts, the total
// value, the variant groups and the sections agree with the chosen category and brand. Costs and
// values are shown only with reportsRight.
ReportDoc buildStockReport(const ReportQueries& q, const ReportParams& p,
                           const AppLocalizations& t) {
  std::vector<StockRow> listed;
  for (auto& row : q.stock(p.range.to, p.place)) {
    // With a category chosen, a row that has none does not match and is left out.
    if (p.category && row.category != p.category) continue;
    if (p.brand && row.brand != p.brand) continue;
    listed.push_back(std::move(row));
  }
  // These lists, and the groups below, point into listed, which must not grow or be reordered from
  // here on. A row below zero is in both lists, as it also counts as running low.
  std::vector<const StockRow*> low;
  std::vector<const StockRow*> belowZero;
  for (const auto& row : listed) {
    if (runningLow(row)) low.push_back(&row);
    if (row.stockMilli < 0) belowZero.push_back(&row);
  }
  const auto count = [](std::size_t n) { return NumberCell{static_cast<std::int64_t>(n)}; };
  // The short form returns before names and reservations are read, since it shows neither.
  if (p.lowOnly)
    return ReportDoc(t.runningLow(), p.periodLabel,
                     {{t.items(), count(low.size()), false, Tone::normal, "running-low"}},
                     {runningLowSection(t, low)}, {});

  // Variant groups in the order of their first row.
  std::vector<std::string> parents;
  // The map sorts by parent id, so parents keeps the order of first appearance separately. An
  // empty group means that the parent is new, which puts it in that list once.
  std::map<std::string, std::vector<const StockRow*>> groups;
  for (const auto& row : listed) {
    if (!row.parentItemId) continue;
    auto& group = groups[*row.parentItemId];
    if (group.empty()) parents.push_back(*row.parentItemId);
    group.push_back(&row);
  }
  const std::map<std::string, std::string> parentNames = q.itemNames(parents);
  const std::map<std::string, std::int64_t> reserved = Queries(q.database()).reservedByItem();
  // Items without an entry have nothing reserved and count as 0.
  const auto reservedOf = [&](const StockRow& row) {
    const auto it = reserved.find(row.itemId);
    return it == reserved.end() ? std::int64_t{0} : it->second;
  };
  bool showReserved = false;
  std::int64_t value = 0;
  bool uncosted = false;
  // One pass settles the total and two choices for the layout. A row of unknown cost adds 0 to the
  // value and sets uncosted: values of 50000 and 20000 paise and one unknown give 70000, and the
  // note at the end says that a cost is missing.
  for (const auto& row : listed) {
    showReserved = showReserved || reservedOf(row) != 0;
    value += row.valuePaise().value_or(0);
    uncosted = uncosted || !row.unitCostPaise;
  }

  std::vector<SummaryLine> lines;
  if (p.reportsRight)
    lines.push_back({t.stockValue(), MoneyCell{value}, true, Tone::normal, "stock-value"});
  lines.push_back({t.items(), count(listed.size())});
  if (!low.empty())
    lines.push_back({t.runningLow(), count(low.size()), false, Tone::bad, "running-low"});
  if (!belowZero.empty())
    lines.push_back({t.belowZero(), count(belowZero.size()), false, Tone::bad});

  std::vector<ReportSection> sections;
  // This section and the two after it are added even when they have no rows.
  sections.push_back(runningLowSection(t, low));
  ReportSection negative{t.belowZero(), {t.colItem(), t.colStock(), t.unit()}};
  for (const StockRow* row : belowZero)
    negative.rows.push_back({TextCell{row->name}, QtyCell{row->stockMilli}, TextCell{row->unit}});
  sections.push_back(std::move(negative));

  std::vector<std::string> variantHeaders = {t.colItem(), t.variantsTitle(), t.colStock(),
                                             t.unit()};
  if (p.reportsRight) variantHeaders.push_back(t.colStockValue());
  ReportSection variants{t.variantsTotals(), std::move(variantHeaders)};
  // Each parent was listed together with its group, so at() always finds one. The stock and value
  // of its variants are summed, with an unknown value counted as 0.
  for (const auto& parent : parents) {
    const auto& group = groups.at(parent);
    std::int64_t stock = 0;
    std::int64_t groupValue = 0;
    for (const StockRow* row : group) {
      stock += row->stockMilli;
      groupValue += row->valuePaise().value_or(0);
    }
    // A parent without a known name keeps its row, with an empty name, so its stock is not lost
    // from the table.
    const auto name = parentNames.find(parent);
    std::vector<Cell> cells = {TextCell{name == parentNames.end() ? std::string() : name->second},
                               NumberCell{static_cast<std::int64_t>(group.size())}, QtyCell{stock},
                               TextCell{group.front()->unit}};
    if (p.reportsRight) cells.push_back(MoneyCell{groupValue});
    variants.rows.push_back(std::move(cells));
  }
  sections.push_back(std::move(variants));

  std::vector<std::string> headers = {t.colItem(), t.category(), t.colStock()};
  // The headers here and the cells in the loop below are built under the same two conditions and
  // in the same order. Change one and the other has to follow, or values end up under the wrong
  // heading.
  if (showReserved) {
    headers.push_back(t.reservedStock());
    headers.push_back(t.freeStock());
  }
  headers.push_back(t.unit());
  if (p.reportsRight) {
    headers.push_back(t.colCost());
    headers.push_back(t.colStockValue());
  }
  ReportSection stock{t.rStock(), std::move(headers)};
  for (const auto& row : listed) {
    std::vector<Cell> cells = {TextCell{row.name}, TextCell{row.category.value_or("")},
                               QtyCell{row.stockMilli}};
    if (showReserved) {
      cells.push_back(QtyCell{reservedOf(row)});
      // Free stock goes below zero when more is reserved than there is: 3000 in stock with 5000
      // reserved gives -2000.
      cells.push_back(QtyCell{row.stockMilli - reservedOf(row)});
    }
    cells.push_back(TextCell{row.unit});
    if (p.reportsRight) {
      cells.push_back(moneyOrEmpty(row.unitCostPaise));
      cells.push_back(moneyOrEmpty(row.valuePaise()));
    }
    stock.rows.push_back(std::move(cells));
  }
  sections.push_back(std::move(stock));

  std::vector<std::string> notes;
  // The note explains a total that leaves out items, so it is of use only to those who see the
  // total.
  if (p.reportsRight && uncosted) notes.push_back(t.costUnknownNote());
  return ReportDoc(reportTitle("stock", t), p.periodLabel, std::move(lines), std::move(sections),
                   std::move(notes));
}

ReportDoc buildExpiringReport(const ReportQueries& q, const ReportParams& p,
                              const AppLocalizations& t) {
  const std::string& day = p.range.to;
  // The windows follow the business's warning before expiry: within it, twice and three
  // times it.
  const std::int64_t window = q.batchWarningDays();
  // With a window of 30 days and a report day of 2024-04-01, the three ends are 2024-05-01,
  // 2024-05-31 and 2024-06-30.
  const std::string firstEnd = plusDays(day, static_cast<int>(window));
  const std::string secondEnd = plusDays(day, static_cast<int>(2 * window));
  const std::string thirdEnd = plusDays(day, static_cast<int>(3 * window));
  std::vector<std::string> headers = {t.colItem(), t.colBatch(), t.colExpiry(), t.colStock(),
                                      t.unit()};
  // Added before the sections are made, because each of the four takes its own copy of the
  // headers.
  if (p.reportsRight) headers.push_back(t.colStockValue());
  std::vector<ReportSection> sections = {
      {t.secExpired(), headers},
      {t.secExpiringWithin(window), headers},
      {t.secExpiringWithin(2 * window), headers},
      {t.secExpiringWithin(3 * window), headers},
  };
  std::int64_t value = 0;
  for (const auto& row : q.expiringStock(day, window)) {
    value += row.valuePaise().value_or(0);
    const std::string& on = row.expiryOn;
    // The first match wins, so each test needs just the upper end of its window. With the ends
    // above, 2024-03-31 is expired, 2024-04-01 still falls in the first window, as stock is good
    // through its expiry day, 2024-05-02 falls in the second, and 2024-07-01 gets -1 and is
    // skipped.
    const int section = on < day          ? 0
                        : on <= firstEnd  ? 1
                        : on <= secondEnd ? 2
                        : on <= thirdEnd  ? 3
                                          : -1;
    if (section < 0) continue;
    std::vector<Cell> cells = {TextCell{row.name}, TextCell{row.batch}, DateCell{on},
                               QtyCell{row.stockMilli}, TextCell{row.unit}};
    if (p.reportsRight) cells.push_back(moneyOrEmpty(row.valuePaise()));
    sections[static_cast<std::size_t>(section)].rows.push_back(std::move(cells));
  }
  // Counted before the sections are moved into the report.
  const auto expired = static_cast<std::int64_t>(sections[0].rows.size());
  std::vector<SummaryLine> lines = {{t.secExpired(), NumberCell{expired}, false,
                                     expired > 0 ? Tone::bad : Tone::normal, "expired-batches"}};
  if (p.reportsRight) lines.push_back({t.stockValue(), MoneyCell{value}});
  return ReportDoc(reportTitle("expiring", t), p.periodLabel, std::move(lines), std::move(sections),
                   {});
}

ReportDoc buildSerialsReport(const ReportQueries& q, const ReportParams& p,
                             const AppLocalizations& t) {
  ReportSection held{t.serialsInStockTitle(),
                     {t.colItem(), t.colModel(), t.colSerial(), t.colSince()}};
  ReportSection check{t.serialProblemsTitle(), {t.colItem(), t.colSerial(), t.colStatus()}};
  for (const auto& row : q.serials(p.range.to)) {
    // Exactly 1 means that the serial is in stock. Other values go to the list to check: below
    // zero it is worded as sold twice, otherwise as taken in twice.
    if (row.inStock == 1) {
      held.rows.push_back({TextCell{row.name}, TextCell{row.modelNo.value_or("")},
                           CodeCell{row.serial},
                           row.since ? Cell(DateCell{*row.since}) : emptyCell()});
      continue;
    }
    check.rows.push_back(
        {TextCell{row.name}, CodeCell{row.serial},
         TextCell{row.inStock < 0 ? t.serialSoldTwice(row.serial) : t.serialInTwice(row.serial)}});
  }
  // The count is read while held still has its rows; the move into sections comes after.
  std::vector<SummaryLine> lines = {{t.serialsInStockTitle(),
                                     NumberCell{static_cast<std::int64_t>(held.rows.size())}, false,
                                     Tone::normal, "serials-in-stock"}};
  std::vector<ReportSection> sections;
  sections.push_back(std::move(held));
  // The list to check and its red count appear only when there is something in it.
  if (!check.rows.empty()) {
    lines.push_back({t.serialProblemsTitle(),
                     NumberCell{static_cast<std::int64_t>(check.rows.size())}, false, Tone::bad,
                     "serials-to-check"});
    sections.push_back(std::move(check));
  }
  return ReportDoc(reportTitle("serials", t), p.periodLabel, std::move(lines), std::move(sections),
                   {});
}

ReportDoc buildContainersReport(const ReportQueries& q, const ReportParams& p,
                                const AppLocalizations& t) {
  // The query gets the person's sight but no dates, so the period does not narrow the rows. No
  // single party is chosen either.
  const std::vector<ContainerHeld> held =
      Queries(q.database()).containersHeld(std::nullopt, p.sight).now();
  ReportSection s{t.rContainers(), {t.colParty(), t.colItem(), t.qty()}};
  std::int64_t out = 0;
  for (const auto& row : held) {
    out += row.qtyMilli;
    s.rows.push_back({TextCell{row.partyName}, TextCell{row.itemName}, QtyCell{row.qtyMilli}});
  }
  return ReportDoc(reportTitle("containers", t), p.periodLabel,
                   {{t.rContainersOut(), QtyCell{out}, true}}, {std::move(s)}, {});
}

ReportDoc buildPendingOrdersReport(const ReportQueries& q, const ReportParams& p,
                                   const AppLocalizations& t) {
  ReportSection s{t.rPendingOrders(),
                  {t.colNumber(), t.date(), t.deliverBy(), t.colParty(), t.colItem(),
                   t.orderedQty(), t.colPending(), t.unit()}};
  // The rows are lines of orders, so an order with several pending lines repeats its number. The
  // set counts it once: three lines of one order and one of another make four rows and a total of
  // 2.
  std::set<std::string> orders;
  for (const auto& row : q.pendingOrders(p.sight)) {
    orders.insert(row.number);
    s.rows.push_back({TextCell{row.number}, DateCell{row.date},
                      row.validUntil ? Cell(DateCell{*row.validUntil}) : emptyCell(),
                      TextCell{row.party}, TextCell{row.name}, QtyCell{row.orderedMilli},
                      QtyCell{row.pendingMilli}, TextCell{row.unit}});
  }
  return ReportDoc(reportTitle("pending-orders", t), p.periodLabel,
                   {{t.saleOrders(), NumberCell{static_cast<std::int64_t>(orders.size())}, true}},
                   {std::move(s)}, {});
}

// The prescription is stored as one text and parsed for each row. Patient and address share a
// cell, as do doctor and registration, and joinPresent() drops whatever is missing.
ReportDoc buildScheduleRegisterReport(const ReportQueries& q, const ReportParams& p,
                                      const AppLocalizations& t) {
  ReportSection s{t.rSchedule(),
                  {t.date(), t.colNumber(), t.rxPatient(), t.rxDoctor(), t.colItem(),
                   t.drugSchedule(), t.colBatch(), t.qty()}};
  for (const auto& row : q.scheduleRegister(p.range, p.sight)) {
    const Prescription rx = Prescription::parse(row.prescription);
    s.rows.push_back({DateCell{row.date}, TextCell{row.number},
                      TextCell{joinPresent(rx.patient, rx.patientAddress)},
                      TextCell{joinPresent(rx.doctor, rx.doctorReg)}, TextCell{row.name},
                      TextCell{row.schedule}, TextCell{row.batch.value_or("")},
                      TextCell{Quantity::format(row.qtyMilli) + " " + row.unit}});
  }
  // Counts the lines of the register and not the bills, and is taken before s is moved away.
  const auto count = static_cast<std::int64_t>(s.rows.size());
  return ReportDoc(reportTitle("schedule-register", t), p.periodLabel,
                   {{t.rScheduleSales(), NumberCell{count}, true}}, {std::move(s)},
                   {t.rScheduleNote()});
}

ReportDoc buildBrandsReport(const ReportQueries& q, const ReportParams& p,
                            const AppLocalizations& t) {
  ReportSection s{t.rBrands(), {t.brand(), t.qty(), t.salesExGst(), t.colProfit(), t.colMargin()}};
  std::int64_t sales = 0;
  for (const auto& row : q.salesByBrand(p.range)) {
    sales += row.salesPaise;
    std::optional<std::int64_t> margin;
    // The margin is in hundredths of a percent of the sales: sales of 20000 and a cost of 15000
    // give 5000 * 10000 / 20000 = 2500, which is 25%. An unknown cost or sales of 0 leave it
    // unset, the latter also avoiding a division by zero.
    if (row.costPaise && row.salesPaise != 0)
      margin = mulDivRoundAway(row.salesPaise - *row.costPaise, 10000, row.salesPaise);
    // Profit needs only a known cost, so a brand with sales of 0 still shows it while its margin
    // stays unset. Rows without a brand get a label of their own.
    s.rows.push_back({TextCell{row.brand.value_or(t.noBrand())}, QtyCell{row.qtyMilli},
                      MoneyCell{row.salesPaise},
                      row.costPaise ? Cell(MoneyCell{row.salesPaise - *row.costPaise})
                                    : Cell(TextCell{t.costUnknownShort()}),
                      PercentCell{margin}});
  }
  return ReportDoc(reportTitle("brands", t), p.periodLabel,
                   {{t.salesExGst(), MoneyCell{sales}, true, Tone::normal, "brands-sales"}},
                   {std::move(s)}, {});
}

}  // namespace morvane
