// The ageing of party balances and the history of one party. The ageing reads every
// balance in one statement (or takes them from the journal's totals another part of the
// report read), what payments and returns settled per bill in one pass each,
// and the bills of the balances' parties in another, then lays each balance over its
// party's bills from the newest back in memory. A bill is open for what its returns and
// the payments linked to it leave, as its own page says, so only money linked to no bill
// (an advance, an opening balance) is taken to settle the oldest bills first, in the order
// a payment settles them.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/money/int_math.h"
#include "data/repositories/queries/bill_amounts.h"
#include "data/repositories/queries/sight_sql.h"
#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/costing_support.h"
#include "data/repositories/reports/registers_rows.h"
#include "data/repositories/reports/report_queries.h"
#include "data/repositories/reports/series_numbers.h"
#include "domain/costing/text_ids.h"

namespace morvane {
namespace {

int bucketOf(std::int64_t ageDays) {
  if (ageDays <= 30) return 0;
  if (ageDays <= 60) return 1;
  if (ageDays <= 90) return 2;
  return 3;
}

// A bill kept while the bills are stepped: its texts are kept in the run's text store, and
// its printed number is made only if it carries part of a balance.
struct OpenBill {
  std::string_view date;
  std::string_view dueDate;  // empty: none
  std::string_view id;
  std::int64_t ageDays = 0;
  std::int64_t openPaise = 0;
  // Where it stands among its party's bills: by date, number, finalizing time and id.
  std::int64_t sequence = 0;
  std::int64_t finalizedAt = 0;
  std::uint32_t series = 0;  // its series' place in the prefixes
  bool hasDueDate = false;
};

// Newest first, as a balance is laid over a party's bills.
bool newerFirst(const OpenBill& a, const OpenBill& b) {
  if (a.date != b.date) return a.date > b.date;
  if (a.sequence != b.sequence) return a.sequence > b.sequence;
  if (a.finalizedAt != b.finalizedAt) return a.finalizedAt > b.finalizedAt;
  return a.id > b.id;
}

// A party with a balance on the date other than 0.
struct PartyBalance {
  std::string id, name;
  std::optional<std::string> phone;
  std::int64_t paise = 0;
};

// Every party with a balance other than 0 on the date over all its journal lines, largest
// first (then by id): from the journal's totals when another part of the report read them,
// else summed by the statement from the party index alone.
std::vector<PartyBalance> partyBalances(const ReportQueries& reports, const std::string& date) {
  std::vector<PartyBalance> out;
  if (const auto totals = reports.keptLedgerTotals(date)) {
    std::map<std::string_view, std::int64_t> owing;
    for (const auto& [party, paise] : totals->parties) {
      if (paise != 0) owing.emplace(party, paise);
    }
    reports.eachRow("SELECT id, name, phone FROM parties", {}, [&](const RowCursor& r) {
      const auto found = owing.find(r.text(0));
      if (found == owing.end()) return;
      const auto phone = r.optText(2);
      out.push_back(PartyBalance{std::string(r.text(0)), std::string(r.text(1)),
                                 phone ? std::optional<std::string>(*phone) : std::nullopt,
                                 found->second});
    });
    std::sort(out.begin(), out.end(), [](const PartyBalance& a, const PartyBalance& b) {
      const std::int64_t sizeA = std::llabs(a.paise), sizeB = std::llabs(b.paise);
      return sizeA != sizeB ? sizeA > sizeB : a.id < b.id;
    });
    return out;
  }
  for (const auto& row : registers::rows(
           reports,
           "SELECT p.id, p.name, p.phone, g.b FROM (SELECT e.party_id AS party, "
           "sum(e.debit_paise - e.credit_paise) AS b FROM ledger_entries e WHERE e.entry_date "
           "<= ? AND e.party_id IS NOT NULL GROUP BY e.party_id HAVING b <> 0) g JOIN parties p "
           "ON p.id = g.party ORDER BY abs(g.b) DESC, p.id",
           {date})) {
    out.push_back(PartyBalance{sql::textOf(row, "id"), sql::textOf(row, "name"),
                               sql::optTextOf(row, "phone"), ReportQueries::intOf(row, "b")});
  }
  return out;
}

// The products of a party's final bills: each line's quantity and amount summed by its item,
// else by its name, under the largest of its lines' names.
class ProductTotals {
 public:
  void add(std::string_view key, std::string_view name, std::int64_t qty, std::int64_t amount) {
    auto found = products_.find(key);
    if (found == products_.end()) found = products_.emplace(std::string(key), Product{}).first;
    Product& product = found->second;
    if (product.name < name) product.name = name;
    product.qty = IntMath::add(product.qty, qty);
    product.amount = IntMath::add(product.amount, amount);
  }
  // The largest amount first, then by item id or name.
  std::vector<Total> largestFirst() const {
    std::vector<const Product*> byAmount;
    byAmount.reserve(products_.size());
    for (const auto& [key, product] : products_) byAmount.push_back(&product);
    std::stable_sort(byAmount.begin(), byAmount.end(),
                     [](const Product* a, const Product* b) { return a->amount > b->amount; });
    std::vector<Total> out;
    out.reserve(byAmount.size());
    for (const Product* product : byAmount)
      out.push_back(Total{product->name, std::nullopt, product->qty, product->amount, 0});
    return out;
  }

 private:
  struct Product {
    std::string name;
    std::int64_t qty = 0, amount = 0;
  };
  std::map<std::string, Product, std::less<>> products_;  // by item id, else line name
};

// A party's bills as read, each with its finalizing time (none sorts first, as in SQL), and
// the count of each one's lines by bill id, put in order by date, finalizing time and id.
std::vector<PartyHistoryBill> inBillOrder(
    std::vector<PartyHistoryBill>& bills,
    const std::vector<std::optional<std::int64_t>>& finalizedAt,
    const std::map<std::string, std::int64_t, std::less<>>& lineCounts) {
  std::vector<std::size_t> order(bills.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (bills[a].date != bills[b].date) return bills[a].date < bills[b].date;
    if (finalizedAt[a] != finalizedAt[b]) return finalizedAt[a] < finalizedAt[b];
    return bills[a].id < bills[b].id;
  });
  std::vector<PartyHistoryBill> out;
  out.reserve(order.size());
  for (const std::size_t k : order) {
    PartyHistoryBill& bill = bills[k];
    if (const auto counted = lineCounts.find(bill.id); counted != lineCounts.end())
      bill.itemCount = counted->second;
    out.push_back(std::move(bill));
  }
  return out;
}

}  // namespace

std::vector<AgeingRow> ReportQueries::ageing(const std::string& date, DueBills dueBills) const {
  const std::int64_t asOn = registers::dayNumber(date);
  // The statements read as one piece, so a bill saved meanwhile is met by all or none.
  return database().read([&] {
    const std::vector<PartyBalance> balances = partyBalances(*this, date);
    // The parties with a balance, by their place in `balances`: only their bills of the
    // balance's side (sales for what they owe, purchases for what is owed to them) can
    // carry any of it, so no other bill is kept.
    TextIds parties;
    std::vector<bool> owesUs;
    owesUs.reserve(balances.size());
    for (const PartyBalance& balance : balances) {
      parties.intern(balance.id);
      owesUs.push_back(balance.paise > 0);
    }
    // What each bill's returns and the active payments dated up to the as-on date settled,
    // read in one pass over each instead of a lookup for every bill.
    BillAmounts settled;
    const auto settle = [&](const RowCursor& r) { settled.add(r); };
    eachRow(BillAmounts::paidStatement(" AND p.paid_on <= ?1"), {date}, settle);
    eachRow(
        BillAmounts::madeFromStatement("'credit_note', 'debit_note'", " AND r.invoice_date <= ?1"),
        {date}, settle);
    // Each series' prefix, for the numbers of the bills kept; a bill of no known series
    // carries nothing.
    const SeriesNumbers series(database());
    // The open bills are gathered per party as they are stepped, never held as rows, and
    // put in order party by party: no sort of every bill of the business.
    std::vector<std::vector<OpenBill>> byParty(balances.size());
    TextStore kept;
    struct Columns {
      int party, type, series, date, due, owed, sequence, finalizedAt, id;
    };
    std::optional<Columns> at;
    eachRow(
        "SELECT i.party_id, i.type, i.series_id, i.invoice_date, i.due_date, i.number AS "
        "sequence, i.finalized_at, i.id, i.total_paise - i.tds_paise + i.tcs_paise AS owed "
        "FROM invoices i WHERE i.status = 'final' AND i.type IN ('sale', 'purchase') AND "
        "i.party_id IS NOT NULL AND i.invoice_date <= ?1",
        {date}, [&](const RowCursor& r) {
          if (!at) {
            at = Columns{r.column("party_id"),     r.column("type"),         r.column("series_id"),
                         r.column("invoice_date"), r.column("due_date"),     r.column("owed"),
                         r.column("sequence"),     r.column("finalized_at"), r.column("id")};
          }
          const std::uint32_t party = parties.find(r.text(at->party));
          if (party == TextIds::kNone) return;
          const bool sale = r.text(at->type) == "sale";
          if (sale != owesUs[party]) return;
          const std::uint32_t inSeries = series.placeOf(r.text(at->series));
          if (inSeries == TextIds::kNone) return;
          // A bill that owes nothing carries no part of any balance: it is not kept.
          const std::string_view id = r.text(at->id);
          const std::int64_t open = IntMath::sub(r.integer(at->owed), settled.of(id));
          if (open <= 0) return;
          OpenBill bill;
          bill.series = inSeries;
          bill.sequence = r.integer(at->sequence);
          const std::string_view date = r.text(at->date);
          bill.ageDays = asOn - registers::dayNumber(std::string(date));
          bill.date = kept.keep(date);
          if (const auto due = r.optText(at->due)) {
            bill.dueDate = kept.keep(*due);
            bill.hasDueDate = true;
          }
          bill.openPaise = open;
          bill.finalizedAt = r.integer(at->finalizedAt);
          bill.id = kept.keep(id);
          byParty[party].push_back(bill);
        });

    std::vector<AgeingRow> out;
    out.reserve(balances.size());
    for (std::size_t place = 0; place < balances.size(); ++place) {
      const PartyBalance& balance = balances[place];
      std::vector<OpenBill>& bills = byParty[place];
      std::sort(bills.begin(), bills.end(), newerFirst);
      AgeingRow ageing;
      ageing.partyId = balance.id;
      ageing.name = balance.name;
      ageing.phone = balance.phone;
      ageing.balancePaise = balance.paise;
      std::int64_t remaining = std::llabs(ageing.balancePaise);
      // A balance they owe is laid over their sale bills, one owed to them over their
      // purchases: the only bills kept for them.
      for (const OpenBill& bill : bills) {
        if (remaining <= 0) break;
        const std::int64_t take = bill.openPaise < remaining ? bill.openPaise : remaining;
        auto& bucket = ageing.buckets[static_cast<std::size_t>(bucketOf(bill.ageDays))];
        bucket = IntMath::add(bucket, take);
        if (bill.hasDueDate && bill.dueDate < date) {
          ageing.overduePaise = IntMath::add(ageing.overduePaise, take);
        }
        remaining = IntMath::sub(remaining, take);
        if (dueBills == DueBills::summed) continue;
        ageing.dueBills.push_back(
            DueBill{series.numberAt(bill.series, bill.sequence), std::string(bill.date), take,
                    bill.hasDueDate ? std::optional<std::string>(bill.dueDate) : std::nullopt});
      }
      ageing.buckets[3] = IntMath::add(ageing.buckets[3], remaining);
      out.push_back(std::move(ageing));
      // The party's bills are freed as its row is made: the rows grow as the bills go.
      std::vector<OpenBill>().swap(bills);
    }
    return out;
  });
}

PartyHistory ReportQueries::partyHistory(const std::string& partyId, const DateRange& range,
                                         const BillSight& sight, bool withProfit) const {
  // The statements read as one piece, so a bill or payment saved meanwhile is met by all or
  // none.
  return database().read([&] {
    PartyHistory out;
    // The party's bills the sight sees, read in one statement of parts over them, each row
    // whole in itself: each bill with what was paid against it (part 0), each line of one of
    // them with its bill's type and status (part 1) and, with profit, each line of the final
    // credit notes made from its final sale bills, whenever made (part 2). The bills are put
    // in order here, so no part is sorted; their numbers are made from their series here too.
    // The bills are found by the party: their type and date are kept off the index ("+"),
    // which would otherwise read every bill of a type in the period.
    SqlArgs args;
    const std::string bills = [&] {
      SqlArgs once{partyId, range.from, range.to};
      const std::string seen = sql::billSight(sight, once, "i");
      for (int part = 0; part < (withProfit ? 3 : 2); ++part)
        args.insert(args.end(), once.begin(), once.end());
      return "i.party_id = ? AND +i.type IN ('sale', 'purchase', 'credit_note', 'debit_note') AND "
             "i.status <> 'deleted' AND +i.invoice_date BETWEEN ? AND ?" +
             seen;
    }();
    const std::string notes =
        " UNION ALL SELECT 2, i.id, NULL, NULL, NULL, NULL, 'credit_note', 'final', NULL, NULL, "
        "l.id, l.item_id, NULL, " +
        sql::baseQty() +
        ", NULL, l.source_line_id, l.taxable_paise FROM invoices i JOIN invoices c ON "
        "c.source_document_id = i.id JOIN invoice_lines l ON l.invoice_id = c.id WHERE " +
        bills +
        " AND +i.type = 'sale' AND i.status = 'final' AND +c.type = 'credit_note' AND c.status = "
        "'final'";
    // The statement's columns, in order.
    enum Column {
      kPart,
      kBill,
      kDate,
      kFinalizedAt,
      kSeries,
      kNumber,
      kType,
      kStatus,
      kTotal,
      kPaid,
      kLine,
      kItem,
      kName,
      kQty,
      kAmount,
      kSource,
      kTaxable
    };
    ProductTotals products;
    std::map<std::string, std::int64_t, std::less<>> lineCounts;  // by bill id
    costing::HeldSoldLines sold;
    std::optional<costing::SoldLineColumns> soldAt;
    // finalized_at, kept beside each bill for its order: none sorts first, as in SQL.
    std::vector<std::optional<std::int64_t>> finalizedAt;
    const SeriesNumbers series(database());
    registers::eachRow(
        *this,
        "SELECT 0 AS part, i.id AS k, i.invoice_date, i.finalized_at, i.series_id, i.number, "
        "i.type AS type, i.status, i.total_paise, (SELECT sum(a.amount_paise) FROM "
        "payment_allocations a JOIN payments p ON p.id = a.payment_id AND p.status = 'active' "
        "WHERE a.invoice_id = i.id), NULL AS id, NULL AS item_id, NULL, NULL AS q, NULL, NULL AS "
        "src, NULL AS t FROM invoices i WHERE " +
            bills +
            " UNION ALL SELECT 1, i.id, NULL, NULL, NULL, NULL, i.type, i.status, NULL, NULL, "
            "l.id, l.item_id, l.name, " +
            sql::baseQty() +
            ", l.total_paise, l.source_line_id, l.taxable_paise FROM invoices i JOIN "
            "invoice_lines l ON l.invoice_id = i.id WHERE " +
            bills + (withProfit ? notes : std::string()),
        args, [&](const RowCursor& r) {
          if (withProfit && !soldAt) soldAt.emplace(r, "k", "k");
          const std::int64_t part = r.integer(kPart);
          if (part == 0) {
            const std::string_view seriesId = r.text(kSeries);
            if (!series.known(seriesId)) return;
            out.bills.push_back(PartyHistoryBill{
                std::string(r.text(kDate)), std::string(r.text(kBill)), 0,
                series.numberOf(seriesId, r.integer(kNumber)), r.integer(kPaid),
                std::string(r.text(kStatus)), r.integer(kTotal), std::string(r.text(kType))});
            finalizedAt.push_back(r.optInteger(kFinalizedAt));
            return;
          }
          if (part == 2) {
            sold.hold(r, *soldAt);
            return;
          }
          const std::string_view bill = r.text(kBill);
          auto counted = lineCounts.find(bill);
          if (counted == lineCounts.end()) counted = lineCounts.emplace(std::string(bill), 0).first;
          ++counted->second;
          if (r.text(kStatus) != "final") return;
          const std::string_view type = r.text(kType);
          if (withProfit && type == "sale") sold.hold(r, *soldAt);
          const std::int64_t sign = type == "credit_note" || type == "debit_note" ? -1 : 1;
          const std::string_view name = r.text(kName);
          products.add(r.optText(kItem).value_or(name), name, sign * r.integer(kQty),
                       sign * r.integer(kAmount));
        });
    out.bills = inBillOrder(out.bills, finalizedAt, lineCounts);
    out.products = products.largestFirst();
    if (withProfit) out.billFigures = heldBillFigures(range.to, sold);

    SqlArgs paymentArgs{partyId, range.from, range.to};
    const std::string paymentsSeen = sql::paymentSight(sight, paymentArgs, "p");
    registers::eachRow(
        *this,
        "SELECT p.id, p.paid_on, p.direction, p.mode, p.amount_paise FROM payments p WHERE "
        "p.party_id = ? AND p.status = 'active' AND p.paid_on BETWEEN ? AND ?" +
            paymentsSeen + " ORDER BY p.paid_on, p.rowid",
        paymentArgs, [&](const RowCursor& r) {
          out.payments.push_back(PartyHistoryPayment{r.integer(4), std::string(r.text(1)),
                                                     std::string(r.text(2)), std::string(r.text(0)),
                                                     std::string(r.text(3))});
        });

    // Both balances in one reading of the party's ledger lines up to the later of the days.
    registers::eachRow(*this,
                       "SELECT sum(CASE WHEN entry_date < ?2 THEN debit_paise - credit_paise END), "
                       "sum(CASE WHEN entry_date <= ?3 THEN debit_paise - credit_paise END) FROM "
                       "ledger_entries WHERE party_id = ?1 AND entry_date <= max(?2, ?3)",
                       {partyId, range.from, range.to}, [&](const RowCursor& r) {
                         out.openingPaise = r.integer(0);
                         out.closingPaise = r.integer(1);
                       });
    return out;
  });
}

std::int64_t PartyHistory::total(std::string_view type) const {
  std::int64_t sum = 0;
  for (const auto& bill : bills) {
    if (bill.type == type && bill.status == "final") sum = IntMath::add(sum, bill.totalPaise);
  }
  return sum;
}

std::int64_t PartyHistory::receivedPaise() const {
  std::int64_t sum = 0;
  for (const auto& p : payments) {
    if (p.direction == "in") sum = IntMath::add(sum, p.amountPaise);
  }
  return sum;
}

std::int64_t PartyHistory::paidOutPaise() const {
  std::int64_t sum = 0;
  for (const auto& p : payments) {
    if (p.direction == "out") sum = IntMath::add(sum, p.amountPaise);
  }
  return sum;
}

}  // namespace morvane
