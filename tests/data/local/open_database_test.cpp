// A business's database file: its name and place, what a new file holds (checked with
// the sqlite3 tool), reopening making only missing lookup indexes, the worker thread, the
// read connections beside it, and deleting the files; ids that could form another path
// are refused before anything is touched.
#include "data/local/open_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "data/local/database_errors.h"
#include "support/folder_paths.h"
#include "support/sqlite_tool.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBusinessId = "0190a1b2-c3d4-7e5f-8a9b-0c1d2e3f4a5b";

void touch(const fs::path& file) { std::ofstream(file) << "x"; }

TEST(BusinessDatabaseFile, NameDropsHyphensAndLiesInTheDocumentsFolder) {
  EXPECT_EQ(businessDatabaseBaseName(kBusinessId), "billing_0190a1b2c3d47e5f8a9b0c1d2e3f4a5b");
  EXPECT_EQ(businessDatabaseBaseName("abc123"), "billing_abc123");
  EXPECT_EQ(businessDatabasePath("/docs", "ab-cd"), fs::path("/docs/billing_abcd.sqlite"));
}

fs::perms rightsOf(const fs::path& file) { return fs::status(file).permissions() & fs::perms::all; }

TEST(BusinessDatabaseFile, TheDatabaseAndItsJournalsAreForTheirOwnerOnlyAlsoWhenMadeWider) {
  constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;
  TemporaryFolder folder;
  const fs::path file = businessDatabasePath(folder.path(), kBusinessId);
  {
    const auto db = openBusinessDatabase(folder.path(), kBusinessId);
    db->execute("INSERT INTO business (id, name) VALUES (?, 'Shop')", {kBusinessId});
    for (const char* suffix : {"", "-wal", "-shm"}) {
      const fs::path part = file.string() + suffix;
      ASSERT_TRUE(fs::exists(part)) << suffix;
      EXPECT_EQ(rightsOf(part), kOwnerOnly) << suffix;
    }
    db->close();
  }
  // A file an earlier build left readable by everyone is narrowed when it opens again.
  fs::permissions(file, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
  const auto again = openBusinessDatabase(folder.path(), kBusinessId);
  EXPECT_EQ(again->query("SELECT count(*) AS n FROM business").size(), 1u);  // opens it
  EXPECT_EQ(rightsOf(file), kOwnerOnly);
  again->close();
}

TEST(BusinessDatabaseFile, IdsThatAreNotHexAndHyphensAreRefusedBeforeAnyFileIsTouched) {
  TemporaryFolder folder;
  const fs::path docs = folder.path() / "docs";
  for (const char* id : {"../x", "", "ab/cd", "abc.sqlite", "g1", "a b", "..", "%2e%2e"}) {
    EXPECT_THROW(openBusinessDatabase(docs, id), InvalidBusinessId) << id;
    EXPECT_THROW(deleteBusinessDatabase(docs, id), InvalidBusinessId) << id;
  }
  EXPECT_FALSE(fs::exists(docs));
}

TEST(BusinessDatabaseFile, NewFileHoldsTheWholeSchemaInWalModeAndReopensMakingOnlyMissingIndexes) {
  TemporaryFolder folder;
  const FolderPaths paths(folder.path());
  const fs::path file = businessDatabasePath(folder.path() / "documents", kBusinessId);
  int schemaStatements = 0;
  std::vector<std::string> ifMissing;
  auto countSchema = [&](std::string_view sql) {
    if (sql.starts_with("CREATE INDEX IF NOT EXISTS")) ifMissing.emplace_back(sql);
    if (sql.starts_with("CREATE") || sql.starts_with("ALTER") || sql.starts_with("DROP") ||
        sql.starts_with("PRAGMA user_version =")) {
      ++schemaStatements;
    }
  };
  {
    const auto db = openBusinessDatabase(paths, kBusinessId);
    EXPECT_FALSE(fs::exists(file));  // nothing touched before the first statement
    db->setStatementObserver(countSchema);
    EXPECT_EQ(db->stateValue("pull_cursor"), std::nullopt);
    EXPECT_EQ(schemaStatements, 55);  // 36 tables, 16 + 2 indexes, the version
  }
  EXPECT_EQ(sqliteTool(file, "PRAGMA user_version;"), "58");
  EXPECT_EQ(sqliteTool(file,
                       "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name "
                       "NOT LIKE 'sqlite_%';"),
            "36");
  EXPECT_EQ(sqliteTool(file,
                       "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name "
                       "NOT LIKE 'sqlite_%';"),
            "18");
  EXPECT_EQ(sqliteTool(file,
                       "SELECT name FROM sqlite_master WHERE type = 'index' AND sql "
                       "LIKE '%source_document_id%';"),
            "invoices_source_document");
  EXPECT_EQ(sqliteTool(file, "PRAGMA journal_mode;"), "wal");

  // A file of an earlier build at the same version lacks the lookup indexes: reopening makes
  // them, and only them.
  sqliteTool(file, "DROP INDEX invoices_series_number;");
  schemaStatements = 0;
  ifMissing.clear();
  const auto again = openBusinessDatabase(paths, kBusinessId);
  again->setStatementObserver(countSchema);
  again->setState("firm_scope", "all");
  EXPECT_EQ(again->stateValue("firm_scope"), "all");
  EXPECT_EQ(schemaStatements, 2);
  EXPECT_EQ(ifMissing.size(), 2u);
  EXPECT_EQ(again
                ->query("SELECT count(*) AS n FROM sqlite_master WHERE name = ?",
                        {std::string("invoices_series_number")})
                .at(0)
                .at("n"),
            SqlValue(std::int64_t{1}));
  EXPECT_EQ(sqliteTool(file, "PRAGMA user_version;"), "58");
  again->close();
  deleteBusinessDatabase(paths, kBusinessId);
  EXPECT_FALSE(fs::exists(file));
}

TEST(BusinessDatabaseFile, StatementsRunInOrderOnOneWorkerThreadAndNestingRunsInline) {
  TemporaryFolder folder;
  const auto db = openBusinessDatabase(folder.path(), kBusinessId);
  const auto caller = std::this_thread::get_id();
  const auto first = db->run([] { return std::this_thread::get_id(); });
  EXPECT_NE(first, caller);

  std::thread::id noticeThread;
  db->tableChanges().subscribe([&](const auto&) { noticeThread = std::this_thread::get_id(); });
  db->transaction([&] {
    EXPECT_EQ(std::this_thread::get_id(), first);
    db->setState("restored_from_backup", "1");
    // A nested call from inside the transaction runs inline instead of waiting.
    EXPECT_EQ(db->stateValue("restored_from_backup"), "1");
    db->run([&] { EXPECT_EQ(std::this_thread::get_id(), first); });
  });
  EXPECT_EQ(noticeThread, first);

  // Calls from several threads are served one at a time, all on the worker.
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&, i] {
      for (int k = 0; k < 25; ++k) db->setState("t" + std::to_string(i), std::to_string(k));
    });
  }
  for (auto& t : threads) t.join();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(db->stateValue("t" + std::to_string(i)), "24");
}

// Holds a piece of work at a point until the test lets it go on.
struct Gate {
  std::mutex m;
  std::condition_variable cv;
  bool reached = false;
  bool open = false;
  void arriveAndWait() {
    std::unique_lock lock(m);
    reached = true;
    cv.notify_all();
    cv.wait(lock, [&] { return open; });
  }
  bool waitUntilReached() {
    std::unique_lock lock(m);
    return cv.wait_for(lock, std::chrono::seconds(10), [&] { return reached; });
  }
  void letGo() {
    std::lock_guard lock(m);
    open = true;
    cv.notify_all();
  }
};

TEST(BusinessDatabaseFile, ReadsFromElsewhereSeeTheLastCommitWithoutWaitingForTheWorker) {
  TemporaryFolder folder;
  const auto db = openBusinessDatabase(folder.path(), kBusinessId);
  std::mutex seenMutex;
  std::vector<std::pair<std::thread::id, std::string>> seen;
  db->setStatementObserver([&](std::string_view sql) {
    std::lock_guard lock(seenMutex);
    seen.emplace_back(std::this_thread::get_id(), sql);
  });
  db->setState("a", "1");
  const auto worker = db->run([] { return std::this_thread::get_id(); });

  Gate gate;
  std::thread writer([&] {
    db->transaction([&] {
      db->setState("a", "2");
      EXPECT_EQ(db->stateValue("a"), "2");  // inside the work: the worker's own write
      gate.arriveAndWait();
    });
  });
  ASSERT_TRUE(gate.waitUntilReached());
  // The worker is held inside a transaction; a lone read does not queue behind it.
  auto lone = std::async(std::launch::async, [&] { return db->stateValue("a"); });
  ASSERT_EQ(lone.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(lone.get(), "1");

  db->read([&] {
    EXPECT_EQ(db->stateValue("a"), "1");
    gate.letGo();
    writer.join();
    // One read sees one commit, even after a later one.
    EXPECT_EQ(db->stateValue("a"), "1");
  });
  EXPECT_EQ(db->stateValue("a"), "2");

  // The observer saw the reads on the readers' threads, not on the worker.
  std::lock_guard lock(seenMutex);
  const auto onReader = std::count_if(seen.begin(), seen.end(), [&](const auto& s) {
    return s.first != worker && s.second.starts_with("SELECT");
  });
  EXPECT_GE(onReader, 4);
}

TEST(BusinessDatabaseFile, ClosingWaitsForTheReadsUnderWayAndThenRefusesReads) {
  TemporaryFolder folder;
  const auto db = openBusinessDatabase(folder.path(), kBusinessId);
  db->setState("a", "1");
  Gate gate;
  std::optional<std::string> lastRead;
  std::thread reader([&] {
    db->read([&] {
      gate.arriveAndWait();
      lastRead = db->stateValue("a");
    });
  });
  ASSERT_TRUE(gate.waitUntilReached());
  std::atomic<bool> closed = false;
  std::thread closer([&] {
    db->close();
    closed = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(closed);
  gate.letGo();
  reader.join();
  closer.join();
  EXPECT_EQ(lastRead, "1");
  EXPECT_THROW(db->stateValue("a"), DatabaseError);
  EXPECT_THROW(db->read([] {}), DatabaseError);
}

// SQLite names its temporary files etilqs_* and unlinks them at once, so they are caught
// by watching the folder, not by listing it.
TEST(BusinessDatabaseFile, ASavepointOverManyPagesWritesNoTemporaryFile) {
  TemporaryFolder folder;
  const auto db = openBusinessDatabase(folder.path(), kBusinessId);
  db->setState("a", "1");  // opened, so SQLite's temporary folder is chosen
  // The folder is chosen once per process, by its first business database (maybe that of
  // another test, whose folder is gone since).
  const fs::path temporary =
      sqlite3_temp_directory ? sqlite3_temp_directory : fs::temp_directory_path();
  const bool made = fs::create_directories(temporary);
  const int watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, temporary.c_str(), IN_CREATE), 0);
  const std::string big(2000, 'x');
  db->transaction([&] {
    for (int i = 0; i < 500; ++i) db->setState("k" + std::to_string(i), big);
    // The savepoint keeps the pages it changes in its journal: about a megabyte here.
    db->transaction([&] { db->execute("UPDATE local_state SET value = value || 'y'"); });
  });
  int created = 0;
  alignas(inotify_event) char buffer[1 << 16];
  for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* p = buffer; p < buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(p);
      if (event->len > 0 && std::string_view(event->name).starts_with("etilqs_")) ++created;
      p += sizeof(inotify_event) + event->len;
    }
  }
  close(watch);
  if (made) fs::remove_all(temporary);
  EXPECT_EQ(created, 0);
  EXPECT_EQ(db->stateValue("k499"), big + "y");
}

TEST(BusinessDatabaseFile, UnusableDocumentsFolderFailsEveryStatement) {
  TemporaryFolder folder;
  const fs::path notAFolder = folder.path() / "plain-file";
  touch(notAFolder);
  const auto db = openBusinessDatabase(notAFolder / "docs", kBusinessId);
  EXPECT_THROW(db->stateValue("a"), DatabaseFileError);
  EXPECT_THROW(db->setState("a", "b"), DatabaseFileError);
}

TEST(DeleteBusinessDatabase, CompletesWithoutFilesAndDeletesEveryCompanionFile) {
  TemporaryFolder folder;
  EXPECT_NO_THROW(deleteBusinessDatabase(folder.path(), kBusinessId));

  const fs::path main = businessDatabasePath(folder.path(), kBusinessId);
  touch(main.string() + "-journal");
  deleteBusinessDatabase(folder.path(), kBusinessId);
  EXPECT_FALSE(fs::exists(main.string() + "-journal"));

  {
    const auto db = openBusinessDatabase(folder.path(), kBusinessId);
    db->setState("a", "1");
  }
  touch(main.string() + "-shm");
  touch(main.string() + "-wal");
  const fs::path other = businessDatabasePath(folder.path(), "ffff");
  touch(other);
  deleteBusinessDatabase(folder.path(), kBusinessId);
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    EXPECT_FALSE(fs::exists(main.string() + suffix)) << suffix;
  }
  EXPECT_TRUE(fs::exists(other));
}

}  // namespace
}  // namespace morvane
