// The database over an in-memory connection and over direct files: the schema a new
// database gets, local state, typed writes, transactions and savepoints, table-change
// notices, and the migration's all-or-nothing behaviour and version guard.
#include "data/local/app_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "data/local/database_errors.h"
#include "data/local/open_database.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

// Writes through AppDatabase and reads back with select(), query() or count(), which expects a
// query of one integer column and takes its first row. Each test opens a database of its own, so
// nothing carries over between them. The typed writes pair a table accessor with a companion that
// knows which columns are present; plain SQL serves where a test needs values or tables the typed
// calls do not offer. The migration tests prepare a file first and then open it, and a refused or
// failed upgrade shows at the first statement, not in the constructor.
std::int64_t count(AppDatabase& db, const std::string& sql) {
  return std::get<std::int64_t>(db.query(sql).at(0).begin()->second);
}

// A file at the given user version with one table of its own, made with SQLite alone.
void makeOldFile(const fs::path& file, int version) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &raw), SQLITE_OK);
  const std::string sql =
      "CREATE TABLE old_things (x INTEGER); PRAGMA user_version = " + std::to_string(version) + ";";
  ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(raw);
}

// Reads the whole file, so that a comparison before and after shows even a one-byte write.
std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(AppDatabaseSchema, InMemoryDatabaseGetsTheWholeSchemaAndNoRows) {
  const auto db = openInMemoryDatabase();
  std::vector<std::string> tables;
  // Row order in sqlite_master is the order of creation, which has to match allTables(). SQLite's
  // own tables are filtered out.
  for (const auto& row : db->query("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                   "name NOT LIKE 'sqlite_%' ORDER BY rowid")) {
    tables.push_back(std::get<std::string>(row.at("name")));
  }
  std::vector<std::string> expected;
  for (const TableDescription* t : db->allTables()) expected.emplace_back(t->tableName());
  EXPECT_EQ(tables, expected);
  // The fixed number catches a table added to or lost from allTables() and the file alike, which
  // the comparison above would let through.
  EXPECT_EQ(tables.size(), 36u);
  EXPECT_EQ(count(*db,
                  "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name NOT "
                  "LIKE 'sqlite_%'"),
            18);                                  // the schema's sixteen and the two lookup indexes
  EXPECT_EQ(count(*db, "PRAGMA temp_store"), 2);  // temporary storage in memory
  for (const std::string& t : tables) EXPECT_EQ(count(*db, "SELECT count(*) FROM " + t), 0) << t;
  // The same version that the migration tests expect as their target; raising the schema version
  // changes both places.
  EXPECT_EQ(count(*db, "PRAGMA user_version"), 58);
  // 36 tables and the schema's 16 indexes make 52. The two lookup indexes are in the file but not
  // among these entities.
  EXPECT_EQ(db->allSchemaEntities().size(), 52u);
}

TEST(AppDatabaseSchema, AccessorsReturnTheSameDescriptionBoundToTheDatabase) {
  const auto db = openInMemoryDatabase();
  // Equal addresses mean the description is kept by the database and not built anew at each call.
  EXPECT_EQ(&db->invoices(), &db->invoices());
  EXPECT_EQ(db->invoices().database(), db.get());
  EXPECT_EQ(db->attendanceDays().tableName(), "attendance");
  EXPECT_EQ(db->attendanceStaffDate().name, "attendance_staff_date");
}

TEST(LocalState, UnknownKeyIsNoneAndALaterValueReplacesTheEarlier) {
  const auto db = openInMemoryDatabase();
  EXPECT_EQ(db->stateValue("pull_cursor"), std::nullopt);
  db->setState("pull_cursor", "10");
  db->setState("pull_cursor", "25");
  EXPECT_EQ(db->stateValue("pull_cursor"), "25");
  // One row after two writes shows that the second value replaced the first and was not added
  // beside it.
  EXPECT_EQ(count(*db, "SELECT count(*) FROM local_state"), 1);
}

TEST(TypedWrites, InsertLeavesAbsentColumnsToTheirDefaults) {
  const auto db = openInMemoryDatabase();
  // Columns missing from the companion are left out of the statement. Written as null they would
  // override the schema's defaults, which the checks below look for.
  db->insert(db->business(), BusinessCompanion::insert({.id = "b1", .name = "Shop"}));
  const auto rows = db->select(db->business());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].gstMode, "none");
  EXPECT_FALSE(rows[0].multiFirm);
  EXPECT_EQ(rows[0].fieldHlcs, "{}");
  EXPECT_FALSE(rows[0].legalName.has_value());
  // Counts 35 entries although the insert gave just two columns.
  EXPECT_EQ(rows[0].toJson().size(), 35u);

  // A record's none fields are left out, so the defaults apply to them too.
  const Party party{.id = "p1", .name = "Asha", .type = "supplier", .fieldHlcs = "{}"};
  db->insert(db->parties(), party);
  // Compares the whole record, so the defaults filled in by the database must equal the values the
  // record was built with.
  EXPECT_EQ(db->select(db->parties()).at(0), party);
}

TEST(TypedWrites, RefusedIntegrityCheckWritesNothing) {
  const auto db = openInMemoryDatabase();
  // A default-built companion gets around the required arguments of insert(), which is how a row
  // without a name can be tried at all.
  PartiesCompanion noName;
  noName.id = "p1";
  EXPECT_THROW(db->insert(db->parties(), noName), InvalidDataError);
  EXPECT_EQ(count(*db, "SELECT count(*) FROM parties"), 0);
}

TEST(TypedWrites, UpdateWritesOnlyThePresentColumns) {
  const auto db = openInMemoryDatabase();
  db->insert(db->parties(), PartiesCompanion::insert({"p1", "Asha"}, {.phone = "+919800000000"}));
  // Returns the number of rows changed. The phone and name checked below must survive, as they
  // were absent from this companion.
  EXPECT_EQ(db->updateByKey(db->parties(), {.gstin = "27AAAAA0000A1Z5"}, std::string("p1")), 1);
  const Party p = db->select(db->parties()).at(0);
  EXPECT_EQ(p.gstin, "27AAAAA0000A1Z5");
  EXPECT_EQ(p.phone, "+919800000000");
  EXPECT_EQ(p.name, "Asha");
  // The row exists, yet a companion without columns changes nothing and reports 0 rows.
  EXPECT_EQ(db->updateByKey(db->parties(), {}, std::string("p1")), 0);
}

TEST(TypedWrites, UpsertUpdatesTheRowWithThatKeyAndModesIgnoreOrReplace) {
  const auto db = openInMemoryDatabase();
  const auto& t = db->taxRates();
  db->upsert(t, TaxRatesCompanion::insert({"r1", "GST 5%", 500}));
  // The same key again: the row takes the new label and flag, and no second row appears.
  db->upsert(t, TaxRatesCompanion::insert({"r1", "GST 5 %", 500}, {.isActive = false}));
  auto rows = db->select(t);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].label, "GST 5 %");
  EXPECT_FALSE(rows[0].isActive);
  // OrIgnore drops the new row without an error when the key is taken, while the plain insert two
  // lines below throws for the same key.
  db->insert(t, TaxRatesCompanion::insert({"r1", "ignored", 1}), InsertMode::OrIgnore);
  EXPECT_EQ(db->select(t).at(0).label, "GST 5 %");
  EXPECT_THROW(db->insert(t, TaxRatesCompanion::insert({"r1", "dup", 1})), DatabaseError);
}

TEST(TypedWrites, CheckConstraintRefusesABooleanOtherThanZeroOrOne) {
  const auto db = openInMemoryDatabase();
  db->insert(db->business(), BusinessCompanion::insert({.id = "b1", .name = "Shop"}));
  // Goes through plain SQL because a bool in a companion cannot hold 2; the refusal comes from the
  // table itself.
  EXPECT_THROW(db->execute("UPDATE business SET multi_firm = 2"), DatabaseError);
}

TEST(Outbox, SeqIsNeverReusedAndADuplicateOpIdRollsBackTheWholeTransaction) {
  const auto db = openInMemoryDatabase();
  const auto& outbox = db->outbox();
  auto op = [](const std::string& id) {
    return OutboxCompanion::insert({id, "party", "p1", "create", "{}", "h-" + id});
  };
  db->insert(outbox, op("o1"));
  db->insert(outbox, op("o2"));
  const std::int64_t highest = db->insert(outbox, op("o3"));
  // Deleting the highest row is the telling case. A plain integer key in SQLite takes the largest
  // one present plus one and would hand out the same number again.
  db->execute("DELETE FROM outbox WHERE seq = ?", {highest});
  const std::int64_t next = db->insert(outbox, op("o4"));
  EXPECT_GT(next, highest);
  EXPECT_EQ(db->select(outbox, "WHERE op_id = ?", {std::string("o4")}).at(0).seq, next);

  // The party goes in first and without error. The repeated op id then fails, and the party must
  // vanish with it, or a record would exist without its outbox entry.
  EXPECT_THROW(db->transaction([&] {
    db->insert(db->parties(), PartiesCompanion::insert({"p1", "Asha"}));
    db->insert(outbox, op("o1"));
  }),
               DatabaseError);
  EXPECT_EQ(count(*db, "SELECT count(*) FROM parties"), 0);
  // o1, o2 and o4 remain; o3 was deleted above.
  EXPECT_EQ(count(*db, "SELECT count(*) FROM outbox"), 3);
}

TEST(Transactions, FailedSavepointRollsBackOnlyItsOwnWork) {
  const auto db = openInMemoryDatabase();
  db->transaction([&] {
    db->setState("a", "1");
    // The inner failure is caught inside the outer callback. If it got out, the outer transaction
    // would roll back too and "a" would be lost.
    EXPECT_THROW(db->transaction([&] {
      db->setState("b", "2");
      throw DatabaseError("inner failure");
    }),
                 DatabaseError);
    // Read while the outer transaction is still open: the inner write is undone at once, not at
    // the end.
    EXPECT_EQ(db->stateValue("b"), std::nullopt);
    db->setState("c", "3");
  });
  EXPECT_EQ(db->stateValue("a"), "1");
  EXPECT_EQ(db->stateValue("b"), std::nullopt);
  EXPECT_EQ(db->stateValue("c"), "3");
}

TEST(StreamedReads, EachRowIsReadByPositionAndAFailedCallbackLeavesTheStatementReusable) {
  const auto db = openInMemoryDatabase();
  db->execute("CREATE TABLE t (k INTEGER, label TEXT)");
  // Row 2 has a null label and row 4 an empty one. The 55 is given as a number, and the TEXT
  // column stores it as text.
  db->execute("INSERT INTO t VALUES (1, 'one'), (2, NULL), (3, 'three'), (4, ''), (5, 55)");
  const std::string sql = "SELECT k AS key, label FROM t WHERE k >= ? ORDER BY k";
  std::vector<std::string> seen;
  // Columns are looked up by their label in the result, so it is "key" from the alias and not "k".
  db->forEachRow(sql, {std::int64_t{1}}, [&](const RowCursor& row) {
    const int key = row.column("key");
    const int label = row.column("label");
    // Joins the number, optText(), text() and the null flag. A null gives "2:null::n", since
    // text() returns empty text for it, and an empty label gives "4:::v".
    seen.push_back(std::to_string(row.integer(key)) + ":" +
                   std::string(row.optText(label).value_or("null")) + ":" +
                   std::string(row.text(label)) + ":" + (row.isNull(label) ? "n" : "v"));
  });
  // An empty text is a text, not null; a number in a text column reads as its text.
  EXPECT_EQ(seen, (std::vector<std::string>{"1:one:one:v", "2:null::n", "3:three:three:v", "4:::v",
                                            "5:55:55:v"}));

  try {
    // Throws at the first of five rows, which leaves the statement in the middle of its result.
    db->forEachRow(sql, {std::int64_t{1}}, [](const RowCursor& row) { row.column("missing"); });
    FAIL() << "an unknown label must fail";
  } catch (const DatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos);
  }
  // The statement stopped mid-way is reset: it runs again from its first row.
  std::vector<std::int64_t> keys;
  // The same text as before with another bound value. Rows 2 to 5 show that neither the old
  // position nor the old value is left over.
  db->forEachRow(sql, {std::int64_t{2}},
                 [&](const RowCursor& row) { keys.push_back(row.integer(0)); });
  EXPECT_EQ(keys, (std::vector<std::int64_t>{2, 3, 4, 5}));
}

// A long download reads its rows a page at a time inside one read: every page must see the
// read's own moment, even when a bill is saved between two pages. Streamed rows are read
// where query() reads them: on the read's connection, in its transaction.
TEST(StreamedReads, InsideAReadTheRowsAreTheReadsOwnAndALaterCommitIsNotAmongThem) {
  TemporaryFolder folder;
  // A database in a folder, since the test needs a read and a later commit to run on separate
  // connections.
  const auto db = openBusinessDatabase(folder.path(), "0f1e2d3c-4b5a-4968-8776-a5b4c3d2e1f0");
  db->execute("INSERT INTO business (id, name) VALUES ('biz', 'Shop')");
  db->execute("INSERT INTO business (id, name) VALUES ('biz2', 'Second shop')");
  const std::string sql = "SELECT id FROM business ORDER BY id";
  // The same lambda runs inside and outside read(), so where the rows come from depends on the
  // caller's context and not on the call.
  const auto names = [&] {
    std::vector<std::string> out;
    db->forEachRow(sql, {}, [&](const RowCursor& row) { out.emplace_back(row.text(0)); });
    return out;
  };
  const std::vector<std::string> before{"biz", "biz2"};
  db->read([&] {
    // Reads before the insert. A deferred transaction in SQLite fixes its view of the data at its
    // first read, not at its beginning.
    EXPECT_EQ(names(), before);
    // Commits on another connection while the read is still open; on the read's own connection the
    // new row would show up in the next line.
    db->execute("INSERT INTO business (id, name) VALUES ('biz3', 'Third shop')");
    EXPECT_EQ(names(), before);
    // query() and forEachRow() must agree inside one read.
    EXPECT_EQ(db->query(sql).size(), before.size());
  });
  // Outside the read the commit is seen.
  EXPECT_EQ(names().size(), 3u);
  db->close();
}

TEST(KeptStatements, ATextChangedInPlaceRunsTheNewTextAndTheOldOneStaysKept) {
  const auto db = openInMemoryDatabase();
  db->execute("CREATE TABLE t (k INTEGER)");
  db->execute("INSERT INTO t VALUES (1), (2), (3)");
  // One buffer, so the second text has the address of the first.
  std::string sql = "SELECT count(*) AS n FROM t WHERE k >= 1";
  const char* const address = sql.data();
  EXPECT_EQ(count(*db, sql), 3);
  // Same address and same length, different text. A lookup by address alone would run the first
  // statement again and return 3 instead of 1.
  sql.back() = '3';
  // Without this the test could pass for the wrong reason, with the string moved to a new buffer.
  ASSERT_EQ(sql.data(), address);
  EXPECT_EQ(count(*db, sql), 1);
  // Back to the first text, whose statement must still give its own result after the other one
  // ran.
  sql.back() = '1';
  EXPECT_EQ(count(*db, sql), 3);
  // A text of the same length elsewhere reads alike.
  const std::string other = "SELECT count(*) AS n FROM t WHERE k >= 2";
  EXPECT_EQ(count(*db, other), 2);
}

TEST(TableChanges, ACommitReportsTheTablesItWroteOnceAndARollbackNothing) {
  const auto db = openInMemoryDatabase();
  std::vector<std::set<std::string>> notices;
  // The notices are collected by value, one set for each commit, so both their number and their
  // contents can be checked.
  const auto id = db->tableChanges().subscribe([&](const auto& t) { notices.push_back(t); });

  db->transaction([&] {
    db->insert(db->parties(), PartiesCompanion::insert({"p1", "Asha"}));
    db->insert(db->items(), ItemsCompanion::insert({"i1", "Soap"}));
    db->setState("k", "v");
    EXPECT_TRUE(notices.empty());  // nothing before the commit
  });
  ASSERT_EQ(notices.size(), 1u);
  // Three writes to three tables arrive as one notice; the names compare as a set, so the order of
  // the writes does not matter.
  EXPECT_EQ(notices[0], (std::set<std::string>{"items", "local_state", "parties"}));

  // The write to local_state is rolled back, so the count stays at one.
  EXPECT_ANY_THROW(db->transaction([&] {
    db->setState("k", "w");
    throw DatabaseError("no");
  }));
  EXPECT_EQ(notices.size(), 1u);

  db->setState("k", "x");  // a statement on its own is its own commit
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[1], (std::set<std::string>{"local_state"}));

  // Writes nothing, yet the commit reports all 36 tables in a single notice.
  db->transaction([&] { db->notifyAllTablesChanged(); });
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[2].size(), 36u);

  // The write after this still succeeds, but the count stays at three.
  db->tableChanges().unsubscribe(id);
  db->setState("k", "y");
  EXPECT_EQ(notices.size(), 3u);
}

// Gives each test a new folder and the path of a file in it that does not exist until the test
// creates it. folder must stay declared before file, whose initial value uses it.
class Migration : public ::testing::Test {
 protected:
  TemporaryFolder folder;
  fs::path file = folder.path() / "restore.sqlite";
};

TEST_F(Migration, FailedUpgradeKeepsTheOldVersionFailsEveryStatementAndIsRetriedLater) {
  makeOldFile(file, 5);
  // Atomic, so the count holds whichever thread runs the upgrade step.
  std::atomic<int> attempts = 0;
  {
    AppDatabase db(QueryExecutor::forFile(file), [&](Migrator& m, int from, int to) {
      ++attempts;
      EXPECT_EQ(from, 5);
      EXPECT_EQ(to, 58);
      // This step succeeds and the next one fails, which leaves a created table for the rollback
      // to remove.
      m.createTable(m.database().staffMembers());
      m.execute("ALTER TABLE no_such_table ADD COLUMN x INTEGER");
    });
    EXPECT_THROW(db.stateValue("a"), DatabaseError);
    // The second statement fails as well, but without running the step again: attempts stays at 1.
    EXPECT_THROW(db.stateValue("a"), DatabaseError);
    EXPECT_EQ(attempts, 1);
  }
  {
    // Looks at the file with SQLite alone, after the database above has gone, so that no upgrade
    // is started by the check.
    sqlite3* raw = nullptr;
    sqlite3_open(file.string().c_str(), &raw);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, "SELECT count(*) FROM sqlite_master WHERE name = 'staff'", -1, &stmt,
                       nullptr);
    sqlite3_step(stmt);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 0);  // the step's table was rolled back
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
  }
  // A new object on the same file tries again, which works because the failed attempt left version
  // 5 in place. local_state is created here since stateValue() reads it.
  AppDatabase retried(QueryExecutor::forFile(file), [](Migrator& m, int, int) {
    m.execute("CREATE TABLE local_state (key TEXT NOT NULL PRIMARY KEY, value TEXT NOT NULL)");
    m.createTable(m.database().invoices());  // the lookup indexes need it
  });
  EXPECT_EQ(retried.stateValue("a"), std::nullopt);
  EXPECT_EQ(count(retried, "PRAGMA user_version"), 58);
}

TEST_F(Migration, OlderFileIsRefusedUntouchedWhileNoUpgradeStepsExist) {
  makeOldFile(file, 12);
  const std::string before = fileBytes(file);
  {
    // Opened without an upgrade callback, so there is no way from version 12 to 58 and the file
    // must stay as it was.
    AppDatabase db(QueryExecutor::forFile(file));
    EXPECT_THROW(db.stateValue("a"), DatabaseError);
  }
  EXPECT_EQ(fileBytes(file), before);
}

TEST_F(Migration, FileFromALaterReleaseIsRefusedAndNotWritten) {
  // One above the current 58, the smallest version that counts as too new.
  makeOldFile(file, 59);
  const std::string before = fileBytes(file);
  {
    AppDatabase db(QueryExecutor::forFile(file));
    try {
      db.stateValue("a");
      FAIL() << "opened a newer file";
    } catch (const DatabaseTooNew& e) {
      EXPECT_EQ(e.code(), "database_too_new");
    }
    // The refusal lasts: a second statement gets the same error type and does not slip through.
    EXPECT_THROW(db.stateValue("a"), DatabaseTooNew);
  }
  EXPECT_EQ(fileBytes(file), before);
}

TEST_F(Migration, ClosedDatabaseRefusesWork) {
  // The file does not exist yet, so a new database is created, with no upgrade.
  AppDatabase db(QueryExecutor::forFile(file));
  // Succeeds first, which shows that the later refusal comes from close() and not from a file that
  // never opened.
  db.setState("a", "1");
  db.close();
  EXPECT_TRUE(db.isClosed());
  EXPECT_THROW(db.stateValue("a"), DatabaseError);
}

}  // namespace
}  // namespace morvane
