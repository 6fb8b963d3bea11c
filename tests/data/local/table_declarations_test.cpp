// The creation statements and column definitions built from the table declarations,
// and the facts of the declarations that every later writer relies on.
#include <gtest/gtest.h>

#include <string>

#include "data/local/app_database.h"
#include "data/local/open_database.h"

namespace morvane {
namespace {

TEST(TableDeclarations, PaymentAllocationsCreateStatementIsExact) {
  // The declaration gets a null database: the statement is built from the declared columns alone.
  const PaymentAllocationsTable table(nullptr);
  EXPECT_EQ(table.createTableStatement(),
            "CREATE TABLE IF NOT EXISTS \"payment_allocations\" (\"id\" TEXT NOT NULL, "
            "\"payment_id\" TEXT NOT NULL, \"invoice_id\" TEXT NOT NULL, \"amount_paise\" "
            "INTEGER NOT NULL, PRIMARY KEY (\"id\"));");
}

TEST(TableDeclarations, ColumnDefinitionsCarryTypeNullabilityDefaultAndConstraint) {
  const BusinessTable business(nullptr);
  const OutboxTable outbox(nullptr);
  const TaxRatesTable taxRates(nullptr);
  const PaymentsTable payments(nullptr);
  struct Case {
    // A reference to the table's column, so the tables above have to outlive the cases.
    const Column& column;
    std::string definition;
  };
  const Case cases[] = {
      {business.multiFirm(),
       "\"multi_firm\" INTEGER NOT NULL DEFAULT 0 CHECK (\"multi_firm\" IN (0, 1))"},
      {business.gstMode(), "\"gst_mode\" TEXT NOT NULL DEFAULT 'none'"},
      {business.fieldHlcs(), "\"field_hlcs\" TEXT NOT NULL DEFAULT '{}'"},
      {business.legalName(), "\"legal_name\" TEXT NULL"},
      {taxRates.isActive(),
       "\"is_active\" INTEGER NOT NULL DEFAULT 1 CHECK (\"is_active\" IN (0, 1))"},
      {payments.withBill(), "\"with_bill\" INTEGER NULL CHECK (\"with_bill\" IN (0, 1))"},
      {payments.cancelledAt(), "\"cancelled_at\" INTEGER NULL"},
      {outbox.seq(), "\"seq\" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT"},
      {outbox.opId(), "\"op_id\" TEXT NOT NULL UNIQUE"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.column.definition(), c.definition);
}

// SQLite accepts AUTOINCREMENT only on a column declared INTEGER PRIMARY KEY, and a table may have
// one primary key. A key clause at the end of the statement would therefore make the creation
// fail. The table still has to report seq as its key for callers that ask.
TEST(TableDeclarations, AutoIncrementKeyTableHasNoSeparateKeyClause) {
  const OutboxTable outbox(nullptr);
  const std::string ddl = outbox.createTableStatement();
  EXPECT_EQ(ddl.find("PRIMARY KEY (\"seq\")"), std::string::npos);
  // SQLite assigns seq when an insert leaves it out, so it is NOT NULL without being required.
  EXPECT_FALSE(outbox.seq().isRequiredOnInsert());
  EXPECT_EQ(outbox.primaryKey().front()->sqlName(), "seq");
}

TEST(TableDeclarations, TextDefaultDoublesSingleQuotes) {
  // A quote inside an SQL text literal is written twice; a single one would end the literal after
  // "it".
  EXPECT_EQ(ColumnDefault::ofText("it's").sqlLiteral(), "'it''s'");
  EXPECT_EQ(ColumnDefault::ofInteger(-5).sqlLiteral(), "-5");
}

TEST(TableDeclarations, EveryBooleanAndOnlyBooleansCarryTheCheck) {
  const auto db = openInMemoryDatabase();
  for (const TableDescription* table : db->allTables()) {
    for (const Column* column : table->columns()) {
      const bool check = column->spec().constraint == ColumnConstraint::BoolCheck;
      // Comparing the two facts checks both directions: a boolean without the check fails, and so
      // does another type that carries it.
      EXPECT_EQ(check, column->type() == ColumnType::Boolean)
          << table->tableName() << "." << column->sqlName();
      // A nullable column never has a default.
      if (column->isNullable()) {
        EXPECT_EQ(column->spec().defaultValue.kind, ColumnDefault::Kind::None)
            << table->tableName() << "." << column->sqlName();
      }
    }
  }
}

TEST(TableDeclarations, KeysAndRequiredColumnsFollowTheDeclarations) {
  const auto db = openInMemoryDatabase();
  for (const TableDescription* table : db->allTables()) {
    // Looks at the first key column only. A new table whose key is not named id needs a branch of
    // its own below.
    const std::string_view key = table->primaryKey().front()->sqlName();
    const std::string_view name = table->tableName();
    if (name == "outbox") {
      EXPECT_EQ(key, "seq");
    } else if (name == "sync_rejections") {
      EXPECT_EQ(key, "op_id");
    } else if (name == "local_state") {
      EXPECT_EQ(key, "key");
    } else {
      EXPECT_EQ(key, "id") << name;
    }
  }
  // Required means NOT NULL with no default, listed in declaration order. The invoice type is
  // absent, for example, because it defaults to 'sale'. Giving one of these columns a default, or
  // adding a NOT NULL column without one, changes this list.
  std::vector<std::string> required;
  for (const Column* c : db->invoices().columns()) {
    if (c->isRequiredOnInsert()) required.emplace_back(c->sqlName());
  }
  EXPECT_EQ(required,
            (std::vector<std::string>{"id", "series_id", "number", "invoice_date", "subtotal_paise",
                                      "cgst_paise", "sgst_paise", "igst_paise", "round_off_paise",
                                      "total_paise", "finalized_at"}));
}

TEST(TableDeclarations, ColumnsAreFoundBySqlNameOnly) {
  const ItemsTable items(nullptr);
  ASSERT_NE(items.columnBySqlName("custom3"), nullptr);
  // The SQL name and the field name are declared separately: custom3 is the same in both, while
  // option_1 has the field option1. One cannot be worked out from the other by a fixed rule, which
  // is why custom_3 finds nothing.
  EXPECT_EQ(items.columnBySqlName("custom3")->fieldName(), "custom3");
  EXPECT_EQ(items.columnBySqlName("option_1")->fieldName(), "option1");
  EXPECT_EQ(items.columnBySqlName("custom_3"), nullptr);
  // Only an exact column name matches; other text gives null and is not trimmed or cut down to a
  // name.
  EXPECT_EQ(items.columnBySqlName("name\"; DROP TABLE items; --"), nullptr);
}

TEST(TableDeclarations, AliasQualifiesColumnsAndLeavesTheOriginal) {
  const PartiesTable parties(nullptr);
  // In an SQLite upsert, "excluded" names the row that could not be inserted, so this alias lets
  // an update clause refer to the new values. The alias changes how columns are qualified, while
  // tableName stays "parties".
  const PartiesTable excluded = parties.createAlias("excluded");
  EXPECT_EQ(excluded.aliasedName(), "excluded");
  EXPECT_EQ(excluded.tableName(), "parties");
  EXPECT_EQ(excluded.name().qualifiedName(), "\"excluded\".\"name\"");
  EXPECT_EQ(parties.aliasedName(), "parties");
  EXPECT_EQ(parties.name().qualifiedName(), "\"parties\".\"name\"");
}

}  // namespace
}  // namespace morvane
