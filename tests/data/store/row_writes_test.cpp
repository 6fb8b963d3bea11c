// Writing a row unless its key is taken: the first write stands, and only the key's clash
// is passed over; many upserts at once (also those that expect new rows), as one after
// another; and the row a write leaves, told without reading it.
#include "data/store/row_writes.h"

#include "data/local/database_errors.h"
#include "data/store/store_fixture.h"

namespace morvane::store_test {
namespace {

using RowWrites = StoreTest;

TEST_F(RowWrites, InsertUnlessPresentKeepsTheFirstRowAndFailsOnAnyOtherBrokenRule) {
  EXPECT_TRUE(rows::insertUnlessPresent(*db, db->parties(), {{"id", "p1"}, {"name", "Asha"}}));
  EXPECT_FALSE(rows::insertUnlessPresent(*db, db->parties(), {{"id", "p1"}, {"name", "Ravi"}}));
  EXPECT_EQ(text("SELECT group_concat(name) FROM parties"), "Asha");

  try {
    rows::insertUnlessPresent(*db, db->parties(), {{"id", "p2"}, {"name", SqlValue{}}});
    FAIL() << "a row without its name must not be passed over";
  } catch (const DatabaseError&) {
  }
  EXPECT_EQ(count("SELECT count(*) FROM parties"), 1);
}

// Both ways of upserting many rows leave what one upsert after another would.
struct ManyUpserts {
  const char* name;
  void (*write)(AppDatabase&, const TableDescription&, const std::vector<ColumnValues>&);
};
constexpr ManyUpserts kManyUpserts[] = {{"upsertAll", rows::upsertAll},
                                        {"upsertAllMostlyNew", rows::upsertAllMostlyNew}};

TEST_F(RowWrites, UpsertingManyWritesEveryRowAsOneUpsertAfterAnotherWould) {
  for (const ManyUpserts& way : kManyUpserts) {
    SCOPED_TRACE(way.name);
    db->execute("DELETE FROM parties");
    // A row already there, whose key a row below takes again.
    rows::insert(*db, db->parties(), {{"id", "p7"}, {"name", "Old"}, {"phone", "11"}});
    std::vector<ColumnValues> all;
    for (int i = 0; i < 20; ++i) {
      all.push_back({{"id", "p" + std::to_string(i)}, {"name", "N" + std::to_string(i)}});
    }
    // Another shape between rows of one shape, and keys given again later in the same call,
    // one of them among the rows of its own shape.
    all.insert(all.begin() + 5, ColumnValues{{"id", "p3"}, {"name", "Asha"}, {"phone", "98"}});
    all.insert(all.begin() + 10, ColumnValues{{"id", "p8"}, {"name", "Twice"}});
    all.push_back({{"id", "p19"}, {"name", "Last"}});
    way.write(*db, db->parties(), all);
    EXPECT_EQ(count("SELECT count(*) FROM parties"), 20);
    EXPECT_EQ(text("SELECT name || '/' || phone FROM parties WHERE id = 'p3'"), "Asha/98");
    EXPECT_EQ(text("SELECT name || '/' || phone FROM parties WHERE id = 'p7'"), "N7/11");
    EXPECT_EQ(text("SELECT name FROM parties WHERE id = 'p8'"), "Twice");
    EXPECT_EQ(text("SELECT name FROM parties WHERE id = 'p19'"), "Last");
    EXPECT_EQ(text("SELECT group_concat(id, ',') FROM (SELECT id FROM parties ORDER BY rowid "
                   "LIMIT 4 OFFSET 15)"),
              "p15,p16,p17,p18");
  }
}

TEST_F(RowWrites, UpsertingManyFailsOnARowThatBreaksARuleOtherThanTheKey) {
  for (const ManyUpserts& way : kManyUpserts) {
    SCOPED_TRACE(way.name);
    try {
      way.write(*db, db->parties(),
                {{{"id", "p1"}, {"name", "Asha"}}, {{"id", "p2"}, {"name", SqlValue{}}}});
      FAIL() << "a row without its name must not be passed over";
    } catch (const DatabaseError&) {
    }
  }
}

TEST_F(RowWrites, AsInsertedIsTheRowThatReadingTheWrittenRowGives) {
  // Given columns out of declaration order, defaults (texts, numbers, flags) and NULLs left
  // to the table, and a flag given against its default.
  const ColumnValues bill{{"total_paise", std::int64_t{11800}},
                          {"invoice_date", "2025-04-10"},
                          {"id", "b1"},
                          {"series_id", "s1"},
                          {"number", std::int64_t{7}},
                          {"party_id", "p1"},
                          {"subtotal_paise", std::int64_t{10000}},
                          {"cgst_paise", std::int64_t{900}},
                          {"sgst_paise", std::int64_t{900}},
                          {"igst_paise", std::int64_t{0}},
                          {"round_off_paise", std::int64_t{0}},
                          {"finalized_at", std::int64_t{1744279200}},
                          {"transport", R"({"mode":"road"})"},
                          {"reserves_stock", std::int64_t{1}}};
  const ColumnValues line{{"id", "l1"},
                          {"invoice_id", "b1"},
                          {"position", std::int64_t{1}},
                          {"name", "Soap"},
                          {"unit", "pcs"},
                          {"qty_milli", std::int64_t{2000}},
                          {"unit_price_paise", std::int64_t{5000}},
                          {"discount_paise", std::int64_t{0}},
                          {"price_includes_tax", std::int64_t{0}},
                          {"tax_rate_bp", std::int64_t{1800}},
                          {"taxable_paise", std::int64_t{10000}},
                          {"cgst_paise", std::int64_t{900}},
                          {"sgst_paise", std::int64_t{900}},
                          {"igst_paise", std::int64_t{0}},
                          {"total_paise", std::int64_t{11800}},
                          {"batch_id", SqlValue{}}};
  rows::insert(*db, db->invoices(), bill);
  rows::insert(*db, db->invoiceLines(), line);

  // One row list serves both tables, a line after its bill as a page's bills use it.
  std::vector<const SqlValue*> row;
  const Invoice inHand = db->invoices().mapValues(rows::asInserted(db->invoices(), bill, row));
  EXPECT_EQ(inHand, db->select(db->invoices(), "WHERE id = 'b1'").at(0));
  EXPECT_EQ(inHand.type, "sale");
  EXPECT_EQ(inHand.version, 1);
  EXPECT_TRUE(inHand.reservesStock);
  const InvoiceLine lineInHand =
      db->invoiceLines().mapValues(rows::asInserted(db->invoiceLines(), line, row));
  EXPECT_EQ(lineInHand, db->select(db->invoiceLines(), "WHERE id = 'l1'").at(0));
  EXPECT_EQ(lineInHand.unitSizeMilli, 1000);

  try {
    rows::asInserted(db->invoices(), {{"id", "b2"}, {"no_such_column", "x"}}, row);
    FAIL() << "a column the table lacks must not be passed over";
  } catch (const DatabaseError&) {
  }
}

}  // namespace
}  // namespace morvane::store_test
