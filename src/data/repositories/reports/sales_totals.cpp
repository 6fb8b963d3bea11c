// Sales summed by who or what earned them: per salesman (with cost and incentive), per
// brand (with cost), per referrer (with commission earned and owed), and the closing of a
// counter for a period (bills, money in and out by mode, what each person billed).
#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "core/money/int_math.h"
#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/costing_support.h"
#include "data/repositories/reports/report_queries.h"
#include "domain/costing/text_ids.h"
#include "domain/units/rounding.h"

namespace morvane {
namespace {

// Adds a cost that becomes unknown once any part is unknown and stays so.
void addCost(std::optional<std::int64_t>& total, const std::optional<std::int64_t>& part,
             std::int64_t sign = 1) {
  if (total && part) {
    total = IntMath::add(*total, sign * *part);
  } else {
    total.reset();
  }
}

// Groups of the same key in the order first met, found by a key that may borrow its text
// (a key is copied only when its group is made).
template <class Key, class Value>
struct Grouped {
  std::vector<std::pair<Key, Value>> groups;
  std::map<Key, std::size_t, std::less<>> index;
  // The key's group, and whether it was made now.
  template <class Lookup>
  std::pair<Value&, bool> place(const Lookup& key) {
    if (const auto found = index.find(key); found != index.end()) {
      return {groups[found->second].second, false};
    }
    index.emplace(Key(key), groups.size());
    groups.emplace_back(Key(key), Value{});
    return {groups.back().second, true};
  }
};

}  // namespace

std::optional<std::int64_t> SalesmanTotal::incentivePaise() const {
  if (!incentiveBp) return std::nullopt;
  return mulDivRoundAway(salesPaise, *incentiveBp, 10000);
}

std::int64_t CounterClosing::cashToHandOverPaise() const {
  const auto in = moneyIn.find("cash");
  const auto out = moneyOut.find("cash");
  return IntMath::sub(in == moneyIn.end() ? 0 : in->second,
                      out == moneyOut.end() ? 0 : out->second);
}

std::vector<SalesmanTotal> ReportQueries::salesBySalesman(const DateRange& range) const {
  const std::string period = "i.invoice_date BETWEEN ? AND ?";
  const SqlArgs values{range.from, range.to};
  // A period without a sold line costs nothing: the book is not built for it.
  if (!anyRow(costing::soldLinesSql("i.salesman_id", period), costing::soldLinesArgs(values))) {
    return {};
  }
  const auto book = datedBook(range.to);
  const costing::LineCoster coster(*this, range.to, *book);
  // The bills are those of billProfits: final sales of the period with a line of their own
  // or of a credit note made from them, each counted at the first of its lines read.
  Grouped<std::optional<std::string>, SalesmanTotal> grouped;
  TextIds bills;
  costing::eachSoldLine(*this, coster, "i.salesman_id", period, values,
                        [&](const costing::SoldLine& line) {
                          auto [t, made] = grouped.place(line.key);
                          if (made) t.costPaise = 0;
                          const std::size_t met = bills.size();
                          if (bills.intern(line.bill) == met) ++t.bills;
                          t.salesPaise = IntMath::add(t.salesPaise, line.sign * line.taxablePaise);
                          addCost(t.costPaise, line.cost.costPaise, line.sign);
                        });

  std::unordered_map<std::string, StaffMember> staff;
  for (auto& member : db_->select(db_->staffMembers())) staff.emplace(member.id, member);
  std::vector<SalesmanTotal> out;
  for (auto& [id, t] : grouped.groups) {
    t.staffId = id;
    if (id) {
      if (const auto member = staff.find(*id); member != staff.end()) {
        t.name = member->second.name;
        t.incentiveBp = member->second.incentiveBp;
      }
    }
    out.push_back(t);
  }
  std::stable_sort(out.begin(), out.end(), [](const SalesmanTotal& a, const SalesmanTotal& b) {
    if (a.staffId.has_value() != b.staffId.has_value()) return a.staffId.has_value();
    return a.salesPaise > b.salesPaise;
  });
  return out;
}

std::vector<BrandTotal> ReportQueries::salesByBrand(const DateRange& range) const {
  const std::string lines =
      "SELECT l.id, l.item_id, l.source_line_id AS src, i.type, it.brand, ((l.qty_milli * "
      "l.unit_size_milli + 500) / 1000) AS q, l.taxable_paise AS t FROM invoice_lines l "
      "JOIN invoices i ON i.id = l.invoice_id JOIN items it ON it.id = l.item_id WHERE "
      "i.type IN ('sale', 'credit_note') AND i.status = 'final' AND i.invoice_date "
      "BETWEEN ? AND ?";
  const SqlArgs period{range.from, range.to};
  if (!anyRow(lines, period)) return {};
  // The dated book's pass over the movements gives the average cost its opening stock, so
  // the movements are read once.
  const auto book = datedBook(range.to);
  const costing::LineCoster coster(*this, range.to, *book);

  // Summed as the lines are read: a brand's figures, never its lines, are held.
  Grouped<std::optional<std::string>, BrandTotal> grouped;
  eachRow(lines, period, [&](const RowCursor& r) {
    auto [t, made] = grouped.place(r.optText(4));
    if (made) t.costPaise = 0;
    const std::string_view type = r.text(3);
    const std::int64_t sign = type == "credit_note" ? -1 : 1;
    const std::int64_t q = r.integer(5);
    t.qtyMilli = IntMath::add(t.qtyMilli, sign * q);
    t.salesPaise = IntMath::add(t.salesPaise, sign * r.integer(6));
    addCost(t.costPaise, coster.costOf(r.text(0), r.optText(1), q, type, r.text(2)).costPaise,
            sign);
  });
  std::vector<BrandTotal> out;
  for (auto& [brand, t] : grouped.groups) {
    t.brand = brand;
    out.push_back(t);
  }
  std::stable_sort(out.begin(), out.end(), [](const BrandTotal& a, const BrandTotal& b) {
    if (a.brand.has_value() != b.brand.has_value()) return a.brand.has_value();
    return a.salesPaise > b.salesPaise;
  });
  return out;
}

std::vector<CommissionTotal> ReportQueries::commissions(const DateRange& range) const {
  costing::requireFirmScope(*this);
  const std::string referred =
      "i.referrer_id = p.id AND i.type = 'sale' AND i.status = 'final' AND i.invoice_date "
      "BETWEEN ?1 AND ?2";
  std::vector<CommissionTotal> out;
  for (const auto& row :
       rows("SELECT p.name, (SELECT count(*) FROM invoices i WHERE " + referred +
                ") AS bills, coalesce((SELECT sum(i.subtotal_paise) FROM invoices i WHERE " +
                referred +
                "), 0) - coalesce((SELECT sum(c.subtotal_paise) FROM invoices c JOIN invoices i "
                "ON i.id = c.source_document_id WHERE c.type = 'credit_note' AND c.status = "
                "'final' AND i.status = 'final' AND i.referrer_id = p.id AND i.invoice_date "
                "BETWEEN ?1 AND ?2), 0) AS sales, -coalesce((SELECT sum(e.debit_paise - "
                "e.credit_paise) FROM ledger_entries e WHERE e.party_id = p.id AND e.account = "
                "'receivables' AND e.source_type IN ('commission', 'commission_cancel') AND "
                "e.entry_date BETWEEN ?1 AND ?2), 0) AS earned, coalesce((SELECT "
                "sum(e.debit_paise - e.credit_paise) FROM ledger_entries e WHERE e.party_id = "
                "p.id AND e.account = 'receivables'), 0) AS balance FROM parties p WHERE "
                "p.commission_kind IS NOT NULL OR EXISTS (SELECT 1 FROM invoices i WHERE "
                "i.referrer_id = p.id AND i.invoice_date BETWEEN ?1 AND ?2) ORDER BY earned DESC, "
                "p.id",
            {range.from, range.to})) {
    out.push_back(CommissionTotal{costing::requiredText(row, "name"), intOf(row, "bills"),
                                  intOf(row, "sales"), intOf(row, "earned"),
                                  intOf(row, "balance")});
  }
  return out;
}

CounterClosing ReportQueries::counterClosing(const DateRange& range,
                                             const std::optional<std::string>& userId) const {
  costing::requireFirmScope(*this);
  const std::string byUser = userId ? "AND created_by = ? " : "";
  SqlArgs args{range.from, range.to};
  if (userId) args.emplace_back(*userId);

  CounterClosing closing;
  // The period's sales read once: each person's bills and, summed over the people, the totals.
  struct PersonSales {
    std::optional<std::string> name;  // the greatest name the person's bills carry
    std::int64_t bills = 0;
    std::int64_t totalPaise = 0;
  };
  std::map<std::optional<std::string>, PersonSales, std::less<>> people;  // by who billed
  eachRow(
      "SELECT created_by, created_by_name, total_paise FROM invoices WHERE type = 'sale' AND "
      "status = 'final' AND invoice_date BETWEEN ? AND ? " +
          byUser,
      args, [&](const RowCursor& r) {
        const std::optional<std::string_view> person = r.optText(0);
        auto found = people.find(person);
        if (found == people.end()) {
          found = people
                      .emplace(person ? std::optional<std::string>(*person) : std::nullopt,
                               PersonSales{})
                      .first;
        }
        PersonSales& sales = found->second;
        if (const auto name = r.optText(1); name && (!sales.name || *name > *sales.name)) {
          sales.name = std::string(*name);
        }
        ++sales.bills;
        sales.totalPaise = IntMath::add(sales.totalPaise, r.integer(2));
      });
  std::vector<const PersonSales*> ranked;  // in the order of who billed, no one first
  for (const auto& entry : people) {
    closing.bills += entry.second.bills;
    closing.salesPaise = IntMath::add(closing.salesPaise, entry.second.totalPaise);
    ranked.push_back(&entry.second);
  }
  // The largest amount first; people of equal amounts stay in the order of who they are.
  std::stable_sort(ranked.begin(), ranked.end(), [](const PersonSales* a, const PersonSales* b) {
    return a->totalPaise > b->totalPaise;
  });
  for (const auto& row : rows("SELECT mode, sum(amount_paise) AS t FROM payments WHERE "
                              "direction = 'in' AND status = 'active' AND paid_on BETWEEN ? AND "
                              "? " +
                                  byUser + " GROUP BY mode",
                              args)) {
    closing.moneyIn[sql::textOf(row, "mode")] = intOf(row, "t");
  }
  for (const auto& row :
       rows("SELECT mode, sum(amount) AS t FROM (SELECT mode, amount_paise AS amount, paid_on, "
            "created_by FROM payments WHERE direction = 'out' AND status = 'active' UNION ALL "
            "SELECT mode, amount_paise, paid_on, created_by FROM expenses WHERE status = 'active' "
            "UNION ALL SELECT mode, amount_paise, paid_on, created_by FROM staff_payments WHERE "
            "status = 'active') WHERE paid_on BETWEEN ? AND ? " +
                byUser + " GROUP BY mode",
            args)) {
    closing.moneyOut[sql::textOf(row, "mode")] = intOf(row, "t");
  }
  for (const PersonSales* sales : ranked) {
    closing.byPerson.push_back(Total{sales->name.value_or(std::string()), std::nullopt,
                                     sales->bills, sales->totalPaise, 0});
  }
  return closing;
}

}  // namespace morvane
