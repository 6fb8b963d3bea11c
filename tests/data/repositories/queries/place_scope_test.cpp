// Place scope conditions, the firm rewrite of statements and the sales filter's SQL.
#include "data/repositories/queries/place_scope.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/repositories/queries/query_errors.h"
#include "data/repositories/queries/sale_filter.h"

namespace morvane {
namespace {

// Compares whole SQL strings and their bound values, with no database opened. placeSql turns a
// scope into one condition and leaves its value to be bound as a parameter, while scopedTo writes
// the firm's id into the statement text itself, so the refusal test pins which scopes get that
// far. SaleFilter builds on the same scope forms when it joins its conditions. The tests share
// this id for both input and expected text.
const std::string kFirm = "0b7a5c1e-93d2-4e4f-8a61-2f5d0c9e7b31";

TEST(PlaceScope, ConditionsOfTheFourForms) {
  // An empty scope is a form of its own, rows without a godown, and binds nothing.
  EXPECT_EQ(placeSql(""), (PlaceCondition{"godown_id IS NULL", std::nullopt}));
  // The OR stands in brackets so that it stays one condition when joined to others with AND; the
  // alias goes before both columns.
  EXPECT_EQ(placeSql("firm1:" + kFirm, "i"),
            (PlaceCondition{"(i.firm_id = ? OR i.firm_id IS NULL)", kFirm}));
  EXPECT_EQ(placeSql("firm:" + kFirm), (PlaceCondition{"firm_id = ?", kFirm}));
  // A scope with neither firm prefix is compared with godown_id as it stands.
  EXPECT_EQ(placeSql("g-1", "m"), (PlaceCondition{"m.godown_id = ?", "g-1"}));
}

TEST(PlaceScope, ScopedToRewritesOnlyTheScopedTablesAndKeepsAliases) {
  const std::string firm = "firm_id = '" + kFirm + "'";
  struct Case {
    std::string sql;
    std::string expected;
  };
  // The derived table takes over the alias, or the table's own name where there is none, so column
  // references outside it still resolve. rowid is selected by name because SQLite's * leaves it
  // out. The last case shows that lower-case keywords are not matched, so a statement must write
  // FROM in capitals to be narrowed.
  const Case cases[] = {
      {"SELECT * FROM invoices i WHERE i.x = ?",
       "SELECT * FROM (SELECT rowid, * FROM invoices WHERE " + firm + ") i WHERE i.x = ?"},
      {"SELECT * FROM invoices WHERE x = ?",
       "SELECT * FROM (SELECT rowid, * FROM invoices WHERE " + firm + ") invoices WHERE x = ?"},
      {"SELECT 1 FROM ledger_entries WHERE a = 1",
       "SELECT 1 FROM (SELECT rowid, * FROM ledger_entries WHERE " + firm +
           ") ledger_entries WHERE a = 1"},
      {"SELECT 1 FROM a JOIN payments p ON p.id = a.x",
       "SELECT 1 FROM a JOIN (SELECT rowid, * FROM payments WHERE " + firm + ") p ON p.id = a.x"},
      {"SELECT 1 FROM stock_movements",
       "SELECT 1 FROM (SELECT rowid, * FROM stock_movements WHERE " + firm + ") stock_movements"},
      {"SELECT 1 FROM invoice_lines l JOIN payment_allocations a ON 1",
       "SELECT 1 FROM invoice_lines l JOIN payment_allocations a ON 1"},
      {"select 1 from invoices i", "select 1 from invoices i"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scopedTo(c.sql, "firm:" + kFirm), c.expected) << c.sql;
  }
  EXPECT_EQ(scopedTo("SELECT 1 FROM expenses e", "firm1:" + kFirm),
            "SELECT 1 FROM (SELECT rowid, * FROM expenses WHERE (firm_id = '" + kFirm +
                "' OR firm_id IS NULL)) e");
  // Subqueries are narrowed too.
  EXPECT_EQ(scopedTo("SELECT (SELECT 1 FROM payments WHERE 1) FROM invoices i", "firm:" + kFirm),
            "SELECT (SELECT 1 FROM (SELECT rowid, * FROM payments WHERE " + firm +
                ") payments WHERE 1) FROM (SELECT rowid, * FROM invoices WHERE " + firm + ") i");
}

TEST(PlaceScope, ScopedToRefusesWhatIsNotAFirm) {
  // No scope leaves the statement as it is, whereas the empty scope below is refused.
  EXPECT_EQ(scopedTo("SELECT 1 FROM invoices i", std::nullopt), "SELECT 1 FROM invoices i");
  // The upper-case id is refused although it has the same digits as kFirm, and so is a plain
  // godown id, which placeSql accepts.
  for (const std::string& scope : std::vector<std::string>{
           "", "firm1:0B7A5C1E-93D2-4E4F-8A61-2F5D0C9E7B31", "firm:x'; --", "g-1"}) {
    try {
      scopedTo("SELECT 1 FROM invoices i", scope);
      ADD_FAILURE() << scope;
    } catch (const QueryArgumentError& e) {
      EXPECT_EQ(std::string(e.what()), "Not a firm: " + scope);
    }
  }
}

TEST(SaleFilter, ConditionsAndValuesInFieldOrder) {
  SaleFilter f;
  EXPECT_EQ(f.sql(), SqlPart{});
  EXPECT_EQ(f.types(false), "'sale', 'credit_note'");
  f.kind = "returns";
  EXPECT_EQ(f.types(false), "'credit_note'");
  EXPECT_EQ(f.types(true), "'debit_note'");
  EXPECT_TRUE(f.includes(true));
  EXPECT_FALSE(f.includes(false));

  SaleFilter all;
  all.counter = "B";
  all.counterSeries = {"s1", "s2"};
  all.firm = "firm:" + kFirm;
  all.place = "";
  all.person = "u1";
  all.account = "acc-1";
  // Placeholders and values pair up by position. The empty place adds a condition but no value, so
  // the five values fill the two series, the firm, the person and the account.
  const SqlPart part = all.sql();
  EXPECT_EQ(part.text,
            " AND i.series_id IN (?, ?) AND i.firm_id = ? AND i.godown_id IS NULL AND "
            "i.created_by = ? AND EXISTS (SELECT 1 FROM payment_allocations fa JOIN payments fp "
            "ON fp.id = fa.payment_id AND fp.status = 'active' WHERE fa.invoice_id = i.id AND "
            "fp.account_id = ?)");
  EXPECT_EQ(part.args, (SqlArgs{std::string("s1"), std::string("s2"), kFirm, std::string("u1"),
                                std::string("acc-1")}));

  SaleFilter emptyCounter;
  emptyCounter.counter = "A";
  // A counter without series still gives a condition; leaving it out would widen the list to other
  // counters.
  EXPECT_EQ(emptyCounter.sql().text, " AND i.series_id IN ('')");
}

TEST(SaleFilter, AccountConditions) {
  EXPECT_EQ(SaleFilter::accountSql("cash", "fp").text,
            "fp.account_id IS NULL AND fp.mode = 'cash'");
  EXPECT_EQ(SaleFilter::accountSql("bank", "e", true).text,
            "e.account = 'bank' AND e.money_account_id IS NULL");
  // On payments "bank" covers two modes. With the third argument true the columns are account and
  // money_account_id instead, and a word other than cash or bank is bound as an account id.
  EXPECT_EQ(SaleFilter::accountSql("bank", "p").text,
            "p.account_id IS NULL AND p.mode IN ('upi', 'bank')");
  EXPECT_EQ(SaleFilter::accountSql("m1", "e", true),
            (SqlPart{"e.money_account_id = ?", {std::string("m1")}}));
  EXPECT_EQ((DateRange{"2025-04-01", "2025-04-30"}), (DateRange{"2025-04-01", "2025-04-30"}));
}

}  // namespace
}  // namespace morvane
