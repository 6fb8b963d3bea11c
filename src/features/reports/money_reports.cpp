// Builders only lay out what the queries give: sums, signs and choices of rows. Amounts
// stay in paise; a side of a balance is "You'll get" at zero.
#include "features/reports/money_reports.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "core/money/int_math.h"
#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/day_book_pages.h"
#include "features/money/expense_categories.h"

namespace morvane {
namespace {

// Lays out four reports, the day book, the ageing list, one party's history and the business
// position, as ReportDoc values made of summary lines, sections of cells and notes. A builder
// takes figures from the report queries, adds its totals in integer paise and moves the finished
// sections into the document. The day book can read in two ways: readHeld packs the rows at once,
// while readPaged takes day totals first and leaves behind a reader that fetches rows page by
// page. Both fill one DayBookTables, from which dayBookReport works out the closing balances.
// Cells are placed by position, so a row must follow the order of its section's headers.
Cell emptyCell() { return TextCell{""}; }

// Cuts a trailing "_cancel" off the kind, looks up the rest and wraps the label again:
// "expense_cancel" becomes "expense", then kindExpense's text inside kindCancelled.
std::string kindLabel(const AppLocalizations& t, const std::string& kind) {
  constexpr std::string_view kCancel = "_cancel";
  const bool cancelled = kind.ends_with(kCancel);
  const std::string base = cancelled ? kind.substr(0, kind.size() - kCancel.size()) : kind;
  // The map holds member pointers, not texts, because it is built once and must serve whichever
  // language t is passed in later.
  static const std::map<std::string, std::string (AppLocalizations::*)() const> kLabels = {
      {"invoice", &AppLocalizations::typeSale},
      {"purchase", &AppLocalizations::typePurchase},
      {"payment", &AppLocalizations::kindPayment},
      {"staff_payment", &AppLocalizations::kindStaff},
      {"expense", &AppLocalizations::kindExpense},
      {"credit_note", &AppLocalizations::customerReturn},
      {"debit_note", &AppLocalizations::returnToSupplier},
      {"money_movement", &AppLocalizations::entryMoved},
  };
  // A base kind that is not in the map reads as an opening entry, so a new kind of money row needs
  // its own entry above to be labelled as itself.
  const auto it = kLabels.find(base);
  const std::string label = it == kLabels.end() ? t.kindOpening() : (t.*(it->second))();
  return cancelled ? t.kindCancelled(label) : label;
}

// Any status other than "cancelled", "final" included, leaves the cell blank.
std::string statusText(const AppLocalizations& t, const std::string& status) {
  return status == "cancelled" ? t.cancelled() : "";
}

// The label, " (", the side, ")"; the amount without its sign.
SummaryLine balanceLine(const AppLocalizations& t, const std::string& label, std::int64_t amount,
                        bool big = false, std::optional<std::string> key = std::nullopt) {
  // The side carries the sign in words, so the amount below is shown without it: -5000 becomes
  // "You'll give" with 5000 and a bad tone. Zero takes the "You'll get" side but keeps the normal
  // tone.
  const std::string side = amount < 0 ? t.youllGive() : t.youllGet();
  const Tone tone = amount == 0 ? Tone::normal : amount > 0 ? Tone::good : Tone::bad;
  return {label + " (" + side + ")", MoneyCell{amount < 0 ? -amount : amount}, big, tone,
          std::move(key)};
}

// A money row's details as a person reads them: an expense's stored category key ("tea_snacks",
// before ": " and its note) becomes the category's text.
std::string detailsLabel(const AppLocalizations& t, const std::string& kind,
                         const std::string& label) {
  // Other kinds may have ": " in their label as plain text, so they are returned before the split.
  if (kind != "expense" && kind != "expense_cancel") return label;
  // "tea_snacks: guests" splits into the key "tea_snacks" and the note ": guests", which keeps its
  // separator. Without ": " find gives npos, substr then takes the whole label as the key, and the
  // note is empty.
  const std::size_t colon = label.find(": ");
  const std::string key = label.substr(0, colon);
  const std::string note = colon == std::string::npos ? "" : label.substr(colon);
  return expenseCategoryLabel(t, key) + note;
}

}  // namespace

// Stands outside the unnamed namespaces because the header declares it; the day book's bills and
// the party history both use it.
std::string billTypeLabel(const AppLocalizations& t, const std::string& type) {
  if (type == "purchase") return t.typePurchase();
  if (type == "credit_note") return t.customerReturn();
  if (type == "debit_note") return t.returnToSupplier();
  return t.typeSale();
}

namespace {

// The cells follow the money headers set in dayBookReport: date, type, details, cash, bank. Held
// and paged tables both go through here, so they cannot differ in layout.
std::vector<Cell> dayBookRowCells(const AppLocalizations& t, const DayBookRow& row) {
  return {DateCell{row.date}, TextCell{kindLabel(t, row.kind)},
          TextCell{detailsLabel(t, row.kind, row.label)}, MoneyCell{row.cashPaise},
          MoneyCell{row.bankPaise}};
}

// The order matches the bill headers in dayBookReport. A bill without a party name is shown as a
// walk-in, and a cancelled bill still shows its total.
std::vector<Cell> dayBookBillCells(const AppLocalizations& t, const DayBookBill& bill) {
  return {DateCell{bill.date},
          TextCell{bill.number},
          TextCell{billTypeLabel(t, bill.type)},
          TextCell{bill.party.empty() ? t.walkIn() : bill.party},
          MoneyCell{bill.totalPaise},
          TextCell{statusText(t, bill.status)}};
}

// The days cut into runs of whole days of at least pageRows rows (the last may have fewer):
// each run's first and last day and its row count.
struct DayRun {
  // Both ends belong to the run: a run of one day has the same date as its start and its end.
  DateRange days;
  std::size_t rows = 0;
};
// Fills runs greedily and never splits a day. With pageRows 1000 and days of 600, 500 and 300
// rows, the first run takes two days and 1100 rows, and the third day starts a run of 300. The
// days must come in date order, as the last one added becomes the run's end. No days give no runs.
std::vector<DayRun> dayRuns(const std::vector<DayBookDay>& days, std::size_t pageRows) {
  std::vector<DayRun> runs;
  for (const DayBookDay& day : days) {
    // The size is tested before the day is added, so the day that carries a run past pageRows
    // still belongs to it.
    if (runs.empty() || runs.back().rows >= pageRows) runs.push_back({{day.date, day.date}, 0});
    runs.back().days.to = day.date;
    runs.back().rows += day.rows;
  }
  return runs;
}

// A table whose rows `read` makes from the business a run of days at a time.
std::shared_ptr<const RowPages> pagedDays(const std::vector<DayBookDay>& days, std::size_t pageRows,
                                          std::function<void(const DateRange&, PackedRows&)> read) {
  std::vector<DayRun> runs = dayRuns(days, pageRows);
  // The counts are taken out before runs moves into the reader. Count and run at the same index
  // describe the same page, so the two vectors must keep the same order.
  std::vector<std::size_t> counts;
  for (const DayRun& run : runs) counts.push_back(run.rows);
  return std::make_shared<const RowPages>(
      std::move(counts),
      [runs = std::move(runs), read = std::move(read)](std::size_t page, PackedRows& into) {
        // A page number past the last run makes at() throw std::out_of_range instead of reading
        // outside the vector.
        read(runs.at(page).days, into);
      });
}

// What the two day book readers fill in. The caller sets the titles and headers first; a reader
// then adds the rows, the opening balances and the period's movement.
struct DayBookTables {
  ReportSection money = {};
  // Its presence is the switch for the bills: the readers fetch them only when the caller has put
  // a section here.
  std::optional<ReportSection> bills = std::nullopt;
  std::int64_t openingCashPaise = 0;
  std::int64_t openingBankPaise = 0;
  // The net movement of the period, signed, so that opening plus moved gives the closing balance.
  std::int64_t movedCashPaise = 0;
  std::int64_t movedBankPaise = 0;
};

// The tables held whole: a period's rows go straight from the statements into packed tables,
// never held as records or cells, and are searched there.
void readHeld(const ReportQueries& q, const ReportParams& p, const AppLocalizations& t,
              DayBookTables& out) {
  const std::optional<std::string>& account = p.saleFilter.account;
  auto moneyRows = std::make_shared<PackedRows>();
  auto billRows = std::make_shared<PackedRows>();
  // The callbacks hold references to this function's locals and to out, so they are good only
  // while this call runs. Bills get a null callback when there is no section for them.
  const DayBook book = q.dayBook(
      p.range, account,
      [&](const DayBookRow& row) {
        // The movement is summed in the same pass that packs the row, so the totals cover exactly
        // the rows in the table.
        out.movedCashPaise = IntMath::add(out.movedCashPaise, row.cashPaise);
        out.movedBankPaise = IntMath::add(out.movedBankPaise, row.bankPaise);
        moneyRows->add(dayBookRowCells(t, row));
      },
      out.bills ? std::function<void(const DayBookBill&)>(
                      [&](const DayBookBill& bill) { billRows->add(dayBookBillCells(t, bill)); })
                : nullptr);
  out.openingCashPaise = book.openingCashPaise;
  out.openingBankPaise = book.openingBankPaise;
  // The tables are handed over only after dayBook has returned, because its callbacks write
  // through these same pointers.
  out.money.packed = std::move(moneyRows);
  if (out.bills) out.bills->packed = std::move(billRows);
}

// A download's or a screen's tables: the summary is summed day by day, and the rows are read
// a run of days at a time as the file is written or the screen shows them.
void readPaged(const ReportQueries& q, const ReportParams& p, const AppLocalizations& t,
               std::size_t pageRows, DayBookTables& out) {
  const std::optional<std::string> account = p.saleFilter.account;
  // The index gives sums and row counts per day. The last argument tells it whether bill days are
  // wanted as well.
  const DayBookIndex index = q.dayBookIndex(p.range, account, out.bills.has_value());
  out.openingCashPaise = index.openingCashPaise;
  out.openingBankPaise = index.openingBankPaise;
  // Day sums stand in for the rows here, so the closing balances are known before a single page
  // has been read.
  for (const DayBookDay& day : index.moneyDays) {
    out.movedCashPaise = IntMath::add(out.movedCashPaise, day.cashPaise);
    out.movedBankPaise = IntMath::add(out.movedBankPaise, day.bankPaise);
  }
  // Both page readers take a copy and query through it each time a page is asked for.
  const auto source = p.pageSource(q);
  // A download reads every page inside its run, so the parties' names read for one page
  // serve the next; a screen reads each page when it is shown, from the books as they are
  // then.
  const auto keptNames = p.pageQueries ? nullptr : std::make_shared<PartyNames>();
  // The reader runs after this function has returned, so it captures the source, texts, account
  // and names by value; a reference to p, t or out could dangle by then.
  out.money.paged =
      pagedDays(index.moneyDays, pageRows,
                [source, t, account, keptNames](const DateRange& days, PackedRows& into) {
                  // Used only when keptNames is null, and then starts empty for each page. When
                  // keptNames is set, the money and bill readers share that one store.
                  PartyNames pageNames;
                  eachDayBookRow(
                      *source, days, account,
                      [&](const DayBookRow& row) { into.add(dayBookRowCells(t, row)); },
                      keptNames ? *keptNames : pageNames);
                });
  // This reader takes no account because a bills section is made only when no account is chosen.
  if (out.bills)
    out.bills->paged = pagedDays(
        index.billDays, pageRows, [source, t, keptNames](const DateRange& days, PackedRows& into) {
          PartyNames pageNames;
          eachDayBookBill(
              *source, days, [&](const DayBookBill& bill) { into.add(dayBookBillCells(t, bill)); },
              keptNames ? *keptNames : pageNames);
        });
}

}  // namespace

ReportDoc buildDayBookReport(const ReportQueries& q, const ReportParams& p,
                             const AppLocalizations& t) {
  return dayBookReport(q, p, t, 1000);
}

ReportDoc dayBookReport(const ReportQueries& q, const ReportParams& p, const AppLocalizations& t,
                        std::size_t pageRows) {
  const std::optional<std::string>& account = p.saleFilter.account;
  // Without an account the report covers cash, bank and bills. With one, the bills table is left
  // out.
  const bool all = !account.has_value();
  DayBookTables tables;
  tables.money = ReportSection{t.secMoney(),
                               {t.date(), t.colType(), t.colDetails(), t.colCash(), t.colBank()}};
  // This must be settled before either reader runs, since both look at tables.bills to decide
  // whether to read bills.
  if (all)
    tables.bills = ReportSection{
        t.secBills(),
        {t.date(), t.colNumber(), t.colType(), t.colParty(), t.total(), t.colStatus()}};
  if (p.pagesRows()) {
    readPaged(q, p, t, pageRows, tables);
  } else {
    readHeld(q, p, t, tables);
  }
  // An opening balance of 50000 and a movement of -12000 close at 38000. Both readers fill these
  // fields, so this step is the same for held and paged tables.
  const std::int64_t closingCash = IntMath::add(tables.openingCashPaise, tables.movedCashPaise);
  const std::int64_t closingBank = IntMath::add(tables.openingBankPaise, tables.movedBankPaise);
  // A side is shown when no account is chosen, when it is the chosen one, or when its balance is
  // not zero at either end. With "bank" chosen and cash at 0 at both ends, the two cash lines are
  // dropped. Testing all first keeps *account from being read when it is empty.
  const bool cash = all || *account == "cash" || tables.openingCashPaise != 0 || closingCash != 0;
  const bool bank = all || *account == "bank" || tables.openingBankPaise != 0 || closingBank != 0;

  std::vector<SummaryLine> lines;
  if (cash) {
    lines.push_back({t.cashAtStart(), MoneyCell{tables.openingCashPaise}});
    lines.push_back({t.cashAtEnd(), MoneyCell{closingCash}, true, Tone::normal, "cash-at-end"});
  }
  if (bank) {
    lines.push_back({t.bankAtStart(), MoneyCell{tables.openingBankPaise}});
    lines.push_back({t.bankAtEnd(), MoneyCell{closingBank}, true, Tone::normal, "bank-at-end"});
  }

  std::vector<ReportSection> sections;
  sections.push_back(std::move(tables.money));
  if (tables.bills) sections.push_back(std::move(*tables.bills));
  return ReportDoc(reportTitle("daybook", t), p.periodLabel, std::move(lines), std::move(sections),
                   {});
}

ReportDoc buildAgeingReport(const ReportQueries& q, const ReportParams& p,
                            const AppLocalizations& t) {
  // Only the end of the range is passed on, so its start has no effect on the figures.
  const std::vector<AgeingRow> rows = q.ageing(p.range.to, ReportQueries::DueBills::summed);
  const std::vector<std::string> headers = {t.colParty(),   t.phone(),     t.total(),
                                            t.overdue(),    t.days0to30(), t.days31to60(),
                                            t.days61to90(), t.daysOver90()};
  ReportSection get{t.youllGet(), headers};
  ReportSection give{t.youllGive(), headers};
  std::int64_t toGet = 0;
  std::int64_t toGive = 0;
  std::int64_t overdue = 0;
  for (const auto& row : rows) {
    // A settled party is left out of both sections, even if it has overdue or bucket amounts.
    if (row.balancePaise == 0) continue;
    const bool owes = row.balancePaise > 0;
    if (owes) {
      toGet += row.balancePaise;
      // The overdue total counts only parties that owe us. A party we owe still shows its own
      // overdue cell, but adds nothing to the summary.
      overdue += row.overduePaise;
    } else {
      // The balance is negative here, so subtracting it makes the total grow: -30000 adds 30000.
      toGive -= row.balancePaise;
    }
    std::vector<Cell> cells = {TextCell{row.name}, TextCell{row.phone.value_or("")},
                               MoneyCell{owes ? row.balancePaise : -row.balancePaise},
                               MoneyCell{row.overduePaise}};
    // The buckets fill the columns after overdue, so they must be as many as the day headers,
    // four, and in the same order, youngest first.
    for (const std::int64_t bucket : row.buckets) cells.push_back(MoneyCell{bucket});
    (owes ? get : give).rows.push_back(std::move(cells));
  }
  std::vector<SummaryLine> lines = {
      {t.youllGet(), MoneyCell{toGet}, true, Tone::good, "youll-get"},
      {t.youllGive(), MoneyCell{toGive}, true, Tone::bad},
      {t.overdue(), MoneyCell{overdue}, false, Tone::bad, "overdue"},
  };
  return ReportDoc(reportTitle("ageing", t), p.periodLabel, std::move(lines),
                   {std::move(get), std::move(give)}, {});
}

ReportDoc buildPartyHistoryReport(const ReportQueries& q, const ReportParams& p,
                                  const AppLocalizations& t) {
  if (!p.partyId)
    return ReportDoc(reportTitle("party-history", t), p.periodLabel, {}, {}, {t.chooseParty()});
  const PartyHistory history = q.partyHistory(*p.partyId, p.range, p.sight, p.partyProfit);
  AppDatabase& db = q.database();
  // The query may give no row; the address lines are then skipped and the rest of the report is
  // still built.
  const std::vector<ResultRow> party = db.query(
      "SELECT address, shipping_address, gst_address FROM parties WHERE id = ?", {*p.partyId});

  // Three cases are kept apart: no entry means the bill has no figures, an empty value means its
  // cost is unknown, and a number is sales less cost, such as 50000 - 42000 = 8000.
  std::map<std::string, std::optional<std::int64_t>> profits;  // bill id to its profit
  if (p.partyProfit)
    for (const auto& [billId, bill] : history.billFigures)
      profits[billId] = bill.costPaise
                            ? std::optional<std::int64_t>(bill.salesPaise - *bill.costPaise)
                            : std::nullopt;
  std::int64_t profitBills = 0;
  std::int64_t uncosted = 0;
  std::int64_t profit = 0;
  for (const auto& bill : history.bills) {
    // Bills that are not final stay out of the profit total, though the table below still lists
    // them.
    if (bill.status != "final") continue;
    const auto it = profits.find(bill.id);
    if (it == profits.end()) continue;
    ++profitBills;
    // A bill of unknown cost is counted instead of being taken as zero cost, which would show its
    // whole sale as profit. The note at the end gives this count.
    if (it->second)
      profit += *it->second;
    else
      ++uncosted;
  }

  std::vector<SummaryLine> lines;
  if (!party.empty()) {
    // Trims blanks and line ends, and drops an address that is missing or made of blanks only. For
    // "  ab " first is 2 and last is 3, so two characters are kept.
    const auto address = [&](const std::string& label, const std::optional<std::string>& text) {
      if (!text) return;
      const auto first = text->find_first_not_of(" \t\r\n");
      if (first == std::string::npos) return;
      const auto last = text->find_last_not_of(" \t\r\n");
      lines.push_back({label, TextCell{text->substr(first, last - first + 1)}});
    };
    address(t.billingAddress(), sql::optTextOf(party.front(), "address"));
    address(t.partyShippingAddress(), sql::optTextOf(party.front(), "shipping_address"));
    address(t.gstAddress(), sql::optTextOf(party.front(), "gst_address"));
  }
  lines.push_back(balanceLine(t, t.balanceAtStart(), history.openingPaise));
  // Leaves out a zero figure to keep the summary short. The opening and closing balances do not go
  // through here, so they appear even at zero.
  const auto figure = [&](const std::string& label, std::int64_t amount,
                          std::optional<std::string> key = std::nullopt) {
    if (amount != 0)
      lines.push_back({label, MoneyCell{amount}, false, Tone::normal, std::move(key)});
  };
  figure(t.historySold(), history.soldPaise(), "history-sold");
  // The history's return figures change sign for display, here and for supplier returns below:
  // 2000 is shown as -2000.
  figure(t.historyReturned(), -history.customerReturnsPaise());
  figure(t.historyReceived(), history.receivedPaise());
  figure(t.historyBought(), history.boughtPaise());
  figure(t.historyReturnedToThem(), -history.supplierReturnsPaise());
  figure(t.historyPaidOut(), history.paidOutPaise());
  lines.push_back(balanceLine(t, t.balanceAtEnd(), history.closingPaise, true, "history-balance"));
  // Needs at least one final bill with figures; a profit of exactly zero takes the good tone.
  if (p.partyProfit && profitBills > 0)
    lines.push_back({t.historyProfit(), MoneyCell{profit}, false,
                     profit < 0 ? Tone::bad : Tone::good, "history-profit"});

  std::vector<std::string> headers = {t.date(),         t.colNumber(), t.colType(),
                                      t.colItemCount(), t.total(),     t.paid()};
  // The profit column sits between paid and status. The rows below add their cell under the same
  // condition, and the two must change together or the columns shift.
  if (p.partyProfit) headers.push_back(t.colProfit());
  headers.push_back(t.colStatus());
  ReportSection bills{t.secHistoryBills(), std::move(headers)};
  for (const auto& bill : history.bills) {
    // Returns get a blank paid cell instead of an amount.
    const bool isReturn = bill.type == "credit_note" || bill.type == "debit_note";
    std::vector<Cell> row = {DateCell{bill.date},
                             TextCell{bill.number},
                             TextCell{billTypeLabel(t, bill.type)},
                             NumberCell{bill.itemCount},
                             MoneyCell{bill.totalPaise},
                             isReturn ? emptyCell() : Cell(MoneyCell{bill.paidPaise})};
    if (p.partyProfit) {
      const auto it = profits.find(bill.id);
      // A bill without figures and one of unknown cost both show a blank, not a zero that would
      // read as no profit.
      row.push_back(it != profits.end() && it->second ? Cell(MoneyCell{*it->second}) : emptyCell());
    }
    row.push_back(TextCell{statusText(t, bill.status)});
    bills.rows.push_back(std::move(row));
  }
  ReportSection products{t.secProducts(), {t.colItem(), t.colQty(), t.total()}};
  for (const auto& total : history.products)
    products.rows.push_back(
        {TextCell{total.label}, QtyCell{total.count}, MoneyCell{total.amountPaise}});
  ReportSection payments{t.secPayments(), {t.date(), t.colType(), t.colMode(), t.amount()}};
  // Any direction other than "in" is labelled as money out.
  for (const auto& payment : history.payments)
    payments.rows.push_back(
        {DateCell{payment.date}, TextCell{payment.direction == "in" ? t.moneyIn() : t.moneyOut()},
         TextCell{expenseModeLabel(t, payment.mode)}, MoneyCell{payment.amountPaise}});

  std::vector<std::string> notes;
  if (p.partyProfit && uncosted > 0)
    notes.push_back(t.historyProfitUnknown(std::to_string(uncosted)));
  return ReportDoc(reportTitle("party-history", t), p.periodLabel, std::move(lines),
                   {std::move(bills), std::move(products), std::move(payments)}, std::move(notes));
}

ReportDoc buildPositionReport(const ReportQueries& q, const ReportParams& p,
                              const AppLocalizations& t) {
  const BusinessPosition pos = q.position(p.range.to);
  // An export run gets the accounting words and other runs the plain ones; the figures do not
  // depend on it.
  const std::string has = p.exportRun ? t.posAssets() : t.posHas();
  const std::string owes = p.exportRun ? t.posLiabilities() : t.posOwes();
  const std::string owners = p.exportRun ? t.posCapital() : t.posOwners();
  // One signed balance feeds two sides. At -1800 there is 1800 to pay here; at +1800 this is 0 and
  // the amount appears as credit among what the business has. restPaise is split the same way.
  const std::int64_t gstToPay = pos.gstBalancePaise < 0 ? -pos.gstBalancePaise : 0;
  const std::int64_t otherOwed = pos.restPaise < 0 ? -pos.restPaise : 0;
  // These are the same three amounts that get rows in the owes section, so its total agrees with
  // its rows. The summary shows it negated, the section as a positive amount.
  const std::int64_t owed = pos.toGivePaise + gstToPay + otherOwed;

  std::vector<SummaryLine> lines = {
      {has, MoneyCell{pos.hasPaise()}, false, Tone::normal, "pos-has"},
      {owes, MoneyCell{-owed}, false, Tone::normal, "pos-owes"},
      {owners, MoneyCell{pos.ownersMoneyPaise()}, true, Tone::normal, "pos-owners"},
  };

  const std::vector<std::string> headers = {t.colDetails(), t.amount()};
  const auto add = [](ReportSection& s, const std::string& label, std::int64_t amount) {
    s.rows.push_back({TextCell{label}, MoneyCell{amount}});
  };
  ReportSection hasSection{has, headers};
  // A place without a name is labelled by its kind, where anything but "cash" reads as bank.
  // Places are listed even at a zero balance, unlike the rows that follow.
  for (const auto& place : pos.moneyPlaces) {
    std::string label =
        place.name ? *place.name : (place.kind == "cash" ? t.cashInHand() : t.bankUpi());
    if (place.last4) label += " ••" + *place.last4;
    add(hasSection, label, place.balancePaise);
  }
  if (pos.toGetPaise != 0) add(hasSection, t.posCustomersOwe(), pos.toGetPaise);
  if (pos.staffAdvancePaise != 0) add(hasSection, t.posStaffAdvances(), pos.staffAdvancePaise);
  // Tested with > 0 rather than != 0, as for restPaise below, because the negative part is already
  // on the owes side and would be shown twice.
  if (pos.gstBalancePaise > 0) add(hasSection, t.posGstCredit(), pos.gstBalancePaise);
  if (pos.stockValuePaise != 0) add(hasSection, t.posStock(), pos.stockValuePaise);
  if (pos.tdsTcsToClaimPaise != 0) add(hasSection, t.ttToClaim(), pos.tdsTcsToClaimPaise);
  if (pos.restPaise > 0) add(hasSection, t.posOther(), pos.restPaise);
  // The total comes from the position itself, not from the rows above, so a new row here must also
  // be part of hasPaise() or the column no longer adds up.
  add(hasSection, t.total(), pos.hasPaise());

  ReportSection owesSection{owes, headers};
  if (pos.toGivePaise != 0) add(owesSection, t.posWeOwe(), pos.toGivePaise);
  if (gstToPay != 0) add(owesSection, t.posGstToPay(), gstToPay);
  if (otherOwed != 0) add(owesSection, t.posOther(), otherOwed);
  add(owesSection, t.total(), owed);

  ReportSection ownersSection{owners, headers};
  add(ownersSection, t.posOpening(), pos.ownersOpeningPaise);
  // Stock still held is added to the profit so far: 20000 with stock of 5000 shows 25000. The same
  // stock value stands among what the business has.
  add(ownersSection, t.posProfit(), pos.profitSoFarPaise + pos.stockValuePaise);
  add(ownersSection, t.total(), pos.ownersMoneyPaise());

  std::vector<std::string> notes = {t.posNote()};
  if (pos.unknownCostItems > 0) notes.push_back(t.costUnknownNote());
  return ReportDoc(reportTitle("position", t), p.periodLabel, std::move(lines),
                   {std::move(hasSection), std::move(owesSection), std::move(ownersSection)},
                   std::move(notes));
}

}  // namespace morvane
