// Live queries deliver at once, again after a commit to a table they declared, and not
// after one to another table; a cancelled subscription hears nothing more; a failing
// computation reports its error and recovers at the next change.
#include "data/repositories/queries/live_query.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "data/local/open_database.h"
#include "data/repositories/queries/queries.h"

namespace morvane {
namespace {

Party party(std::string id, std::string name) {
  Party p;
  p.id = std::move(id);
  p.name = std::move(name);
  p.type = "customer";
  p.fieldHlcs = "{}";
  return p;
}

TEST(LiveQuery, RedeliversAfterACommitToADeclaredTableOnly) {
  auto db = openInMemoryDatabase();
  Queries q(*db);
  std::vector<std::size_t> seen;
  auto sub = q.parties().listen(
      [&](const std::vector<PartyBalance>& list) { seen.push_back(list.size()); });
  EXPECT_EQ(seen, (std::vector<std::size_t>{0}));

  db->insert(db->parties(), party("p1", "Ravi"));
  EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1}));

  // A table the query does not read.
  Item item;
  item.id = "i1";
  item.name = "Soap";
  item.unit = "pcs";
  item.kind = "product";
  item.fieldHlcs = "{}";
  db->insert(db->items(), item);
  EXPECT_EQ(seen.size(), 2u);

  // A transaction delivers once, after its commit.
  db->transaction([&] {
    db->insert(db->parties(), party("p2", "Meena"));
    db->insert(db->parties(), party("p3", "Kiran"));
  });
  EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1, 3}));

  // A rolled-back write delivers nothing.
  EXPECT_THROW(db->transaction([&] {
    db->insert(db->parties(), party("p4", "X"));
    throw std::runtime_error("no");
  }),
               std::runtime_error);
  EXPECT_EQ(seen.size(), 3u);

  sub.cancel();
  db->insert(db->parties(), party("p5", "Late"));
  EXPECT_EQ(seen.size(), 3u);
}

TEST(LiveQuery, AFailureGoesToTheErrorHandlerAndTheNextChangeRunsAgain) {
  auto db = openInMemoryDatabase();
  bool fail = true;
  LiveQuery<int> query(*db, {"parties"}, [&] {
    if (fail) throw std::runtime_error("broken");
    return 7;
  });
  int errors = 0;
  std::vector<int> values;
  auto sub = query.listen([&](const int& v) { values.push_back(v); },
                          [&](std::exception_ptr) { ++errors; });
  EXPECT_EQ(errors, 1);
  fail = false;
  db->insert(db->parties(), party("p1", "Ravi"));
  EXPECT_EQ(values, (std::vector<int>{7}));
  EXPECT_EQ(query.now(), 7);
}

TEST(LiveQuery, DeliversOnTheWorkerOfABusinessFile) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("morvane_live_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    auto db = openBusinessDatabase(dir, "0b7a5c1e-93d2-4e4f-8a61-2f5d0c9e7b31");
    Queries q(*db);
    std::mutex m;
    std::vector<std::int64_t> counts;
    auto sub = q.pendingChanges().listen([&](const std::int64_t& n) {
      std::lock_guard lock(m);
      counts.push_back(n);
    });
    db->execute(
        "INSERT INTO outbox (op_id, entity, entity_id, op_type, payload, hlc) VALUES ('o1', "
        "'party', 'p1', 'create', '{}', 'h')");
    // The write returns after its commit and the notice it sent.
    std::lock_guard lock(m);
    EXPECT_EQ(counts, (std::vector<std::int64_t>{0, 1}));
    sub.cancel();
    db->close();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace morvane
