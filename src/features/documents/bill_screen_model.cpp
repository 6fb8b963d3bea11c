// Stored JSON that does not read (prescription, transport, bill fields) leaves its lines
// out rather than failing the page: the rest of the bill is still worth seeing.
#include "features/documents/bill_screen_model.h"

#include <cstdlib>
#include <set>
#include <utility>

#include "core/money/money.h"
#include "core/ui/format/medium_date.h"
#include "domain/billing/bill_fields.h"
#include "domain/billing/calendar_day.h"
#include "domain/billing/transport.h"
#include "domain/medicines/prescription.h"
#include "domain/printing/table_columns.h"
#include "domain/tax/gst_states.h"
#include "features/documents/bill_tile_model.h"
#include "features/reports/document/report_cell.h"
#include "features/settings/table_columns_titles.h"

namespace morvane {

namespace {

// Takes a callable instead of a ready list, so the parsing runs inside the try. A throw from
// read() comes before the loop adds its first line, so the lines gathered so far stay as they
// were.
template <class F>
void addLabelled(std::vector<std::string>& lines, F read) {
  try {
    for (const auto& [label, text] : read()) lines.push_back(label + ": " + text);
  } catch (...) {
    // Unreadable stored JSON: nothing to show for it.
  }
}

}  // namespace

// The detail is copied and the facts are worked out once from it, so a model keeps describing the
// bill it was made with. A changed bill needs a new model.
BillScreenModel::BillScreenModel(const BillDetail& detail, BillLookups lookups)
    : detail_(detail), lookups_(std::move(lookups)), facts_(billFactsInputOf(detail), false) {}

// Either status stops totals() from listing returns, paid and due, since it asks this first.
bool BillScreenModel::closed() const {
  return invoice().status == "cancelled" || invoice().status == "deleted";
}

std::string BillScreenModel::title(const AppLocalizations& t) const {
  return lookups_.shownNumber.empty() ? t.bill() : lookups_.shownNumber;
}

std::optional<std::string> BillScreenModel::binnedText(const AppLocalizations& t) const {
  if (!invoice().binnedAt) return std::nullopt;
  return t.binDeletedBy(mediumDateTime(*invoice().binnedAt, t),
                        invoice().binnedByName.value_or("-"));
}

// A saved party wins over a typed cash name, and the general walk-in word comes last. partyLines()
// relies on this order for its first line.
std::string BillScreenModel::partyTitle(const AppLocalizations& t) const {
  if (detail_.party) return detail_.party->name;
  if (auto name = walkInName(invoice())) return *name;
  return t.walkIn();
}

std::vector<std::string> BillScreenModel::partyLines(const AppLocalizations& t) const {
  const Invoice& inv = invoice();
  const bool isReturn = inv.type == "credit_note" || inv.type == "debit_note";
  std::vector<std::string> lines;
  // The title shows the typed name in this case, so the walk-in word moves down here. With no
  // typed name the title already says it, and the line is left out.
  if (!detail_.party && walkInName(inv)) lines.push_back(t.walkIn());
  // An empty shown number takes its separator with it, leaving the bill date alone. That date goes
  // in as stored, unlike the due date below.
  lines.push_back(lookups_.shownNumber.empty() ? inv.invoiceDate
                                               : lookups_.shownNumber + " · " + inv.invoiceDate);
  // Either half is enough for the line: a missing number becomes "-", while a missing date is
  // simply dropped.
  if (inv.supplierBillNumber || inv.supplierBillDate) {
    std::string line = t.supplierBillNumber() + ": " + inv.supplierBillNumber.value_or("-");
    if (inv.supplierBillDate) line += " · " + *inv.supplierBillDate;
    lines.push_back(line);
  }
  if (inv.validUntil) lines.push_back(t.validUntil(*inv.validUntil));
  if (inv.dueDate) lines.push_back(t.dueBy(CalendarDay::dayMonthYear(*inv.dueDate)));
  if (detail_.summary.billedAs) lines.push_back(t.billedAs(*detail_.summary.billedAs));
  if (inv.repeatBillId) lines.push_back(t.repeatBillLabel());
  if (isReturn && inv.sourceDocumentId)
    lines.push_back(t.againstBill(detail_.summary.sourceNumber.value_or(std::string())));
  // Notes appear here on credit and debit notes only, under the reason label.
  if (isReturn && inv.notes) lines.push_back(t.bhReason() + ": " + *inv.notes);
  if (inv.referrerId) {
    std::string line = t.referredBy() + ": " + lookups_.referrerName.value_or(std::string());
    // The referrer's name shows to everyone, but the commission needs a viewer who may see cost
    // and an amount above zero.
    if (lookups_.seesCost && inv.commissionPaise > 0)
      line += " · " + t.colCommission() + " " + Money(inv.commissionPaise).format();
    lines.push_back(line);
  }
  if (inv.salesmanId && lookups_.salesmanName && !lookups_.salesmanName->empty())
    lines.push_back(t.salesmanLine(*lookups_.salesmanName));
  // Prescription, transport and bill fields each get their own call, so one that cannot be read
  // does not take the others with it.
  addLabelled(lines, [&] { return Prescription::parse(inv.prescription).printed(); });
  addLabelled(lines, [&] { return Transport::parse(inv.transport).printed(); });
  addLabelled(lines, [&] {
    return BillFields::shown(BillFields::parse(detail_.shop.billFields),
                             BillFields::values(inv.customFields));
  });
  if (inv.createdByName) lines.push_back(t.madeBy(*inv.createdByName));
  // Both are needed: a version above 1 without an edit time adds no line.
  if (inv.version > 1 && inv.editedAt) {
    lines.push_back(t.editedOn(mediumDateTime(*inv.editedAt, t),
                               inv.editedByName.value_or(std::string()), inv.version));
  }
  if (inv.editedAfterFiling) lines.push_back(t.editedAfterFiling());
  if (lookups_.renumberedFrom) lines.push_back(t.renumberedFrom(*lookups_.renumberedFrom));
  if (lookups_.givenBackElsewherePaise > 0) {
    lines.push_back(
        t.givenBackAtAnotherCounterToo(Money(lookups_.givenBackElsewherePaise).format()));
  }
  return lines;
}

// Builds the rows from top to bottom as they are drawn: charges, tax, round-off, total, then the
// payment state. Apart from the total, and paid on an open sale or purchase, the invoice and
// summary rows appear only when their amount calls for it.
std::vector<TotalRow> BillScreenModel::totals(const AppLocalizations& t) const {
  const Invoice& inv = invoice();
  std::vector<TotalRow> rows;
  for (const auto& [label, paise] : facts_.charges()) rows.push_back({label, paise});
  // The taxable value is listed only when some tax follows it; on a bill without tax the row is
  // left out.
  if (inv.cgstPaise + inv.sgstPaise + inv.igstPaise > 0)
    rows.push_back({t.taxableValue(), inv.subtotalPaise});
  if (inv.cgstPaise > 0) rows.push_back({t.cgst(), inv.cgstPaise});
  if (inv.sgstPaise > 0) {
    // The place of supply changes only the label. The amount comes from sgstPaise under either
    // name.
    const bool ut = GstStates::stateTaxName(inv.placeOfSupply) == "UTGST";
    rows.push_back({ut ? std::string("UTGST") : t.sgst(), inv.sgstPaise});
  }
  if (inv.igstPaise > 0) rows.push_back({t.igst(), inv.igstPaise});
  // Tested against zero rather than for being positive, because rounding down gives a negative
  // amount that must show too.
  if (inv.roundOffPaise != 0) rows.push_back({t.roundOff(), inv.roundOffPaise});
  rows.push_back({t.total(), inv.totalPaise, true});
  const bool money = inv.type == "sale" || inv.type == "purchase";
  // Paid and due belong to open sales and purchases. Returns are negated so they read as a
  // deduction: 20000 paise returned gives a row of -20000. Paid shows even at zero, due only above
  // it.
  if (!closed() && money) {
    const BillSummary& summary = detail_.summary;
    if (summary.returnedPaise > 0) {
      rows.push_back({inv.type == "purchase" ? t.returnsToSupplier() : t.customerReturns(),
                      -summary.returnedPaise});
    }
    rows.push_back({t.paid(), summary.paidPaise});
    if (summary.duePaise() > 0) rows.push_back({t.due(), summary.duePaise(), true});
  }
  return rows;
}

// A key missing from this set, such as a custom one, is aligned at the start.
bool LinesTable::endAligned(const std::string& key) {
  static const std::set<std::string> kEnd = {
      "qty",     "price",       "discount", "discount_pct",
      "gst_amt", "amount",      "mrp",      "price_before_tax",
      "taxable", "final_price", "gst_pct"};
  return kEnd.count(key) > 0;
}

// Splits the print columns into those drawn as table columns and those written under the name,
// groups neighbours that share a heading, then fills one row per goods line from the same column
// list, so headings and cells cannot drift apart.
LinesTable BillScreenModel::linesTable(const AppLocalizations& t) const {
  std::vector<TableColumn> shown;
  std::vector<TableColumn> under;
  for (const TableColumn& c : facts_.printColumns()) {
    if (c.key == "description" || c.key == "serials")
      under.push_back(c);
    else
      shown.push_back(c);
  }
  const auto runs = TableColumns::grouped(
      shown, [](const TableColumn& c) -> const std::string& { return c.key; });
  LinesTable table;
  for (const auto& run : runs) {
    LinesTable::Column column;
    if (run.size() == 1) {
      column.heading = columnHeading(t, run[0], facts_.fieldNames());
    } else {
      // A run of several columns is headed as tax or as discount, judged by its first key alone.
      // Another kind of group from grouped() would need its own heading here.
      column.heading = TableColumns::isTaxPair(run[0].key) ? t.ptTax() : t.discount();
      for (const TableColumn& c : run) {
        // The size test must come first: on a shorter key the unsigned subtraction would wrap and
        // compare would throw. "discount_pct" has 12 characters, is compared from position 9 and
        // gets "%", while "discount" gets the amount word. A label set on the column wins over
        // both.
        const bool pct = c.key.size() >= 3 && c.key.compare(c.key.size() - 3, 3, "pct") == 0;
        column.subHeadings.push_back(c.label ? *c.label : (pct ? std::string("%") : t.amount()));
      }
    }
    // Keys stay in run order, the same order as the sub-headings, because cells are matched to
    // both by position.
    for (const TableColumn& c : run) column.keys.push_back(c.key);
    table.columns.push_back(std::move(column));
  }
  const auto& goods = facts_.goods();
  for (std::size_t i = 0; i < goods.size(); ++i) {
    LinesTable::Row row;
    for (const auto& column : table.columns) {
      std::vector<std::string> cells;
      // The position goes along with the goods line, so i must stay the index in the full goods
      // list.
      for (const std::string& key : column.keys) cells.push_back(facts_.cell(key, goods[i], i));
      row.cells.push_back(std::move(cells));
    }
    row.extras = facts_.extrasFor(goods[i], i, under);
    table.rows.push_back(std::move(row));
  }
  return table;
}

std::optional<ProfitLine> BillScreenModel::profitLine(const BillProfit& profit,
                                                      const AppLocalizations& t) {
  // An unknown cost is not a cost of zero; going on would show the whole sale as profit.
  if (!profit.costPaise) return std::nullopt;
  const std::int64_t amount = profit.salesPaise - *profit.costPaise;
  // The sign is written by hand before the positive amount. Sales of 90000 and a cost of 100000
  // paise give -10000, shown as a minus followed by the format of 10000, with loss set. Breaking
  // even is not a loss.
  const std::string money =
      amount < 0 ? "\u2212" + Money(-amount).format() : Money(amount).format();
  const auto margin = profit.marginBp();
  // The share of sales, not the mark-up on cost that the bill page shows while a bill is typed.
  const std::string share = margin ? t.marginOnSales(PercentCell::format(*margin)) : std::string();
  return ProfitLine{t.profitOnBill(money, share), amount < 0};
}

}  // namespace morvane
