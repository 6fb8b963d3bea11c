// The period summary of one side's bills (ReportQueries::sales and the register's screen):
// one pass over the bills gives the bill, cancelled and return figures and the totals by
// day, party, person and counter, and one pass over their lines gives the totals by
// product. Each list is grouped in memory
// by the same key SQL would group it by (the key's text is made by the statement itself),
// labelled as max() over its rows would label it, and ordered by its total, largest first,
// equal totals in the order of their keys (a missing key first), as ORDER BY would.
#include "data/repositories/reports/sales_summing.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "core/money/int_math.h"
#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/key_groups.h"
#include "data/repositories/reports/register_bills.h"
#include "data/repositories/reports/registers_rows.h"
#include "data/repositories/reports/report_queries.h"

namespace morvane {
namespace {

std::optional<std::string> optText(const RowCursor& row, int column) {
  const auto text = row.optText(column);
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

// A group's figures and the greatest of each of the texts its label is made from.
struct Group {
  std::optional<std::string> key;
  std::int64_t count = 0;
  std::int64_t amountPaise = 0;
  std::int64_t taxPaise = 0;
  std::optional<std::string> first;
  std::optional<std::string> second;
  std::optional<std::string> itemId;  // of the row that gave `first`, as a bare column of max()
  std::int64_t rows = 0;
};

// Sums a row into its group: `count` is the group's number of bills, or its quantity.
void add(Group& group, std::int64_t amountPaise, std::int64_t taxPaise, std::int64_t count = 1) {
  ++group.rows;
  group.count = IntMath::add(group.count, count);
  group.amountPaise = IntMath::add(group.amountPaise, amountPaise);
  group.taxPaise = IntMath::add(group.taxPaise, taxPaise);
}

using Groups = KeyGroups<Group>;

// Largest total first, equal totals by their keys.
std::vector<Group> byTotal(Groups&& groups) {
  return std::move(groups).sorted([](const Group& a, const Group& b) {
    if (a.amountPaise != b.amountPaise) return a.amountPaise > b.amountPaise;
    return a.key < b.key;
  });
}

// What trim() leaves of a text: its spaces cut at both ends.
std::string trimmedSpaces(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<Total> totalsOf(std::vector<Group> groups,
                            const std::function<std::string(const Group&)>& label) {
  std::vector<Total> out;
  out.reserve(groups.size());
  for (const Group& g : groups)
    out.push_back(Total{label(g), std::nullopt, g.count, g.amountPaise, g.taxPaise});
  return out;
}

std::string firstOrEmpty(const Group& g) { return g.first.value_or(std::string()); }

}  // namespace

struct SalesSumming::Lists {
  Groups days, parties, people, counters;
};

SalesSumming::SalesSumming() : lists_(std::make_unique<Lists>()) {}
SalesSumming::~SalesSumming() = default;

std::string SalesSumming::columns() {
  return "i.status, i.invoice_date, i.subtotal_paise, "
         "i.cgst_paise + i.sgst_paise + i.igst_paise, i.total_paise, "
         "coalesce(i.party_id, 'walkin:' || lower(trim(coalesce(i.cash_customer_name, '')))), "
         "p.name, i.cash_customer_name, i.created_by, i.created_by_name, i.series_id, "
         "s.id IS NOT NULL, substr(s.prefix, instr(s.prefix, '-') + 1)";
}

void SalesSumming::addBill(const RowCursor& row, int at) {
  const auto status = row.optText(at);
  const std::int64_t total = row.integer(at + 4);
  if (status == "cancelled") {
    report_.cancelledCount = IntMath::add(report_.cancelledCount, 1);
    report_.cancelledPaise = IntMath::add(report_.cancelledPaise, total);
    return;
  }
  if (status != "final") return;
  const std::int64_t tax = row.integer(at + 3);
  report_.billCount = IntMath::add(report_.billCount, 1);
  report_.taxablePaise = IntMath::add(report_.taxablePaise, row.integer(at + 2));
  report_.taxPaise = IntMath::add(report_.taxPaise, tax);
  report_.totalPaise = IntMath::add(report_.totalPaise, total);

  Lists& l = *lists_;
  add(l.days.at(row.optText(at + 1)), total, tax);

  Group& party = l.parties.at(row.optText(at + 5));
  add(party, total, tax);
  keepGreatest(party.first, row.optText(at + 6));
  keepGreatest(party.second, row.optText(at + 7));

  Group& person = l.people.at(row.optText(at + 8));
  add(person, total, tax);
  keepGreatest(person.first, row.optText(at + 9));

  if (row.integer(at + 11) == 0) return;  // no series: on no counter
  Group& counter = l.counters.at(row.optText(at + 10));
  add(counter, total, tax);
  keepGreatest(counter.first, row.optText(at + 12));
}

void SalesSumming::addReturn(const RowCursor& row, int at) {
  if (row.optText(at) != "final") return;
  report_.returnsCount = IntMath::add(report_.returnsCount, 1);
  report_.returnsTaxablePaise = IntMath::add(report_.returnsTaxablePaise, row.integer(at + 2));
  report_.returnsTaxPaise = IntMath::add(report_.returnsTaxPaise, row.integer(at + 3));
  report_.returnsTotalPaise = IntMath::add(report_.returnsTotalPaise, row.integer(at + 4));
}

SalesReport SalesSumming::finish(std::vector<Total> byProduct) && {
  Lists& l = *lists_;
  report_.byDay = totalsOf(std::move(l.days).byKey(),
                           [](const Group& g) { return g.key.value_or(std::string()); });
  report_.byParty = totalsOf(byTotal(std::move(l.parties)), [](const Group& g) {
    if (g.first) return *g.first;
    return g.second ? trimmedSpaces(*g.second) : std::string();
  });
  report_.byPerson = totalsOf(byTotal(std::move(l.people)), firstOrEmpty);
  report_.byCounter = totalsOf(byTotal(std::move(l.counters)), firstOrEmpty);
  report_.byProduct = std::move(byProduct);
  return std::move(report_);
}

SqlPart SalesSumming::billsOf(const DateRange& range, const SaleFilter& filter,
                              const std::string& type, bool returns) {
  const SqlPart extra = filter.sql();
  SqlPart part{"i.type = ? AND i.invoice_date BETWEEN ? AND ?" + extra.text +
                   (filter.includes(returns) ? "" : " AND 0"),
               {type, range.from, range.to}};
  part.args.insert(part.args.end(), extra.args.begin(), extra.args.end());
  return part;
}

std::string SalesSumming::returnType(const std::string& type) {
  return type == "purchase" ? "debit_note" : "credit_note";
}

// The totals of the final bills' lines per product: lines of one item together, typed
// lines without an item together by name.
std::vector<Total> SalesSumming::products(const ReportQueries& reports, const SqlPart& bills) {
  Groups products;
  registers::eachRow(
      reports,
      "SELECT coalesce(l.item_id, l.name), l.name, l.item_id, " + sql::baseQty() +
          ", l.total_paise, l.cgst_paise + l.sgst_paise + l.igst_paise FROM invoice_lines l "
          "JOIN invoices i ON i.id = l.invoice_id WHERE " +
          bills.text + " AND i.status = 'final'",
      bills.args, [&](const RowCursor& row) {
        Group& product = products.at(row.optText(0));
        const auto name = row.optText(1);
        if (product.rows == 0 || (name && (!product.first || *name > *product.first))) {
          keepGreatest(product.first, name);
          product.itemId = optText(row, 2);
        }
        add(product, row.integer(4), row.integer(5), row.integer(3));
      });
  std::vector<Total> out;
  for (const Group& g : byTotal(std::move(products)))
    out.push_back(Total{firstOrEmpty(g), g.itemId, g.count, g.amountPaise, g.taxPaise});
  return out;
}

SalesReport ReportQueries::sales(const DateRange& range, const SaleFilter& filter,
                                 const std::string& type) const {
  const SqlPart bills = SalesSumming::billsOf(range, filter, type, false);
  const SqlPart returns =
      SalesSumming::billsOf(range, filter, SalesSumming::returnType(type), true);
  SalesSumming summing;
  const std::string from =
      " FROM invoices i LEFT JOIN parties p ON p.id = i.party_id LEFT JOIN invoice_series s ON "
      "s.id = i.series_id WHERE ";
  registers::eachRow(*this, "SELECT " + SalesSumming::columns() + from + bills.text, bills.args,
                     [&](const RowCursor& row) { summing.addBill(row, 0); });
  registers::eachRow(*this, "SELECT " + SalesSumming::columns() + from + returns.text, returns.args,
                     [&](const RowCursor& row) { summing.addReturn(row, 0); });
  return std::move(summing).finish(SalesSumming::products(*this, bills));
}

std::int64_t netSalesTotal(const ReportQueries& reports, const DateRange& range,
                           const SaleFilter& filter, const std::string& type) {
  const auto total = [&](const SqlPart& part) {
    const auto found = registers::rows(reports,
                                       "SELECT sum(i.total_paise) AS t FROM invoices i WHERE " +
                                           part.text + " AND i.status = 'final'",
                                       part.args);
    return found.empty() ? 0 : ReportQueries::intOf(found.front(), "t");
  };
  return IntMath::sub(
      total(SalesSumming::billsOf(range, filter, type, false)),
      total(SalesSumming::billsOf(range, filter, SalesSumming::returnType(type), true)));
}

}  // namespace morvane
