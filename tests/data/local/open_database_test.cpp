// A business's database file: its name and place, what a new file holds (checked with
// the sqlite3 tool), reopening without schema work, the worker thread, and deleting the
// files; ids that could form another path are refused before anything is touched.
#include "data/local/open_database.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "data/local/database_errors.h"
#include "support/folder_paths.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBusinessId = "0190a1b2-c3d4-7e5f-8a9b-0c1d2e3f4a5b";

// The sqlite3 command-line tool's answer to one statement, without the final newline.
std::string sqliteTool(const fs::path& file, const std::string& sql) {
  const std::string command = "sqlite3 '" + file.string() + "' \"" + sql + "\"";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  char buf[256];
  while (pipe && fgets(buf, sizeof buf, pipe.get())) out += buf;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

void touch(const fs::path& file) { std::ofstream(file) << "x"; }

TEST(BusinessDatabaseFile, NameDropsHyphensAndLiesInTheDocumentsFolder) {
  EXPECT_EQ(businessDatabaseBaseName(kBusinessId), "billing_0190a1b2c3d47e5f8a9b0c1d2e3f4a5b");
  EXPECT_EQ(businessDatabaseBaseName("abc123"), "billing_abc123");
  EXPECT_EQ(businessDatabasePath("/docs", "ab-cd"), fs::path("/docs/billing_abcd.sqlite"));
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
    EXPECT_EQ(schemaStatements, 48);  // 36 tables, 9 + 2 indexes, the version
  }
  EXPECT_EQ(sqliteTool(file, "PRAGMA user_version;"), "53");
  EXPECT_EQ(sqliteTool(file,
                       "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name "
                       "NOT LIKE 'sqlite_%';"),
            "36");
  EXPECT_EQ(sqliteTool(file,
                       "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name "
                       "NOT LIKE 'sqlite_%';"),
            "11");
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
  EXPECT_EQ(sqliteTool(file, "PRAGMA user_version;"), "53");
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
