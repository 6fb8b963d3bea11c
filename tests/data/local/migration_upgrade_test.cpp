// Upgrading files of every earlier schema version: afterwards the columns, tables and
// indexes equal a new database's, boolean columns refuse other values, and every row
// keeps its values (added columns hold their default or NULL). Also the rebuild of
// items at version 16 and a failing upgrade that leaves the file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/local/app_database.h"
#include "data/local/database_errors.h"
#include "data/local/open_database.h"
#include "data/local/upgrade/table_rebuild.h"
#include "old_schema_fixture.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;
using old_schema::kRowsPerTable;
using old_schema::sampleValue;

// name -> (type, notnull, default, pk) of PRAGMA table_info.
using ColumnFacts =
    std::map<std::string, std::tuple<std::string, std::int64_t, SqlValue, std::int64_t>>;

ColumnFacts columnFacts(AppDatabase& db, std::string_view table) {
  ColumnFacts out;
  for (const ResultRow& row :
       db.query("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)",
                {std::string(table)})) {
    // dflt_value stays an SqlValue because it is NULL for a column without a default; the other
    // facts always have a value. pk is 0 outside the primary key, else the column's place in it,
    // counted from 1.
    out.emplace(
        std::get<std::string>(row.at("name")),
        std::tuple(std::get<std::string>(row.at("type")), std::get<std::int64_t>(row.at("notnull")),
                   row.at("dflt_value"), std::get<std::int64_t>(row.at("pk"))));
  }
  return out;
}

// Flattens a row to "label=value;" pairs so that rows compare as strings. Text alone is written
// out: a NULL or a number leaves "label=;", so queries whose numbers matter need another helper.
std::vector<std::string> lines(AppDatabase& db, const std::string& sql) {
  std::vector<std::string> out;
  for (const ResultRow& row : db.query(sql)) {
    std::string line;
    for (const auto& [label, value] : row) {
      line += label + "=";
      if (const auto* text = std::get_if<std::string>(&value)) line += *text;
      line += ";";
    }
    out.push_back(line);
  }
  return out;
}

// The tables with their columns, and every index (the automatic ones too).
struct SchemaFacts {
  std::map<std::string, ColumnFacts> tables;
  std::vector<std::string> indexes;
  bool operator==(const SchemaFacts&) const = default;
};

SchemaFacts schemaFacts(AppDatabase& db) {
  SchemaFacts facts;
  for (const std::string& line :
       lines(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
    // Cuts the name out of its pair: "name=items;" has 11 characters, so 5 are taken from position
    // 5, which gives "items".
    const std::string name = line.substr(5, line.size() - 6);
    facts.tables.emplace(name, columnFacts(db, name));
  }
  // Indexes are compared with their SQL text, so an upgrade has to create them with the same
  // statement as a new database. Automatic indexes have NULL there and show as "sql=;". Tables are
  // not compared by text, since ALTER TABLE rewrites it; value checks on columns therefore go
  // unseen here and are tested by expectBooleansRefuseTwo.
  facts.indexes =
      lines(db, "SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name");
  return facts;
}

// Reads the first column of the first row. An empty result or a value that is not an integer
// throws instead of passing as 0.
std::int64_t integer(AppDatabase& db, const std::string& sql) {
  return std::get<std::int64_t>(db.query(sql).at(0).begin()->second);
}

// What a row written before the column existed must hold in it afterwards. A generated default
// counts as none, because the old rows were never inserted through the code that generates it.
SqlValue defaultOf(const ColumnSpec& spec) {
  switch (spec.defaultValue.kind) {
    case ColumnDefault::Kind::Text:
      return std::string(spec.defaultValue.text);
    case ColumnDefault::Kind::Integer:
    case ColumnDefault::Kind::Boolean:
      return spec.defaultValue.integer;
    case ColumnDefault::Kind::None:
    case ColumnDefault::Kind::Generated:
      break;
  }
  return {};
}

// Every row of the old file, read back by its key, column by column.
void expectRowsKept(AppDatabase& db, const old_schema::OldSchema& old) {
  for (const TableDescription* table : db.allTables()) {
    const std::string name(table->tableName());
    const old_schema::OldTable* before = old.find(name);
    const auto rows = db.query("SELECT * FROM " + quoteIdentifier(name));
    // A table the old version lacked must come out of the upgrade empty.
    if (before == nullptr) {
      EXPECT_TRUE(rows.empty()) << name;
      continue;
    }
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kRowsPerTable)) << name;
    // Keyed by today's column name but pointing at the old declaration, because sample values are
    // built from the old name. From version 16, base_unit maps to second_unit, so row 1 must hold
    // "second_unit#1" there.
    std::map<std::string, const ColumnSpec*> oldByCurrentName;
    for (const ColumnSpec& c : before->columns) {
      const auto renamed = before->renamedTo.find(c.sqlName);
      oldByCurrentName[renamed != before->renamedTo.end() ? renamed->second
                                                          : std::string(c.sqlName)] = &c;
    }
    const ColumnSpec& key = *oldByCurrentName.at(std::string(table->schema().primaryKey));
    for (int r = 0; r < kRowsPerTable; ++r) {
      const ResultRow* row = nullptr;
      for (const ResultRow& candidate : rows) {
        // SELECT without ORDER BY promises no order, and a rebuild may change it, so rows are
        // matched by key and not by position.
        if (candidate.at(std::string(key.sqlName)) == sampleValue(key, r)) row = &candidate;
      }
      ASSERT_NE(row, nullptr) << name << " row " << r;
      for (const Column* c : table->columns()) {
        const std::string columnName(c->sqlName());
        const auto it = oldByCurrentName.find(columnName);
        const SqlValue expected =
            it != oldByCurrentName.end() ? sampleValue(*it->second, r) : defaultOf(c->spec());
        EXPECT_EQ(row->at(columnName), expected) << name << "." << columnName << " row " << r;
      }
    }
  }
}

void expectBooleansRefuseTwo(AppDatabase& db) {
  // One transaction, so the file is synced once; a refused update leaves it open.
  db.transaction([&] {
    for (const TableDescription* table : db.allTables()) {
      const std::string name(table->tableName());
      // An UPDATE that meets no row breaks no constraint and would succeed, so a table that is
      // still empty first gets one sample row.
      if (integer(db, "SELECT count(*) FROM " + quoteIdentifier(name)) == 0) {
        std::vector<ColumnSpec> columns;
        for (const Column* c : table->columns()) columns.push_back(c->spec());
        old_schema::insertSampleRows(
            [&](const std::string& sql, const SqlArgs& args) { db.execute(sql, args); }, name,
            columns, 0, 1);
      }
      for (const Column* c : table->columns()) {
        if (c->type() != ColumnType::Boolean) continue;
        EXPECT_THROW(db.execute("UPDATE " + quoteIdentifier(name) + " SET " +
                                quoteIdentifier(c->sqlName()) + " = 2"),
                     DatabaseError)
            << name << "." << c->sqlName();
      }
    }
  });
}

// Each test gets its own folder and reference database. Old schemas are derived from the
// declarations of `fresh` and keep pointers obtained from it, which is why it is a member that
// lasts for the whole test.
class Upgrade : public ::testing::Test {
 protected:
  TemporaryFolder folder;
  std::unique_ptr<AppDatabase> fresh = openInMemoryDatabase();

  // Call it once per version in a test: a second call would meet the tables already in the file,
  // and CREATE TABLE would fail.
  fs::path fileAt(int version) {
    const fs::path file = folder.path() / ("v" + std::to_string(version) + ".sqlite");
    old_schema::writeOldFile(file, old_schema::schemaAt(*fresh, version));
    return file;
  }
};

TEST_F(Upgrade, EveryEarlierVersionReachesTheNewSchemaAndKeepsItsRows) {
  const SchemaFacts expected = schemaFacts(*fresh);
  // Guards the comparison below: two schemas read as empty would also be equal.
  ASSERT_EQ(expected.tables.count("items"), 1u);
  for (int version = 1; version < AppDatabase::kSchemaVersion; ++version) {
    SCOPED_TRACE("stored version " + std::to_string(version));
    const old_schema::OldSchema old = old_schema::schemaAt(*fresh, version);
    const auto db = openDatabaseFile(fileAt(version));
    // The database opens its file at the first statement, so this query is what runs the upgrade
    // and where its failure shows.
    ASSERT_NO_THROW(db->query("SELECT 1"));
    EXPECT_EQ(integer(*db, "PRAGMA user_version"), 58);
    EXPECT_EQ(schemaFacts(*db), expected);
    // Has to come before the boolean check, which adds rows to the empty tables that are expected
    // to be empty here.
    expectRowsKept(*db, old);
    expectBooleansRefuseTwo(*db);
  }
}

TEST_F(Upgrade, OlderVersionsLackWhatTheirStepsAdd) {
  // The fixture's own premises, so that an empty derivation cannot pass for a schema.
  const auto exists = [&](int v, std::string_view table) {
    return old_schema::schemaAt(*fresh, v).find(table) != nullptr;
  };
  const auto has = [&](int v, std::string_view table, std::string_view column) {
    // Kept in a variable because find returns a pointer into it, which is used beyond that
    // statement.
    const old_schema::OldSchema schema = old_schema::schemaAt(*fresh, v);
    const old_schema::OldTable* t = schema.find(table);
    if (t == nullptr) return false;
    for (const ColumnSpec& c : t->columns) {
      if (c.sqlName == column) return true;
    }
    return false;
  };
  EXPECT_FALSE(exists(1, "staff"));
  EXPECT_FALSE(exists(42, "firms"));
  EXPECT_TRUE(exists(43, "firms"));
  // A table made by one step can gain columns in a later one: firms appears at 43, its code after
  // that.
  EXPECT_FALSE(has(43, "firms", "code"));
  EXPECT_TRUE(has(43, "firms", "name"));
  EXPECT_FALSE(has(1, "business", "hlc"));
  EXPECT_TRUE(has(2, "business", "hlc"));
  // Three neighbouring states of items: at 15 neither unit column exists, at 16 the old name does,
  // and at 17 the current columns are there.
  EXPECT_TRUE(has(16, "items", "second_unit"));
  EXPECT_FALSE(has(16, "items", "base_unit"));
  EXPECT_FALSE(has(15, "items", "second_unit"));
  EXPECT_FALSE(has(15, "items", "kind"));
  EXPECT_TRUE(has(17, "items", "mid_unit"));
  EXPECT_EQ(old_schema::schemaAt(*fresh, 7).indexes.size(), 0u);
  EXPECT_EQ(old_schema::schemaAt(*fresh, 8).indexes.size(), 9u);
  const auto indexed = [&](int v, std::string_view name) {
    for (const IndexDescription* index : old_schema::schemaAt(*fresh, v).indexes) {
      if (index->name == name) return true;
    }
    return false;
  };
  EXPECT_FALSE(indexed(57, "items_returnable"));
  EXPECT_TRUE(indexed(57, "ledger_entries_party_balance"));
}

TEST_F(Upgrade, Version16ItemsTakeTheirSecondUnitAsBaseUnit) {
  const fs::path file = fileAt(16);
  {
    // A plain connection runs no upgrade, so the file stays at version 16. The block closes it
    // before the database opens the same file.
    const auto raw = Connection::openFile(file);
    raw->execute(
        "UPDATE items SET second_unit = 'box', second_unit_size_milli = 12000 WHERE id = ?",
        {std::string("id#1")});
  }
  const auto db = openDatabaseFile(file);
  const auto rows = db->query(
      "SELECT base_unit, base_size_milli, mid_unit, mid_size_milli, "
      "wholesale_price_includes_tax, unit, name FROM items WHERE id = 'id#1'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("base_unit"), SqlValue(std::string("box")));
  EXPECT_EQ(rows[0].at("base_size_milli"), SqlValue(std::int64_t{12000}));
  // Columns the rebuild does not copy must be NULL and not pick up a neighbour's value.
  EXPECT_TRUE(isNull(rows[0].at("mid_unit")));
  EXPECT_TRUE(isNull(rows[0].at("mid_size_milli")));
  EXPECT_TRUE(isNull(rows[0].at("wholesale_price_includes_tax")));
  EXPECT_EQ(rows[0].at("unit"), SqlValue(std::string("unit#1")));
  EXPECT_EQ(rows[0].at("name"), SqlValue(std::string("name#1")));
  const ColumnFacts items = columnFacts(*db, "items");
  EXPECT_EQ(items.count("second_unit"), 0u);
  EXPECT_EQ(items.count("second_unit_size_milli"), 0u);
  EXPECT_EQ(integer(*db, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'tmp_rebuild_%'"), 0);
}

TEST_F(Upgrade, ItemsBelowVersion16GetTheProductKindAndSwitchesOff) {
  const auto db = openDatabaseFile(fileAt(15));
  for (const ResultRow& row :
       db->query("SELECT kind, track_batches, track_serials, returnable, base_unit FROM items")) {
    EXPECT_EQ(row.at("kind"), SqlValue(std::string("product")));
    EXPECT_EQ(row.at("track_batches"), SqlValue(std::int64_t{0}));
    EXPECT_EQ(row.at("track_serials"), SqlValue(std::int64_t{0}));
    EXPECT_EQ(row.at("returnable"), SqlValue(std::int64_t{0}));
    EXPECT_TRUE(isNull(row.at("base_unit")));
  }
}

// Reads through a plain connection, so looking at the file cannot upgrade it. The coalesce is
// needed because automatic indexes have NULL as sql, which would turn the whole entry into NULL.
// The version goes last, where before.back() finds it.
std::vector<std::string> rawSchema(const fs::path& file) {
  const auto raw = Connection::openFile(file);
  std::vector<std::string> out;
  for (const ResultRow& row : raw->query(
           "SELECT type || ' ' || name || ' ' || coalesce(sql, '') AS entry FROM sqlite_master "
           "ORDER BY name")) {
    out.push_back(std::get<std::string>(row.at("entry")));
  }
  out.push_back("version " + std::to_string(raw->userVersion()));
  return out;
}

TEST_F(Upgrade, AColumnThatAlreadyExistsFailsTheWholeUpgradeUntilItIsRemoved) {
  const fs::path file = fileAt(30);
  // Step "from < 42" adds invoices.tax_in_cost after several earlier steps have run.
  Connection::openFile(file)->execute("ALTER TABLE invoices ADD COLUMN tax_in_cost INTEGER");
  // Taken after the extra column is added, so the later comparison expects that column to be still
  // there.
  const std::vector<std::string> before = rawSchema(file);
  ASSERT_EQ(before.back(), "version 30");
  {
    const auto db = openDatabaseFile(file);
    // The failure must last: later reads and writes are refused too, so nothing works on a file
    // with an outdated schema.
    EXPECT_THROW(db->query("SELECT 1"), DatabaseError);
    EXPECT_THROW(db->query("SELECT count(*) FROM business"), DatabaseError);
    EXPECT_THROW(db->setState("k", "v"), DatabaseError);
  }
  // Equal entries, with version 30 at the end, show that the steps which ran before the failing
  // one were rolled back as well.
  EXPECT_EQ(rawSchema(file), before);

  Connection::openFile(file)->execute("ALTER TABLE invoices DROP COLUMN tax_in_cost");
  const auto db = openDatabaseFile(file);
  ASSERT_NO_THROW(db->query("SELECT 1"));
  EXPECT_EQ(integer(*db, "PRAGMA user_version"), 58);
  EXPECT_EQ(schemaFacts(*db), schemaFacts(*fresh));
  expectRowsKept(*db, old_schema::schemaAt(*fresh, 30));
}

TEST_F(Upgrade, RebuildRefusesToLeaveOutARequiredColumnBeforeAnyStatement) {
  const fs::path file = fileAt(20);
  const std::vector<std::string> before = rawSchema(file);
  std::vector<std::string> statements;
  // The callback stands in for the regular step list and runs because version 20 is below the
  // current one.
  AppDatabase db(QueryExecutor::forFile(file), [](Migrator& m, int, int) {
    const TableRebuild leavesOutName{
        [](const AppDatabase& d) -> const TableDescription& { return d.items(); },
        {},
        {[](const AppDatabase& d) -> const Column& { return d.items().name(); }}};
    rebuildTable(m, leavesOutName);
  });
  db.setStatementObserver([&](std::string_view sql) {
    if (!sql.starts_with("PRAGMA") && !sql.starts_with("BEGIN") && !sql.starts_with("ROLLBACK"))
      statements.emplace_back(sql);
  });
  EXPECT_THROW(db.query("SELECT 1"), DatabaseError);
  EXPECT_EQ(statements, std::vector<std::string>{});
  db.close();
  EXPECT_EQ(rawSchema(file), before);
}

}  // namespace
}  // namespace morvane
