// After bills are saved and read back, nothing of ours still holds a read of the file: a
// checkpoint from another connection copies the whole write-ahead log into the file and
// empties it. A statement left stepped, or a read left open, would keep the log growing with
// every save, and every page lookup slower with it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/local/open_database.h"
#include "data/repositories/billing_repository.h"
#include "repository_fixture.h"
#include "support/temporary_folder.h"

namespace morvane::repo_test {
namespace {

struct CheckpointResult {
  int code = SQLITE_ERROR;
  int logFrames = -1;
  int copiedFrames = -1;
};

// A truncating checkpoint that waits for no one: it completes only when no connection reads.
CheckpointResult checkpointFromOutside(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  CheckpointResult result;
  // A connection learns that the file keeps a log when it first reads it.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
      sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) ==
          SQLITE_OK) {
    result.code = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE,
                                            &result.logFrames, &result.copiedFrames);
  }
  sqlite3_close(db);
  return result;
}

TEST(LogCheckpointTest, AfterSavesAndReadsTheWholeLogIsCheckpointed) {
  TemporaryFolder folder;
  auto db = openBusinessDatabase(folder.path(), kBusinessId);
  db->execute(
      "INSERT INTO business (id, name, state_code, gst_mode) VALUES (?, ?, '07', 'regular')",
      {std::string(kBusinessId), std::string("Asha Stores")});
  BillingRepository repo(kBusinessId, true, *db, "d1", "B", "Asha", RepositoryOptions{});
  BillOptions paidInPart;
  paidInPart.receivedNowPaise = 1000;
  for (int i = 0; i < 3; ++i) {
    repo.createBill({saleLine(), saleLine()}, paidInPart);
    // A read on a read connection between saves, as a list on screen re-reads.
    ASSERT_EQ(db->query("SELECT id FROM invoices").size(), static_cast<std::size_t>(i + 1));
  }
  // A read as one piece, as a report reads.
  const auto paid = db->read([&] {
    db->query("SELECT id FROM invoices");
    return db->query("SELECT id FROM payments");
  });
  ASSERT_EQ(paid.size(), 3u);
  const auto file = businessDatabasePath(folder.path(), kBusinessId);
  const auto log = std::filesystem::path(file.string() + "-wal");
  ASSERT_GT(std::filesystem::file_size(log), 0u);

  const CheckpointResult result = checkpointFromOutside(file);
  EXPECT_EQ(result.code, SQLITE_OK) << sqlite3_errstr(result.code);
  EXPECT_EQ(result.logFrames, 0);
  EXPECT_EQ(std::filesystem::file_size(log), 0u);
  // The saves still work on the emptied log.
  repo.createBill({saleLine()}, paidInPart);
  EXPECT_EQ(db->query("SELECT id FROM invoices").size(), 4u);
  db->close();
}

}  // namespace
}  // namespace morvane::repo_test
