// The period summary of a side's bills, summed in memory, against the GROUP BY statements
// that state its rules (walk-in names folded by SQL's own lower() and trim(), labels as
// max() gives them, equal totals in the order of their keys); and the register read with
// it, against the register's own list.
#include <gtest/gtest.h>

#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/register_bills.h"
#include "registers_fixture.h"

namespace morvane::query_test {
namespace {

// Compares two computations of the same April figures over one stored set of bills: the reports'
// answers, and GROUP BY statements run on the same database. SetUp stores bills, notes, lines and
// payments picked to tie, to differ only in case or spaces, or to fall outside the period;
// stated() turns a filter and a side into the expected summary. The first test holds sales(),
// netSalesTotal() and readRegister() to that summary, then the register's bills to
// saleTransactions(). The second checks itemTotals() against a statement of its own, with further
// lines added.
const DateRange kApril{"2025-04-01", "2025-04-30"};

class SalesSummary : public RegisterTest {
 protected:
  void SetUp() override {
    standardShop();
    put(db->invoiceSeries(), seriesRow("s-b", "SHOP-B"));
    put(db->invoiceSeries(), seriesRow("s-c", "X-Y-Z"));
    put(db->parties(), partyRow("asha", "Asha"));
    put(db->parties(), partyRow("zed", "Zed"));
    put(db->items(), itemRow("tea", "Tea"));
    // Both taxes are a twentieth of the total, so b1's 12000 carries 600 + 600 = 1200, and groups
    // with different totals also differ in tax.
    const auto bill = [&](const std::string& id, const std::string& type, std::int64_t number,
                          const std::string& date, std::int64_t total,
                          std::optional<std::string> party, std::optional<std::string> walkIn,
                          const std::string& series = "s-inv") {
      Invoice i = invoiceRow(id, type, number, date, total, std::move(party));
      i.cashCustomerName = std::move(walkIn);
      i.seriesId = series;
      i.cgstPaise = total / 20;
      i.sgstPaise = total / 20;
      return i;
    };
    Invoice b1 = bill("b1", "sale", 1, "2025-04-03", 12000, "asha", std::nullopt);
    b1.createdBy = "u1";
    b1.createdByName = "Meena";
    put(db->invoices(), b1);
    // b2, b3, b4 and b10 spell one walk-in customer in three ways. Trimmed and lowered they share
    // a key, which makes one group of 4000 + 6000 + 1000 + 6000 = 17000, ahead of asha's 12000.
    put(db->invoices(), bill("b2", "sale", 2, "2025-04-02", 4000, std::nullopt, " ravi ", "s-b"));
    put(db->invoices(), bill("b3", "sale", 3, "2025-04-03", 6000, std::nullopt, "Ravi"));
    put(db->invoices(), bill("b4", "sale", 4, "2025-04-05", 1000, std::nullopt, "RAVI  "));
    // SQL's lower() folds only ASCII letters: these are two customers of equal totals.
    put(db->invoices(), bill("b5", "sale", 5, "2025-04-05", 3000, std::nullopt, "Éva"));
    put(db->invoices(), bill("b6", "sale", 6, "2025-04-06", 3000, std::nullopt, "éva", "s-c"));
    // A null name and an empty one belong together: the key turns the null into an empty text, so
    // b7 and b8 make one group of 4000.
    put(db->invoices(), bill("b7", "sale", 7, "2025-04-06", 2000, std::nullopt, std::nullopt));
    put(db->invoices(), bill("b8", "sale", 8, "2025-04-06", 2000, std::nullopt, ""));
    // The only spelling of this customer has spaces around it, so the label shows whether it was
    // trimmed.
    put(db->invoices(), bill("b13", "sale", 17, "2025-04-06", 500, std::nullopt, "  Sunil "));
    Invoice b9 = bill("b9", "sale", 9, "2025-04-07", 6000, "zed", std::nullopt, "s-c");
    b9.createdBy = "u2";
    b9.createdByName = "Ravi K";
    put(db->invoices(), b9);
    // Ties with b9 at 6000, and u2 and u3 have no other bill set here, so the list by person must
    // fall back on the creator's id to put u2 first.
    Invoice b10 = bill("b10", "sale", 10, "2025-04-07", 6000, std::nullopt, "Ravi", "s-b");
    b10.createdBy = "u3";
    put(db->invoices(), b10);
    // Counts only in the cancelled figures, as 1 bill of 900; the totals and every grouped list
    // must leave it out.
    Invoice cancelled = bill("b11", "sale", 11, "2025-04-08", 900, "asha", std::nullopt);
    cancelled.status = "cancelled";
    put(db->invoices(), cancelled);
    // Dated one day after the period ends, so its 7000 must appear nowhere. BETWEEN takes both
    // ends, so a bill of 30 April would still count.
    put(db->invoices(), bill("b12", "sale", 12, "2025-05-01", 7000, "asha", std::nullopt));
    put(db->invoices(), bill("c1", "credit_note", 13, "2025-04-09", 500, "asha", std::nullopt));
    // Counts nowhere in the summary: returns take final notes only, and the cancelled figures look
    // only at the bills' own type. That leaves c1 as the one return of the sales side.
    Invoice c2 = bill("c2", "credit_note", 14, "2025-04-09", 700, std::nullopt, "Ravi");
    c2.status = "cancelled";
    put(db->invoices(), c2);
    put(db->invoices(), bill("pb1", "purchase", 15, "2025-04-04", 5000, "zed", std::nullopt));
    put(db->invoices(), bill("pd1", "debit_note", 16, "2025-04-10", 1000, "zed", std::nullopt));

    const auto line = [&](const std::string& id, const std::string& invoice,
                          std::optional<std::string> item, const std::string& name,
                          std::int64_t qty, std::int64_t total) {
      InvoiceLine l = lineRow(id, invoice, 1, std::move(item), qty, 1500);
      l.name = name;
      l.totalPaise = total;
      l.cgstPaise = total / 10;
      put(db->invoiceLines(), l);
    };
    line("l1", "b1", "tea", "Tea", 2000, 12000);
    // Shares its item with l1 under another name. The key is the item id, so both make one product
    // of 12000 + 3000 = 15000, labelled with the greater text, "Tea special".
    line("l2", "b5", "tea", "Tea special", 1001, 3000);
    line("l3", "b3", std::nullopt, "Bag", 1000, 6000);
    line("l4", "b10", std::nullopt, "Bag", 3000, 6000);
    // A line without an item is keyed by its exact name in this summary, so "bag" with 4000 stays
    // apart from "Bag" with 6000 + 6000 = 12000.
    line("l5", "b2", std::nullopt, "bag", 1000, 4000);
    line("l6", "b11", "tea", "Tea", 1000, 900);
    line("l7", "pb1", "tea", "Tea", 9000, 5000);

    const auto paid = [&](const std::string& id, const std::string& invoice, std::int64_t paise,
                          const std::string& mode, const std::string& status = "active") {
      Payment p = paymentRow(id, std::nullopt, paise, "2025-04-10", "in", mode);
      p.status = status;
      put(db->payments(), p);
      put(db->paymentAllocations(), allocationRow("a-" + id, id, invoice, paise));
    };
    paid("m1", "b1", 5000, "cash");
    paid("m2", "b1", 2000, "upi");
    // A second cash payment on b1, recorded after the upi one: the bill has 5000 + 1000 = 6000 in
    // cash and 2000 by upi, 8000 of its 12000.
    paid("m7", "b1", 1000, "cash");
    paid("m3", "b2", 10000, "bank");  // more than the bill owes
    // The allocation is stored just as for an active payment; only the payment's own status tells
    // that this 6000 is cancelled.
    paid("m4", "b3", 6000, "cash", "cancelled");
    paid("m5", "c1", 500, "cash");
    paid("m6", "pb1", 1200, "bank");
  }

  // The summary as its GROUP BY statements state it.
  SalesReport stated(const SaleFilter& filter, const std::string& type) {
    const std::string returnType = type == "purchase" ? "debit_note" : "credit_note";
    const SqlPart extra = filter.sql();
    const auto part = [&](const std::string& kind, bool returns) {
      // When the filter leaves this kind out, "AND 0" keeps the statement valid but matches no
      // row. The filter's text follows the three placeholders written here, so its values must be
      // appended after kind, from and to.
      SqlPart p{"i.type = ? AND i.invoice_date BETWEEN ? AND ?" + extra.text +
                    (filter.includes(returns) ? "" : " AND 0"),
                {kind, kApril.from, kApril.to}};
      p.args.insert(p.args.end(), extra.args.begin(), extra.args.end());
      return p;
    };
    const SqlPart bills = part(type, false);
    const SqlPart returns = part(returnType, true);
    // Meant for aggregates without GROUP BY, which give exactly one row even when nothing matches,
    // so front() has a row to take. A grouped statement can give none.
    const auto one = [&](const std::string& sql, const SqlArgs& args) {
      return db->query(sql, args).front();
    };
    SalesReport r;
    // One pass covers both statuses: a CASE without ELSE yields null for the other status, and
    // sum() skips nulls. If no bill matches, each sum is itself null, not 0.
    const auto head =
        one("SELECT sum(i.status = 'final') AS n, sum(CASE WHEN i.status = 'final' THEN "
            "i.subtotal_paise END) AS a, sum(CASE WHEN i.status = 'final' THEN i.cgst_paise + "
            "i.sgst_paise + i.igst_paise END) AS x, sum(CASE WHEN i.status = 'final' THEN "
            "i.total_paise END) AS t, sum(i.status = 'cancelled') AS cn, sum(CASE WHEN i.status = "
            "'cancelled' THEN i.total_paise END) AS ct FROM invoices i WHERE " +
                bills.text,
            bills.args);
    r.billCount = sql::intOf(head, "n");
    r.taxablePaise = sql::intOf(head, "a");
    r.taxPaise = sql::intOf(head, "x");
    r.totalPaise = sql::intOf(head, "t");
    r.cancelledCount = sql::intOf(head, "cn");
    r.cancelledPaise = sql::intOf(head, "ct");
    const auto back =
        one("SELECT count(*) AS n, sum(subtotal_paise) AS a, sum(cgst_paise + sgst_paise + "
            "igst_paise) AS x, sum(total_paise) AS t FROM invoices i WHERE " +
                returns.text + " AND i.status = 'final'",
            returns.args);
    r.returnsCount = sql::intOf(back, "n");
    r.returnsTaxablePaise = sql::intOf(back, "a");
    r.returnsTaxPaise = sql::intOf(back, "x");
    r.returnsTotalPaise = sql::intOf(back, "t");
    for (const auto& row : db->query(
             "SELECT max(l.name) AS name, l.item_id, sum(" + sql::baseQty() +
                 ") AS q, sum(l.total_paise) AS t, sum(l.cgst_paise + l.sgst_paise + "
                 "l.igst_paise) AS x FROM invoice_lines l JOIN invoices i ON i.id = "
                 "l.invoice_id WHERE " +
                 bills.text +
                 " AND i.status = 'final' GROUP BY coalesce(l.item_id, l.name) ORDER BY t DESC, "
                 "coalesce(l.item_id, l.name)",
             bills.args)) {
      r.byProduct.push_back(Total{sql::textOf(row, "name"), sql::optTextOf(row, "item_id"),
                                  sql::intOf(row, "q"), sql::intOf(row, "t"),
                                  sql::intOf(row, "x")});
    }
    // The key both groups and closes the ORDER BY, so groups of equal value have one fixed order.
    // Label, key and join are pasted in as text and must hold no placeholder, since only the
    // values of the bills' condition are bound.
    const auto grouped = [&](const std::string& label, const std::string& key,
                             const std::string& join, const std::string& order) {
      std::vector<Total> out;
      for (const auto& row :
           db->query("SELECT " + label +
                         " AS name, count(*) AS n, sum(i.total_paise) AS t, sum(i.cgst_paise + "
                         "i.sgst_paise + i.igst_paise) AS x FROM invoices i " +
                         join + " WHERE " + bills.text + " AND i.status = 'final' GROUP BY " + key +
                         " ORDER BY " + order + ", " + key,
                     bills.args)) {
        out.push_back(Total{sql::textOf(row, "name"), std::nullopt, sql::intOf(row, "n"),
                            sql::intOf(row, "t"), sql::intOf(row, "x")});
      }
      return out;
    };
    r.byDay = grouped("i.invoice_date", "i.invoice_date", "", "i.invoice_date");
    // max() picks among the stored spellings before trim() runs, comparing bytes: " ravi " sorts
    // lowest for its leading space and "RAVI  " below "Ravi", so the label is "Ravi". A label that
    // is blank after trimming becomes null.
    r.byParty =
        grouped("coalesce(max(p.name), nullif(trim(max(i.cash_customer_name)), ''))",
                "coalesce(i.party_id, 'walkin:' || lower(trim(coalesce(i.cash_customer_name, "
                "''))))",
                "LEFT JOIN parties p ON p.id = i.party_id", "t DESC");
    r.byPerson = grouped("max(i.created_by_name)", "i.created_by", "", "t DESC");
    // The label is what follows the first hyphen of the series prefix: "SHOP-B" gives "B" and
    // "X-Y-Z" gives "Y-Z". Without a hyphen instr() is 0, so substr() starts at 1 and keeps the
    // whole prefix.
    r.byCounter = grouped("max(substr(s.prefix, instr(s.prefix, '-') + 1))", "i.series_id",
                          "JOIN invoice_series s ON s.id = i.series_id", "t DESC");
    return r;
  }

  // What the register's screen shows of a bill.
  static SaleTransaction shown(const SaleTransaction& b) {
    // Fields not copied keep their defaults on both sides, so the two lists are compared only by
    // the ones below. A field added to the screen has to be added here to be checked.
    SaleTransaction s;
    s.id = b.id;
    s.date = b.date;
    s.type = b.type;
    s.number = b.number;
    s.party = b.party;
    s.walkIn = b.walkIn;
    s.owedPaise = b.owedPaise;
    s.totalPaise = b.totalPaise;
    s.paidPaise = b.paidPaise;
    s.paidByMode = b.paidByMode;
    s.supplierBillNumber = b.supplierBillNumber;
    return s;
  }
};

TEST_F(SalesSummary, EveryListIsGroupedLabelledAndOrderedAsItsStatementsWouldAndTheRegisterAgrees) {
  struct Case {
    const char* name;
    SaleFilter filter;
  };
  SaleFilter bills, returns, person, counter;
  bills.kind = "bills";
  returns.kind = "returns";
  person.person = "u1";
  counter.counter = "Counter B";
  counter.counterSeries = {"s-b"};
  const Case cases[] = {{"all", {}},
                        {"bills", bills},
                        {"returns", returns},
                        {"person", person},
                        {"counter", counter}};
  for (const Case& c : cases) {
    for (const bool purchases : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (purchases ? " purchases" : " sales"));
      const std::string type = purchases ? "purchase" : "sale";
      const SalesReport expected = stated(c.filter, type);
      EXPECT_EQ(reports.sales(kApril, c.filter, type), expected);
      EXPECT_EQ(netSalesTotal(reports, kApril, c.filter, type), expected.netTotalPaise());

      std::vector<SaleTransaction> listed;
      // The bills reach the callback one by one while the summary is the return value, so a single
      // call yields both things to compare.
      const SalesReport read =
          readRegister(reports, kApril, c.filter, purchases,
                       [&](const SaleTransaction& b) { listed.push_back(shown(b)); });
      EXPECT_EQ(read, expected);
      std::vector<SaleTransaction> register_;
      for (const auto& b : reports.saleTransactions(kApril, c.filter, purchases))
        register_.push_back(shown(b));
      // Vectors are equal only element by element, so this checks the order of the bills as well
      // as their contents.
      EXPECT_EQ(listed, register_);
      // Two empty lists would agree too, so the unfiltered case also needs a minimum: the 11 final
      // April sales, or the purchase pb1 with its debit note pd1.
      if (c.filter == SaleFilter{}) {
        EXPECT_GE(listed.size(), purchases ? 2u : 11u);
      }
    }
  }
  // The fixture reaches what the rules are about.
  const SalesReport all = reports.sales(kApril, {});
  // The seven are asha, zed, ravi, sunil, the two spellings of Éva and the nameless group.
  EXPECT_EQ(all.byParty.size(), 7u);
  EXPECT_EQ(all.byProduct.size(), 3u);
  EXPECT_EQ(all.cancelledCount, 1);
  EXPECT_EQ(all.returnsCount, 1);
}

TEST_F(SalesSummary, ItemTotalsAreTheTotalsOfTheirGroupByStatementInTheOrderOfItsKeys) {
  // Its name and unit differ from what the lines below carry, which shows that the item's own
  // values win over the line's: "Soap" in "box", not "Neem soap" in "kg".
  Item soap = itemRow("soap", "Soap");
  soap.unit = "box";
  soap.category = "Bath";
  soap.brand = "Neem";
  put(db->items(), soap);
  const auto line = [&](const std::string& id, const std::string& invoice,
                        std::optional<std::string> item, const std::string& name, std::int64_t qty,
                        std::optional<std::string> details = std::nullopt) {
    InvoiceLine l = lineRow(id, invoice, 9, std::move(item), qty, 1000);
    l.name = name;
    l.unit = "kg";
    l.taxablePaise = qty / 2;
    l.igstPaise = qty / 20;
    l.details = std::move(details);
    put(db->invoiceLines(), l);
  };
  line("t1", "b4", "soap", "Neem soap", 1500);
  // On a credit note, so it is subtracted. With t1 and t8 the soap's taxable sum for sales is 750
  // - 250 + 500 = 1000.
  line("t2", "c1", "soap", "Soap", 500);
  line("t3", "b4", std::nullopt, "BAG", 2000);
  line("t4", "b4", std::nullopt, "Bag ", 1000);  // the space is not trimmed: a name of its own
  line("t5", "b6", std::nullopt, "Éclair", 1000);
  line("t6", "b6", std::nullopt, "éclair", 1000);
  line("t7", "b6", std::nullopt, "Delivery", 1000, R"({"charge":"delivery"})");
  // Also marked as a charge, but it names an item, so it stays in the soap's totals; only a charge
  // without an item is dropped.
  line("t8", "b6", "soap", "Packing", 1000, R"({"charge":"packing"})");
  line("t9", "pd1", "soap", "Soap", 3000);

  const auto stated = [&](const std::optional<std::string>& brand,
                          const std::optional<std::string>& category, const SaleFilter& filter,
                          bool purchases) {
    SqlPart where{"i.type IN (" + filter.types(purchases) +
                      ") AND i.status = 'final' AND i.invoice_date BETWEEN ? AND ?" +
                      filter.sql().text,
                  {kApril.from, kApril.to}};
    const SqlPart extra = filter.sql();
    where.args.insert(where.args.end(), extra.args.begin(), extra.args.end());
    where.text +=
        " AND (l.item_id IS NOT NULL OR json_extract(coalesce(l.details, '{}'), '$.charge') IS "
        "NULL)";
    if (category) {
      where.text += " AND it.category = ?";
      where.args.emplace_back(*category);
    }
    // Category and brand are appended to text and values in the same order, as the placeholders
    // bind by position. A line without an item has a null brand from the LEFT JOIN, so either
    // condition drops it.
    if (brand) {
      where.text += " AND it.brand = ?";
      where.args.emplace_back(*brand);
    }
    // Returns count against the bills of their side: t9 on the debit note pd1 gives the soap a
    // taxable sum of -1500 among purchases.
    const std::string sign = std::string("(CASE WHEN i.type = '") +
                             (purchases ? "debit_note" : "credit_note") + "' THEN -1 ELSE 1 END)";
    std::vector<ItemTotal> out;
    // Unlike the summary's products, names without an item are lowered here, so "Bag", "bag" and
    // "BAG" are one row. The "line:" prefix keeps such a name from meeting an item id of the same
    // text, and it sorts these rows before soap and tea.
    for (const auto& row : db->query(
             "SELECT l.item_id, max(coalesce(it.name, l.name)) AS name, max(coalesce(it.unit, "
             "l.unit)) AS unit, sum(" +
                 sign + " * (" + sql::baseQty() + ")) AS q, sum(" + sign +
                 " * l.taxable_paise) AS t, sum(" + sign +
                 " * (l.cgst_paise + l.sgst_paise + l.igst_paise)) AS x FROM invoice_lines l JOIN "
                 "invoices i ON i.id = l.invoice_id LEFT JOIN items it ON it.id = l.item_id "
                 "WHERE " +
                 where.text +
                 " GROUP BY coalesce(l.item_id, 'line:' || lower(l.name)) ORDER BY "
                 "coalesce(l.item_id, 'line:' || lower(l.name))",
             where.args)) {
      out.push_back(ItemTotal{sql::optTextOf(row, "item_id"), sql::textOf(row, "name"),
                              sql::textOf(row, "unit"), sql::intOf(row, "q"), sql::intOf(row, "t"),
                              sql::intOf(row, "x")});
    }
    return out;
  };
  SaleFilter returns;
  returns.kind = "returns";
  struct Case {
    const char* name;
    std::optional<std::string> brand;
    std::optional<std::string> category;
    SaleFilter filter;
    bool purchases;
  };
  // The brand "Lux" is on no item set up here, to compare the two results where the filter should
  // match nothing.
  const Case cases[] = {{"all", std::nullopt, std::nullopt, {}, false},
                        {"returns", std::nullopt, std::nullopt, returns, false},
                        {"category", std::nullopt, std::string("Bath"), {}, false},
                        {"brand", std::string("Neem"), std::nullopt, {}, false},
                        {"no such brand", std::string("Lux"), std::nullopt, {}, false},
                        {"purchases", std::nullopt, std::nullopt, {}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reports.itemTotals(kApril, c.brand, c.category, c.filter, c.purchases),
              stated(c.brand, c.category, c.filter, c.purchases));
  }
  // Tea, the soap, two bags and two eclairs; the typed charge is left out.
  EXPECT_EQ(reports.itemTotals(kApril, std::nullopt, std::nullopt, {}).size(), 6u);
}

}  // namespace
}  // namespace morvane::query_test
