// The day book of a period: the opening cash and bank, one row per journal that moved
// cash or bank (labelled from its source: a bill, payment, expense, staff payment or money
// movement), and every bill of the period whatever its status. Optionally narrowed to
// plain cash, plain bank or one money account.
#include "core/money/int_math.h"
#include "data/local/values/document_number.h"
#include "data/repositories/queries/sale_filter.h"
#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/costing_support.h"
#include "data/repositories/reports/day_book_pages.h"
#include "data/repositories/reports/report_queries.h"
#include "data/repositories/reports/series_numbers.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace morvane {
namespace {

const std::string kCash =
    "sum(CASE WHEN e.account = 'cash' THEN e.debit_paise - e.credit_paise "
    "ELSE 0 END)";
const std::string kBank =
    "sum(CASE WHEN e.account = 'bank' THEN e.debit_paise - e.credit_paise "
    "ELSE 0 END)";

}  // namespace

std::int64_t DayBook::closingCashPaise() const {
  std::int64_t total = openingCashPaise;
  for (const auto& row : rows) total = IntMath::add(total, row.cashPaise);
  return total;
}

std::int64_t DayBook::closingBankPaise() const {
  std::int64_t total = openingBankPaise;
  for (const auto& row : rows) total = IntMath::add(total, row.bankPaise);
  return total;
}

DayBook ReportQueries::dayBook(const DateRange& range,
                               const std::optional<std::string>& money) const {
  DayBook book;
  const DayBook openings = dayBook(
      range, money, [&book](const DayBookRow& row) { book.rows.push_back(row); },
      [&book](const DayBookBill& bill) { book.bills.push_back(bill); });
  book.openingCashPaise = openings.openingCashPaise;
  book.openingBankPaise = openings.openingBankPaise;
  return book;
}

namespace {

// The account's narrowing of the ledger rows ("e"), or none.
SqlPart accountCondition(const std::optional<std::string>& money) {
  return money ? SaleFilter::accountSql(*money, "e", true) : SqlPart{"1 = 1", {}};
}

SqlArgs withArgs(SqlArgs args, const SqlPart& condition) {
  args.insert(args.end(), condition.args.begin(), condition.args.end());
  return args;
}

}  // namespace

DayBook ReportQueries::dayBook(const DateRange& range, const std::optional<std::string>& money,
                               const std::function<void(const DayBookRow&)>& row,
                               const std::function<void(const DayBookBill&)>& bill) const {
  costing::requireFirmScope(*this);
  eachDayBookRow(range, money, row);
  if (bill) eachDayBookBill(range, bill);
  const DayBookIndex openings = dayBookIndex({range.from, range.from}, money, false);
  DayBook book;
  book.openingCashPaise = openings.openingCashPaise;
  book.openingBankPaise = openings.openingBankPaise;
  return book;
}

namespace {

// One journal's cash and bank entries summed: its date, source type and source are the
// largest of its entries', and it stands where its first entry was written.
struct JournalRow {
  std::int64_t firstEntry = 0;
  std::string date;
  std::string kind;
  std::string source;
  std::string label;
  std::int64_t cashPaise = 0;
  std::int64_t bankPaise = 0;
};

void takeLargest(std::string& kept, std::string_view seen) {
  if (seen > kept) kept = seen;
}

// Columns 5 to 10 of the money statement: the label of a source other than a payment or a
// bill, or null when none is found; a payment's id (null when the source is no payment) and
// party; a bill's series prefix (null when the source is no bill), number and party.
std::string entryLabel(const RowCursor& r, AppDatabase& db, PartyNames& names) {
  const auto nameOf = [&](int column) {
    const auto id = r.optText(column);
    return id ? names.of(db, *id) : std::nullopt;
  };
  if (const auto label = r.optText(5)) return std::string(*label);
  if (!r.isNull(6)) return std::string(nameOf(7).value_or(""));
  const auto prefix = r.optText(8);
  if (!prefix) return {};
  std::string label = documentNumberText(*prefix, r.integer(9));
  if (const auto party = nameOf(10)) {
    label += ' ';
    label += *party;
  }
  return label;
}

}  // namespace

void ReportQueries::eachDayBookRow(const DateRange& days, const std::optional<std::string>& money,
                                   const std::function<void(const DayBookRow&)>& row) const {
  PartyNames names;
  morvane::eachDayBookRow(*this, days, money, row, names);
}

void eachDayBookRow(const ReportQueries& queries, const DateRange& days,
                    const std::optional<std::string>& money,
                    const std::function<void(const DayBookRow&)>& row, PartyNames& names) {
  costing::requireFirmScope(queries);
  const SqlPart condition = accountCondition(money);
  // Each entry's label comes from its source, found by id among the bills, payments,
  // expenses, staff payments and money movements; should two of them share an id, the last
  // of that list names it. A bill's printed number is made here, as the bills' rows make it,
  // for less than the statement's printf costs, and a party's name is read once for the many
  // payments and bills that name it. The entries are summed into their journals here rather
  // than grouped and sorted by the statement, which costs the statement twice its reading.
  AppDatabase& db = queries.database();
  std::vector<JournalRow> journals;
  std::unordered_map<std::string, std::size_t> byJournal;
  queries.eachRow(
      "SELECT e.journal_id, e.rowid, e.entry_date, e.source_type, e.source_id, CASE WHEN "
      "mm.id IS NOT NULL THEN coalesce(mm.note, '') WHEN st.id IS NOT NULL THEN "
      "coalesce(st.name, '') WHEN x.id IS NOT NULL THEN coalesce(x.category || coalesce(': ' "
      "|| x.note, ''), '') END, y.id, y.party_id, s.prefix, i.number, i.party_id, CASE WHEN "
      "e.account = 'cash' THEN e.debit_paise - e.credit_paise ELSE 0 END, CASE WHEN e.account "
      "= 'bank' THEN e.debit_paise - e.credit_paise ELSE 0 END FROM ledger_entries e LEFT "
      "JOIN invoices i ON i.id = e.source_id LEFT JOIN invoice_series s ON s.id = "
      "i.series_id LEFT JOIN payments y ON y.id = e.source_id LEFT JOIN expenses x ON x.id = "
      "e.source_id LEFT JOIN staff_payments sp ON sp.id = e.source_id LEFT JOIN staff st ON "
      "st.id = sp.staff_id LEFT JOIN money_movements mm ON mm.id = e.source_id WHERE "
      "e.account IN ('cash', 'bank') AND e.entry_date BETWEEN ? AND ? AND " +
          condition.text,
      withArgs({days.from, days.to}, condition), [&](const RowCursor& r) {
        const std::string_view journal = r.text(0);
        auto found = byJournal.find(std::string(journal));
        if (found == byJournal.end()) {
          found = byJournal.emplace(std::string(journal), journals.size()).first;
          journals.push_back(JournalRow{r.integer(1), sql::requiredTextOf(r, 2, "entry_date"),
                                        sql::requiredTextOf(r, 3, "source_type"),
                                        std::string(r.text(4)), entryLabel(r, db, names)});
        } else {
          JournalRow& kept = journals[found->second];
          kept.firstEntry = std::min(kept.firstEntry, r.integer(1));
          takeLargest(kept.date, r.text(2));
          takeLargest(kept.kind, r.text(3));
          if (r.text(4) > kept.source) {
            kept.source = r.text(4);
            kept.label = entryLabel(r, db, names);
          }
        }
        JournalRow& kept = journals[found->second];
        kept.cashPaise = IntMath::add(kept.cashPaise, r.integer(11));
        kept.bankPaise = IntMath::add(kept.bankPaise, r.integer(12));
      });
  byJournal = {};  // let go before the rows are handed on, which may hold them
  std::sort(journals.begin(), journals.end(), [](const JournalRow& a, const JournalRow& b) {
    return std::tie(a.date, a.firstEntry) < std::tie(b.date, b.firstEntry);
  });
  for (JournalRow& journal : journals)
    row(DayBookRow{std::move(journal.date), std::move(journal.kind), std::move(journal.label),
                   journal.cashPaise, journal.bankPaise});
}

namespace {

// Whether every bill of the business names a series it has, asked of each series the bills
// name in turn (a seek each in the series-and-number index: as many as there are series,
// whatever the number of bills).
bool everyBillNamesAKnownSeries(AppDatabase& db) {
  const SeriesNumbers known(db);
  std::optional<std::string> named;
  for (;;) {
    bool found = false;
    bool knownSeries = false;
    db.forEachRow(
        named ? "SELECT series_id, typeof(series_id) FROM invoices WHERE series_id > ? ORDER BY "
                "series_id LIMIT 1"
              : "SELECT series_id, typeof(series_id) FROM invoices ORDER BY series_id LIMIT 1",
        named ? SqlArgs{*named} : SqlArgs{}, [&](const RowCursor& r) {
          found = true;
          named = std::string(r.text(0));
          knownSeries = r.text(1) == "text" && known.known(*named);
        });
    if (!found) return true;
    if (!knownSeries) return false;
  }
}

}  // namespace

void ReportQueries::eachDayBookBill(const DateRange& days,
                                    const std::function<void(const DayBookBill&)>& bill) const {
  PartyNames names;
  morvane::eachDayBookBill(*this, days, bill, names);
}

void eachDayBookBill(const ReportQueries& queries, const DateRange& days,
                     const std::function<void(const DayBookBill&)>& bill, PartyNames& names) {
  costing::requireFirmScope(queries);
  // The bill's number is made here, for less than the statement's printf and joined texts
  // cost, from its series' prefix found among the series read first; a bill whose series the
  // business lacks is not shown, as a join would leave it out. Its party's name is read once
  // for the many bills that name the party.
  AppDatabase& db = queries.database();
  const SeriesNumbers series(db);
  queries.eachRow(
      "SELECT i.invoice_date, i.series_id, i.number, i.type, i.party_id, i.total_paise, "
      "i.status FROM invoices i WHERE i.type IN ('sale', 'purchase', 'credit_note', "
      "'debit_note') AND i.invoice_date BETWEEN ? AND ? ORDER BY i.invoice_date, "
      "i.finalized_at, i.id",
      {days.from, days.to}, [&](const RowCursor& r) {
        const std::uint32_t inSeries = series.placeOf(r.text(1));
        if (inSeries == TextIds::kNone) return;
        const auto partyId = r.optText(4);
        const auto party = partyId ? names.of(db, *partyId) : std::nullopt;
        bill(DayBookBill{sql::requiredTextOf(r, 0, "invoice_date"),
                         series.numberAt(inSeries, sql::requiredIntOf(r, 2, "number")),
                         std::string(party.value_or("")), sql::requiredTextOf(r, 6, "status"),
                         r.integer(5), sql::requiredTextOf(r, 3, "type")});
      });
}

DayBookIndex ReportQueries::dayBookIndex(const DateRange& range,
                                         const std::optional<std::string>& money,
                                         bool bills) const {
  costing::requireFirmScope(*this);
  const SqlPart condition = accountCondition(money);
  DayBookIndex index;
  const auto opening = rows("SELECT " + kCash + " AS cash, " + kBank +
                                " AS bank FROM ledger_entries e WHERE e.account IN ('cash', "
                                "'bank') AND e.entry_date < ? AND " +
                                condition.text,
                            withArgs({range.from}, condition));
  if (!opening.empty()) {
    index.openingCashPaise = intOf(opening.front(), "cash");
    index.openingBankPaise = intOf(opening.front(), "bank");
  }
  if (range.from > range.to) return index;
  eachRow("SELECT e.entry_date, count(DISTINCT e.journal_id), " + kCash + ", " + kBank +
              " FROM ledger_entries e WHERE e.account IN ('cash', 'bank') AND e.entry_date "
              "BETWEEN ? AND ? AND " +
              condition.text + " GROUP BY e.entry_date ORDER BY e.entry_date",
          withArgs({range.from, range.to}, condition), [&index](const RowCursor& r) {
            index.moneyDays.push_back(DayBookDay{sql::requiredTextOf(r, 0, "entry_date"),
                                                 static_cast<std::size_t>(r.integer(1)),
                                                 r.integer(2), r.integer(3)});
          });
  if (!bills) return index;
  // Counted by type and day in the index's order, and the types' counts of a day added here,
  // rather than sorted into days by the statement. The bills' statement shows only bills of a
  // series the business has; when every bill names one, the type-and-date index alone
  // counts them, without reading each bill for its series.
  const std::string series =
      everyBillNamesAKnownSeries(database()) ? "" : " JOIN invoice_series s ON s.id = i.series_id";
  std::map<std::string, std::size_t> billDays;
  eachRow("SELECT i.invoice_date, count(*) FROM invoices i" + series +
              " WHERE i.type IN ('sale', 'purchase', 'credit_note', 'debit_note') AND "
              "i.invoice_date BETWEEN ? AND ? GROUP BY i.type, i.invoice_date",
          {range.from, range.to}, [&billDays](const RowCursor& r) {
            billDays[sql::requiredTextOf(r, 0, "invoice_date")] +=
                static_cast<std::size_t>(r.integer(1));
          });
  for (const auto& [date, rows] : billDays) index.billDays.push_back(DayBookDay{date, rows});
  return index;
}

}  // namespace morvane
