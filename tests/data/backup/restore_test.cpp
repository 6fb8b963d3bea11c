#include "data/backup/restore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "data/backup/backup_errors.h"
#include "data/backup/backup_file.h"
#include "data/backup/backup_fixture.h"
#include "data/backup/backup_service.h"
#include "data/local/database_errors.h"
#include "data/local/open_database.h"
#include "support/folder_paths.h"
#include "support/manual_clock.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

using backup_test::BusinessFolder;
using backup_test::dumpEveryTable;
using backup_test::TableDump;

class RecordingSyncPause : public SyncPause {
 public:
  void pause() override {
    ++pauses;
    paused = true;
  }
  void resume() override {
    ++resumes;
    paused = false;
  }
  int pauses = 0;
  int resumes = 0;
  bool paused = false;
};

// A database file at `version` with rows in every table, as an older release wrote it.
void writeDatabaseAtVersion(const AppDatabase& db, const std::filesystem::path& file, int version) {
  old_schema::writeOldFile(file, old_schema::schemaAt(db, version));
}

// Keeps the first business row of the file, as every real business has one, and gives its id.
std::string keepOneBusiness(const std::filesystem::path& file) {
  const auto connection = Connection::openFile(file);
  connection->execute("DELETE FROM business WHERE rowid > (SELECT min(rowid) FROM business)");
  return std::get<std::string>(connection->query("SELECT id FROM business").at(0).at("id"));
}

struct RestoreTest : ::testing::Test {
  RestoreTest() { backup_test::fillEveryTable(*folder.db, 100, 2); }

  // After a refused restore: the open business as it was, unmarked, no temporary file
  // left and the sync running again.
  void expectAsBefore(const TableDump& before) {
    EXPECT_EQ(dumpEveryTable(*folder.db), before);
    EXPECT_FALSE(waitingForRestoreSync(*folder.db));
    EXPECT_EQ(folder.temporaryEntries(), 0u);
    EXPECT_EQ(sync.pauses, sync.resumes);
  }

  BusinessFolder folder;
  RecordingSyncPause sync;
};

TEST_F(RestoreTest, ReplacesEveryTableWithTheBackupsRowsAndSetsTheMark) {
  for (const int version : {58, 57}) {
    SCOPED_TRACE(version);
    const auto file = folder.root.path() / ("v" + std::to_string(version) + ".sqlite");
    writeDatabaseAtVersion(*folder.db, file, version);
    // An emptied table is reported only by the restore's own notice: SQLite does not
    // report rows removed by a DELETE without a condition.
    if (version == 58) Connection::openFile(file)->execute("DELETE FROM gst_filings");
    const std::string businessId = keepOneBusiness(file);
    const Bytes bytes = backup_test::readBytes(file);
    // What the backup holds once brought to the current schema.
    const TableDump expected = [&] {
      const auto copy = openDatabaseFile(file);
      return dumpEveryTable(*copy);
    }();

    std::set<std::string> announced;
    std::mutex mutex;
    const auto id = folder.db->tableChanges().subscribe([&](const std::set<std::string>& t) {
      const std::lock_guard lock(mutex);
      announced.insert(t.begin(), t.end());
      if (!sync.paused) ADD_FAILURE() << "tables changed while the sync ran";
    });
    EXPECT_FALSE(waitingForRestoreSync(*folder.db));
    restoreInto(*folder.db, bytes, businessId, folder.paths.temporary(), sync);
    folder.db->tableChanges().unsubscribe(id);

    EXPECT_TRUE(waitingForRestoreSync(*folder.db));
    TableDump restored = dumpEveryTable(*folder.db);
    ASSERT_EQ(restored.size(), 36u);
    std::erase_if(restored["local_state"], [](const ResultRow& row) {
      return row.at("key") == SqlValue(std::string(kRestoredFromBackupKey));
    });
    for (const auto& [table, rows] : expected) {
      EXPECT_EQ(restored[table], rows) << table;
      const std::size_t rowsInFile = version == 58 && table == "gst_filings" ? 0
                                     : table == "business"                   ? 1
                                                           : old_schema::kRowsPerTable;
      EXPECT_EQ(rows.size(), rowsInFile) << table;
    }
    EXPECT_EQ(announced.size(), 36u);
    EXPECT_EQ(folder.temporaryEntries(), 0u);
    EXPECT_EQ(sync.pauses, sync.resumes);
    EXPECT_FALSE(sync.paused);
    // The restore mark of an earlier restore is replaced, not kept, by the next one.
    folder.db->setState(kRestoredFromBackupKey, "0");
  }
  EXPECT_EQ(sync.pauses, 2);
}

TEST_F(RestoreTest, BytesThatCannotBeRestoredLeaveTheDatabaseAsItWas) {
  const TableDump before = dumpEveryTable(*folder.db);
  const auto scratch = folder.root.path() / "scratch";
  std::filesystem::create_directories(scratch);

  const auto sqliteFile = [&](const char* name, const std::function<void(Connection&)>& build) {
    const auto file = scratch / name;
    {
      const auto c = Connection::openFile(file);
      build(*c);
    }
    return backup_test::readBytes(file);
  };
  // Every table but the last one is replaced before the copy's gap shows.
  const Bytes lacking = [&] {
    const auto file = scratch / "lacking.sqlite";
    writeDatabaseAtVersion(*folder.db, file, 58);
    Connection::openFile(file)->execute("DROP TABLE gst_filings");
    return backup_test::readBytes(file);
  }();
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const std::vector<Case> cases = {
      {"garbage", Bytes(5000, 0x5A)},
      {"nothing", Bytes{}},
      {"a database that is not a business's",
       sqliteFile("other.sqlite", [](Connection& c) { c.execute("CREATE TABLE t (x)"); })},
      {"a database from a newer release",
       sqliteFile("newer.sqlite", [](Connection& c) { c.execute("PRAGMA user_version = 59"); })},
      {"a business database lacking a table", lacking},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_ANY_THROW(
        restoreInto(*folder.db, c.bytes, backup_test::kBusinessId, folder.paths.temporary(), sync));
    expectAsBefore(before);
  }
}

// A copy whose rows the open database refuses only once most tables are replaced: the
// refusal rolls every table back, and the database takes the next restore as usual.
TEST_F(RestoreTest, ARowTheOpenDatabaseRefusesPartWayRollsEveryTableBack) {
  const TableDump before = dumpEveryTable(*folder.db);
  const auto file = folder.root.path() / "duplicate.sqlite";
  writeDatabaseAtVersion(*folder.db, file, 58);
  const std::string businessId = keepOneBusiness(file);
  {
    // The last table, without its key, holding one of its rows twice.
    const auto copy = Connection::openFile(file);
    copy->execute("CREATE TABLE loose AS SELECT * FROM gst_filings");
    copy->execute("DROP TABLE gst_filings");
    copy->execute("ALTER TABLE loose RENAME TO gst_filings");
    copy->execute("INSERT INTO gst_filings SELECT * FROM gst_filings LIMIT 1");
  }
  try {
    restoreInto(*folder.db, backup_test::readBytes(file), businessId, folder.paths.temporary(),
                sync);
    ADD_FAILURE() << "restored a copy with a duplicate key";
  } catch (const DatabaseError&) {
  }
  expectAsBefore(before);

  const auto good = folder.root.path() / "good.sqlite";
  writeDatabaseAtVersion(*folder.db, good, 58);
  restoreInto(*folder.db, backup_test::readBytes(good), keepOneBusiness(good),
              folder.paths.temporary(), sync);
  EXPECT_TRUE(waitingForRestoreSync(*folder.db));
}

// A copy whose table holds our columns in another order (as an older release's file may):
// every value goes to the column of its name.
TEST_F(RestoreTest, ATableWithItsColumnsInAnotherOrderIsCopiedByName) {
  const auto file = folder.root.path() / "reordered.sqlite";
  writeDatabaseAtVersion(*folder.db, file, 58);
  const std::string businessId = keepOneBusiness(file);
  const TableDump expected = [&] {
    const auto copy = openDatabaseFile(file);
    return dumpEveryTable(*copy);
  }();
  {
    const auto copy = Connection::openFile(file);
    std::string reversed;
    for (const auto& column : copy->query("SELECT name FROM pragma_table_info('parties')"))
      reversed = quoteIdentifier(std::get<std::string>(column.at("name"))) +
                 (reversed.empty() ? "" : ", ") + reversed;
    copy->execute("CREATE TABLE loose AS SELECT " + reversed + " FROM parties");
    copy->execute("DROP TABLE parties");
    copy->execute("ALTER TABLE loose RENAME TO parties");
  }
  restoreInto(*folder.db, backup_test::readBytes(file), businessId, folder.paths.temporary(), sync);
  EXPECT_EQ(dumpEveryTable(*folder.db)["parties"], expected.at("parties"));
  EXPECT_EQ(expected.at("parties").size(), old_schema::kRowsPerTable);
}

// A copy whose index lists other values than its table's rows hold, in pages that are
// well formed: a table going over whole would take that index along, so it is refused.
TEST_F(RestoreTest, ACopyWhoseIndexDisagreesWithItsTableIsDamaged) {
  const TableDump before = dumpEveryTable(*folder.db);
  const auto file = folder.root.path() / "stale-index.sqlite";
  writeDatabaseAtVersion(*folder.db, file, 58);
  const std::string businessId = keepOneBusiness(file);
  const auto index = Connection::openFile(file)->query(
      "SELECT sql, rootpage FROM sqlite_master WHERE name = 'invoices_party'");
  ASSERT_EQ(index.size(), 1u);
  // The rows change while SQLite does not know of the index, which it then finds again.
  {
    const auto copy = Connection::openFile(file);
    copy->execute("PRAGMA writable_schema = ON");
    copy->execute("DELETE FROM sqlite_master WHERE name = 'invoices_party'");
  }
  Connection::openFile(file)->execute("UPDATE invoices SET party_id = party_id || '-moved'");
  {
    const auto copy = Connection::openFile(file);
    copy->execute("PRAGMA writable_schema = ON");
    copy->execute(
        "INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) "
        "VALUES ('index', 'invoices_party', 'invoices', ?, ?)",
        {index.front().at("rootpage"), index.front().at("sql")});
  }
  try {
    restoreInto(*folder.db, backup_test::readBytes(file), businessId, folder.paths.temporary(),
                sync);
    ADD_FAILURE() << "restored a copy whose index disagrees with its table";
  } catch (const DamagedBackup&) {
  }
  expectAsBefore(before);
}

// Restoring over a business that holds rows reuses the pages its old rows leave: none of
// their old contents is kept in memory meanwhile, so what SQLite holds stays near its
// page caches whatever the business's size.
TEST(RestoreOverRows, KeepsNoCopyOfTheReplacedPagesInMemory) {
  BusinessFolder shop;
  shop.addBusiness(backup_test::kBusinessId, "Shree Medical Store");
  // About 12 MB of parties, several times the page cache given below.
  shop.db->execute(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
      "INSERT INTO parties (id, name, address) "
      "SELECT 'p' || i, 'Party ' || i, hex(randomblob(2000)) FROM n");
  const Bytes backup = BackupFile::snapshot(*shop.db, shop.paths.temporary());
  ASSERT_GT(backup.size(), std::size_t{12} << 20);
  // A large business's tables outgrow the writer's cache; this small one must too.
  shop.db->execute("PRAGMA cache_size = -1024");
  struct : SyncPause {
    void pause() override {}
    void resume() override {}
  } none;

  sqlite3_int64 before = 0;
  sqlite3_int64 highest = 0;
  sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &before, &highest, 1);
  restoreInto(*shop.db, backup, backup_test::kBusinessId, shop.paths.temporary(), none);
  sqlite3_int64 after = 0;
  sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &after, &highest, 0);

  EXPECT_LT(highest - before, static_cast<sqlite3_int64>(backup.size() / 3));
  EXPECT_EQ(shop.db->query("SELECT count(*) AS n FROM parties").at(0).at("n"),
            SqlValue(std::int64_t{3000}));
}

// A file that opens with its password (the tag is valid) but whose database is damaged:
// every such file is refused as damaged before anything of the open business changes.
TEST_F(RestoreTest, DamagedDatabaseBehindAValidTagIsDamagedAndTheBusinessUnchanged) {
  const TableDump before = dumpEveryTable(*folder.db);
  const auto file = folder.root.path() / "good.sqlite";
  writeDatabaseAtVersion(*folder.db, file, 58);
  const Bytes good = backup_test::readBytes(file);
  const auto pageSize = static_cast<std::size_t>((good[16] << 8) | good[17]);
  const auto rootPage = [&](const std::string& condition) {
    const auto rows = Connection::openFile(file)->query(
        "SELECT rootpage FROM sqlite_master WHERE rootpage > 0 AND " + condition +
        " ORDER BY name LIMIT 1");
    return static_cast<std::size_t>(std::get<std::int64_t>(rows.at(0).at("rootpage")));
  };
  const auto garbled = [&](std::size_t page, std::size_t from, std::size_t count) {
    Bytes bytes = good;
    const std::size_t start = (page - 1) * pageSize + from;
    for (std::size_t i = start; i < start + count && i < bytes.size(); ++i)
      bytes[i] = static_cast<std::uint8_t>(0xA5 ^ i);
    return bytes;
  };
  Bytes cut = good;
  cut.resize(good.size() / 2);
  // Rows that copying would hold whole in memory: one value, or two that together pass.
  const auto longRow = [&](const char* name, const std::string& set) {
    const auto path = folder.root.path() / name;
    writeDatabaseAtVersion(*folder.db, path, 53);
    keepOneBusiness(path);
    const auto copy = Connection::openFile(path);
    copy->execute("UPDATE business SET id = ?", {std::string(backup_test::kBusinessId)});
    const auto half = static_cast<std::int64_t>(kMostRestoredRowBytes / 2 + 1);
    copy->execute("UPDATE business SET " + set, {half});
    return backup_test::readBytes(path);
  };

  struct Case {
    const char* what;
    Bytes database;
  };
  const std::vector<Case> cases = {
      {"a table's page garbled", garbled(rootPage("name = 'invoices'"), 0, pageSize)},
      {"an index's page garbled", garbled(rootPage("type = 'index'"), 8, 64)},
      {"the schema page garbled", garbled(1, 100, pageSize - 100)},
      {"the file header garbled", garbled(1, 0, 100)},
      {"the file cut in half", cut},
      {"no SQLite file at all", Bytes(5000, 0x5A)},
      {"a value longer than a row may be",
       longRow("value.sqlite", "name = CAST(zeroblob(2 * ?) AS TEXT)")},
      {"a row longer than it may be",
       longRow("row.sqlite",
               "name = CAST(zeroblob(?1) AS TEXT), address = CAST(zeroblob(?1) AS TEXT)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BackupHeader header;
    header.businessId = backup_test::kBusinessId;
    header.schemaVersion = 58;
    const OpenedBackup opened =
        BackupFile::open(BackupFile::seal(header, c.database, "pw", 1000), "pw");
    try {
      restoreInto(*folder.db, opened.database, header.businessId, folder.paths.temporary(), sync);
      ADD_FAILURE() << "restored a damaged database";
    } catch (const DamagedBackup&) {
    } catch (const std::exception& e) {
      ADD_FAILURE() << "not refused as damaged: " << e.what();
    }
    expectAsBefore(before);
  }
}

// A file sealed with the password and this business's header around another business's
// database restores nothing.
TEST_F(RestoreTest, ADatabaseOfAnotherBusinessThanItsHeaderNamesIsDamaged) {
  const TableDump before = dumpEveryTable(*folder.db);
  const auto file = folder.root.path() / "other.sqlite";
  writeDatabaseAtVersion(*folder.db, file, 58);
  const std::string other = keepOneBusiness(file);
  const Bytes bytes = backup_test::readBytes(file);
  const auto twoBusinesses = folder.root.path() / "two.sqlite";
  writeDatabaseAtVersion(*folder.db, twoBusinesses, 58);

  struct Case {
    const char* what;
    Bytes database;
    std::string headerNames;
  };
  const std::vector<Case> cases = {
      {"another business", bytes, backup_test::kBusinessId},
      {"two businesses, one of them named", backup_test::readBytes(twoBusinesses), other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      restoreInto(*folder.db, c.database, c.headerNames, folder.paths.temporary(), sync);
      ADD_FAILURE() << "restored";
    } catch (const DamagedBackup& e) {
      EXPECT_NE(std::string(e.what()).find("not of the business its header names"),
                std::string::npos)
          << e.what();
    }
    expectAsBefore(before);
  }
  restoreInto(*folder.db, bytes, other, folder.paths.temporary(), sync);
  EXPECT_TRUE(waitingForRestoreSync(*folder.db));
}

// A computer that has never had the business: its database file is made from the backup,
// before the business opens; a failed restore or open leaves no file behind.
TEST(RestoreOnThisComputer, MakesTheBusinessFileFromTheBackupAndRemovesItWhenTheOpenFails) {
  BusinessFolder source;
  source.addBusiness(backup_test::kBusinessId, "Shree Medical Store");
  source.db->execute("INSERT INTO parties (id, name) VALUES ('p1', 'Asha')");
  const Bytes file =
      BackupService::make(*source.db, "dev-7", "install-1", "pw", "C",
                          {ManualClock(1'741'150'800'000), source.paths.temporary(), 1000});

  TemporaryFolder otherComputer;
  const FolderPaths paths{otherComputer.path()};
  const auto databaseFile = businessDatabasePath(paths.documents(), backup_test::kBusinessId);
  for (const bool syncs : {false, true}) {
    SCOPED_TRACE(syncs);
    std::filesystem::remove(databaseFile);
    const UnpackedBackup backup = BackupFile::unpack(Bytes(file), "pw", paths.temporary());
    bool opened = false;
    restoreOnThisComputer(paths, backup, syncs, [&] {
      opened = true;
      EXPECT_TRUE(std::filesystem::exists(databaseFile));  // in place before it opens
    });
    EXPECT_TRUE(opened);
    const auto restored = openBusinessDatabase(paths, backup_test::kBusinessId);
    EXPECT_EQ(restored->query("SELECT name FROM parties").at(0).at("name"),
              SqlValue(std::string("Asha")));
    EXPECT_EQ(restored->query("SELECT name FROM business").at(0).at("name"),
              SqlValue(std::string("Shree Medical Store")));
    EXPECT_EQ(waitingForRestoreSync(*restored), syncs);
    restored->close();
  }

  std::filesystem::remove(databaseFile);
  const UnpackedBackup backup = BackupFile::unpack(Bytes(file), "pw", paths.temporary());
  EXPECT_THROW(restoreOnThisComputer(paths, backup, false,
                                     [] { throw std::runtime_error("the server refused"); }),
               std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(databaseFile));
}

}  // namespace
}  // namespace morvane
